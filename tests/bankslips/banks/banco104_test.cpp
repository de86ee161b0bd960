/*
 * Pins the Caixa (104) bank class to literal results: check digits, barcode field, slip texts, the
 * remittances it writes or refuses, and the returns it reads in CNAB240 and CNAB400. Slip and
 * remittance tests start from a title made by tituloCaixa and change what the case needs. Return
 * tests start from a fixture, overwrite some columns with poe and read it through leCaixa or
 * mensagemRetornoCaixa. Most refusals are compared by exact message, and a refused remittance must
 * also leave the caller's list as it was. Columns given to poe count from 1, those given to mid
 * from 0.
 */
#include "bankslips/banks/banco104.h"
#include "bankslips/codigobarra.h"
#include "bankslips/remessa.h"
#include "bancosteste.h"
#include "titulosbancos.h"
#include "modulosteste.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

using namespace velkor;
using namespace velkor::teste;

// Adds nothing to ComBancos; a class of its own gives these tests their own suite name in gtest
// reports and filters.
class Banco104 : public ComBancos {};

TEST_F(Banco104, NomeDigitoECampoLivre)
{
    const TRLBanco104 b;
    EXPECT_EQ(b.GetNomeBanco(), QStringLiteral("Caixa Econ. Federal"));
    EXPECT_EQ(b.GetImagem(), 4);
    // Weights run from 2 to 9 from the right and start again. For "14" and 12345 the number gives
    // 10 + 12 + 12 + 10 + 6 = 50 and the prefix 4 x 9 + 1 x 2 = 38; 88 mod 11 is 0, and 11 is
    // written as 0. For "80" and 5, 10 + 24 = 34 leaves 1, and the resulting 10 is written as 0
    // too.
    const struct {
        const char *carteira, *nossoNumero, *digito;
    } digitos[] = {
        // "14" and fifteen digits: 1 x 2 + 4 x 9 + 1 x 2 = 40, 40 mod 11 = 7, 11 - 7.
        {"12", "1", "4"}, {"14", "1", "4"}, {"12", "12345", "0"}, {"14", "12345", "0"},
        // "24" weighs differently.
        {"24", "1", "2"}, {"24", "12345", "9"},
        // "80" and eight digits: 1 x 2 + 8 x 3 = 26, remainder 4.
        {"80", "1", "7"}, {"80", "5", "0"}, {"80", "12345", "3"},
        {"11", "1", ""},
    };
    // Carteira 11 gets an empty digit here and no refusal; the refusal comes when its barcode is
    // asked for, further down.
    for (const auto &d : digitos)
        EXPECT_EQ(b.CalcularDigitoNossoNumero(tituloCaixa(QString::fromLatin1(d.nossoNumero),
                                                          QString::fromLatin1(d.carteira))),
                  QString::fromLatin1(d.digito))
            << d.carteira << " " << d.nossoNumero;

    // Twenty-five digits: cedente 123456 with its digit 7, then the fifteen-digit number split
    // around the two prefix digits as 000, 1, 000, 4, 000000001. The closing digit weighs the 24
    // before it in the same 2 to 9 cycle: the sum is 161, the remainder 7, and 11 - 7 = 4.
    EXPECT_EQ(b.GetCampoLivreCodigoBarra(tituloCaixa()), QStringLiteral("1234567000100040000000014"));
    // Carteira 12 interleaves "14" as 14 does; 24 its own prefix.
    EXPECT_EQ(b.GetCampoLivreCodigoBarra(tituloCaixa(QStringLiteral("1"), QStringLiteral("12"))),
              QStringLiteral("1234567000100040000000014"));
    // The 2 of the prefix stands at weight 7, so the sum goes from 161 to 168; remainder 3 gives
    // the closing 8.
    EXPECT_EQ(b.GetCampoLivreCodigoBarra(tituloCaixa(QStringLiteral("1"), QStringLiteral("24"))),
              QStringLiteral("1234567000200040000000018"));
    // Carteira 80 has another arrangement, with no closing digit: 80 and the number in eight
    // digits, agency 1234, the literal 870, and the cedente code in eight digits. The short code
    // 98765 makes the zero filling visible as 00098765.
    TRLBTitulo t80 = tituloCaixa(QStringLiteral("5"), QStringLiteral("80"));
    t80.Cedente.CodigoCedente = QStringLiteral("98765");
    EXPECT_EQ(b.GetCampoLivreCodigoBarra(t80), QStringLiteral("8000000005123487000098765"));

    // What the bank has no barcode for is refused, saying what it takes.
    const struct {
        const char *nome;
        // Spoils a single field of a title that is otherwise accepted, so the message can come
        // from that change alone.
        std::function<void(TRLBTitulo &)> muda;
        const char *mensagem;
    } recusados[] = {
        {"carteira 11", [](TRLBTitulo &t) { t.Carteira = QStringLiteral("11"); },
         "A Caixa Econômica Federal não tem código de barras para a carteira \"11\" (título de nosso número 1): ela "
         "atende as carteiras 12, 14, 24 e 80. Corrija a conta do boleto."},
        {"carteira SR", [](TRLBTitulo &t) { t.Carteira = QStringLiteral("SR"); },
         "A carteira \"SR\" do título de nosso número 1 não é um número. A Caixa Econômica Federal atende as carteiras "
         "12, 14, 24 e 80: corrija a conta do boleto."},
        {"dígito de dois", [](TRLBTitulo &t) { t.Cedente.DigitoCodigoCedente = QStringLiteral("78"); },
         "O dígito do código do cedente \"78\" deve ter um caractere (título de nosso número 1). Corrija a conta do "
         "boleto."},
        {"sem dígito", [](TRLBTitulo &t) { t.Cedente.DigitoCodigoCedente.clear(); },
         "O dígito do código do cedente \"\" deve ter um caractere (título de nosso número 1). Corrija a conta do "
         "boleto."},
    };
    for (const auto &r : recusados) {
        // A fresh title for each case, or the change of one would carry over into the next.
        TRLBTitulo t = tituloCaixa();
        r.muda(t);
        // The barcode is asked of the title and not of b, which also proves that the bank's
        // message comes through TRLBTitulo::CodigoBarra unchanged.
        EXPECT_EQ(mensagemDe([&] { t.CodigoBarra(); }), QString::fromUtf8(r.mensagem)) << r.nome;
    }
    TRLBTitulo semNumero = tituloCaixa();
    // Letters are refused by the digit calculation itself, while the numeric 11 just gets an empty
    // digit. The check is that there is a message, not how it is worded.
    semNumero.Carteira = QStringLiteral("1A");
    EXPECT_FALSE(mensagemDe([&] { b.CalcularDigitoNossoNumero(semNumero); }).isEmpty());
}

TEST_F(Banco104, TextosDoBoleto)
{
    // Carteira 12 prints the prefix 14 joined to the number, 14 and 24 put a slash after theirs,
    // and 80 prints eight digits after it and a longer agency text with 870 in the middle. The
    // digits after the hyphen are those of the digit test above.
    const struct {
        const char *carteira, *agencia, *nossoNumero, *textoCarteira;
    } casos[] = {
        {"12", "1234/123456-7", "14000000000000001-4", "CR"},
        {"14", "1234/123456-7", "14/000000000000001-4", "14"},
        {"24", "1234/123456-7", "24/000000000000001-2", "24"},
        {"80", "1234.870.00123456-7", "8000000001-7", "SR"},
        {"11", "como veio", "como veio", "como veio"},
    };
    for (const auto &c : casos) {
        TRLBTitulo t = tituloCaixa(QStringLiteral("1"), QString::fromLatin1(c.carteira));
        t.EspecieDocumento = TEspecieDocumento::edRecibo;
        // The marker tells a text that FormatarBoleto wrote from one it left alone; for carteira
        // 11 all three must come back as they went in.
        QString agencia = QStringLiteral("como veio"), nn = agencia, carteira = agencia, especie;
        FormatarBoleto(t, agencia, nn, carteira, especie);
        EXPECT_EQ(agencia, QString::fromLatin1(c.agencia)) << c.carteira;
        EXPECT_EQ(nn, QString::fromLatin1(c.nossoNumero)) << c.carteira;
        EXPECT_EQ(carteira, QString::fromLatin1(c.textoCarteira)) << c.carteira;
        // The abbreviation is filled in for carteira 11 as well, so it must not depend on the
        // carteira being one the bank handles.
        EXPECT_EQ(especie, QStringLiteral("RC")) << c.carteira;
    }
}

TEST_F(Banco104, RemessaCnab240NumeraSegmentosNaOrdemEscrita)
{
    // Titles with a fine at the given places: each adds an R right after its Q.
    const struct {
        // One entry for each title, in order; true gives that title a fine.
        std::vector<bool> multas;
        const char *segmentos;
    } casos[] = {
        {{false}, "PQ"},
        {{false, false, false}, "PQPQPQ"},
        {{true}, "PQR"},
        {{false, true, false}, "PQPQRPQ"},
        {{true, true}, "PQRPQR"},
    };
    for (const auto &c : casos) {
        QList<TRLBTitulo> titulos;
        for (std::size_t i = 0; i < c.multas.size(); ++i) {
            TRLBTitulo t = tituloCaixa(QString::number(i + 1));
            // This amount is what makes the R segment appear; a title without it takes two lines,
            // P and Q.
            if (c.multas[i]) t.ValorOutrasDespesas = dinheiro(u"2,00");
            titulos << t;
        }
        const QStringList l = linhasRemessa<TRLBanco104>(TLayoutArquivo::laCNAB240, titulos);
        const QString segmentos = QString::fromLatin1(c.segmentos);
        // Four lines surround the segments: the headers of file and batch and their two trailers.
        // This has to be an ASSERT, since the loop below indexes l by the segment count.
        ASSERT_EQ(l.size(), segmentos.size() + 4) << c.segmentos;
        // Columns 9 to 14 hold a five-digit sequence and the segment letter, after the two
        // headers. In "PQPQRPQ" the fifth segment is l[6] and must read 00005R; a counter that
        // skipped the R would misnumber the P after it.
        for (int i = 0; i < segmentos.size(); ++i)
            EXPECT_EQ(l[i + 2].mid(8, 6), QStringLiteral("%1%2").arg(i + 1, 5, 10, QChar(u'0')).arg(segmentos[i]))
                << c.segmentos;
        // The batch total counts the segments plus the batch's own header and trailer, so "PQR"
        // gives 5.
        EXPECT_EQ(l[l.size() - 2].mid(17, 6).toInt(), segmentos.size() + 2) << c.segmentos;
        // The file total counts every line, both file records included, so "PQR" gives 7.
        EXPECT_EQ(l.back().mid(23, 6).toInt(), segmentos.size() + 4) << c.segmentos;
    }
}

TEST_F(Banco104, RemessasRecusadas)
{
    // The protest case shows that the days are counted from the due date, and that a value too
    // wide for its two positions stops the file instead of being cut to 10 or 00.
    const struct {
        const char *nome;
        std::function<void(TRLBTitulo &)> muda;
        const char *mensagem;
    } casos[] = {
        {"débito em conta", [](TRLBTitulo &t) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaDebitarEmConta; },
         "Ocorrência inválida em remessa - Nosso número: 1 / Seu número: 01/12"},
        {"outro banco", [](TRLBTitulo &t) { t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("237")); },
         "O título (Nosso Número: 1) não pertence ao banco 104 (Caixa Econ. Federal)"},
        {"protesto em 100 dias", [](TRLBTitulo &t) { t.DataProtesto = t.DataVencimento.addDays(100); },
         "O título de nosso número 1 tem no campo \"dias para protesto\" o valor 100, que não cabe em 2 posições: o "
         "arquivo não foi gerado."},
    };
    for (const auto &c : casos) {
        TRLBRemessa r;
        r.LayoutArquivo = TLayoutArquivo::laCNAB240;
        // A good title goes first, so the refusal strikes when there is already something to
        // write. The old content of the list must survive alone.
        r.Titulos.Add(tituloCaixa());
        TRLBTitulo t = tituloCaixa();
        c.muda(t);
        r.Titulos.Add(t);
        QStringList antes{QStringLiteral("de antes")};
        EXPECT_EQ(mensagemDe([&] { TRLBanco104().GerarRemessa(r, antes); }), QString::fromUtf8(c.mensagem)) << c.nome;
        EXPECT_EQ(antes, QStringList{QStringLiteral("de antes")}) << c.nome;
    }
    TRLBRemessa r;
    // A layout that is neither CNAB240 nor CNAB400 is answered with false and no exception, so a
    // caller must test the result as well as catch the refusals above.
    r.LayoutArquivo = TLayoutArquivo::laOutro;
    r.Titulos.Add(tituloCaixa());
    QStringList antes{QStringLiteral("de antes")};
    EXPECT_FALSE(TRLBanco104().GerarRemessa(r, antes));
    EXPECT_EQ(antes, QStringList{QStringLiteral("de antes")});
}

namespace {
// Reads the lines as a Caixa return. A false from LerRetorno is a non-fatal failure here, so
// callers check the title count with ASSERT before they index r.Titulos.
void leCaixa(TRLBRemessa &r, const QList<QByteArray> &linhas)
{
    r.NomeArquivo = QStringLiteral("RET104.RET");
    EXPECT_TRUE(TRLBanco104().LerRetorno(r, comoTexto(linhas)));
}

// The message a refused return gives.
QString mensagemRetornoCaixa(const QList<QByteArray> &linhas)
{
    TRLBRemessa r;
    // Set although the lines are passed in directly, because the wrong-layout message quotes this
    // name.
    r.NomeArquivo = QStringLiteral("RET104.RET");
    return mensagemDe([&] { TRLBanco104().LerRetorno(r, comoTexto(linhas)); });
}

// The pairs of the hand-typed return at lines 3-4 (a payment, "06"), 5-6 (its
// tariff, "28") and 7-8, 9-10, 11-12 (refusals): pairs picked by those lines,
// renumbered, under the file's headers and trailers.
QList<QByteArray> retorno240Com(std::initializer_list<int> pares)
{
    const QList<QByteArray> f = linhasFixture("104_retorno240.ret");
    QList<QByteArray> l{f[0], f[1]};
    int seq = 0;
    for (int par : pares)
        for (int i : {par, par + 1}) {
            // The pairs are line numbers counted from 1, while f counts from 0. The line is
            // copied, so renumbering it leaves the fixture's own list alone.
            QByteArray x = f[i - 1];
            poe(x, 9, QByteArray::number(++seq).rightJustified(5, '0'));
            l << x;
        }
    QByteArray trailerLote = f[f.size() - 2], trailerArquivo = f.back();
    // The totals must follow the lines kept, by the same count a remittance uses: for {3, 5} seq
    // ends at 4, so the batch trailer says 6 and the file trailer 8.
    poe(trailerLote, 18, QByteArray::number(seq + 2).rightJustified(6, '0'));
    poe(trailerArquivo, 24, QByteArray::number(seq + 4).rightJustified(6, '0'));
    return l << trailerLote << trailerArquivo;
}
}  // namespace

TEST_F(Banco104, RetornoCnab240LidoCampoACampo)
{
    TRLBRemessa r;
    leCaixa(r, linhasFixture("104_retorno240.ret"));
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laCNAB240);
    EXPECT_TRUE(r.LinhasRejeitadas.isEmpty()) << rejeicoes(r).join(u'\n').toStdString();
    EXPECT_EQ(r.NumeroArquivo, 77);
    EXPECT_EQ(r.DataArquivo.date(), QDate(2026, 12, 15));
    // The tariff pair is no title: four pairs, four titles.
    ASSERT_EQ(r.Titulos.Count(), 4);
    const TRLBTitulo &pago = r.Titulos.Items(0);
    // Numbers come back as the file's padded text, leading zeros included; code that matches them
    // with stored numbers must allow for that.
    EXPECT_EQ(pago.NossoNumero, QStringLiteral("0000000001"));
    EXPECT_EQ(pago.SeuNumero, QStringLiteral("01/12"));
    EXPECT_EQ(pago.OcorrenciaOriginal, QStringLiteral("06"));
    EXPECT_EQ(pago.DescricaoOcorrenciaOriginal, QStringLiteral("06 - LIQUIDAÇÃO"));
    EXPECT_EQ(pago.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_TRUE(pago.Liquidado);
    EXPECT_EQ(pago.DataVencimento, QDate(2026, 1, 10));
    EXPECT_EQ(pago.ValorDocumento, dinheiro(u"159,90"));
    EXPECT_EQ(pago.ValorDespesaCobranca, dinheiro(u"2,50"));
    EXPECT_EQ(pago.ValorMoraJuros, dinheiro(u"0,50"));
    // The 159,90 of the title plus 0,50 of interest; the 2,50 charge is reported apart and is not
    // taken off.
    EXPECT_EQ(pago.ValorRecebido, dinheiro(u"160,40"));
    EXPECT_EQ(pago.DataOcorrencia, QDate(2026, 1, 12));
    EXPECT_EQ(pago.DataCredito, QDate(2026, 1, 13));
    EXPECT_EQ(pago.MotivoRejeicaoComando, QString());
    EXPECT_EQ(pago.Sacado.TipoInscricao, TTipoInscricao::tiPessoaFisica);
    // A CPF has eleven digits and comes back with three zeros in front, as long as a CNPJ, so
    // TipoInscricao is what tells the two apart.
    EXPECT_EQ(pago.Sacado.NumeroCPFCGC, QStringLiteral("00012345678909"));
    EXPECT_EQ(pago.Sacado.Nome, QStringLiteral("JOAO DA SILVA"));
    const TRLCedente &c = pago.Cedente;
    EXPECT_EQ(c.TipoInscricao, TTipoInscricao::tiPessoaJuridica);
    EXPECT_EQ(c.NumeroCPFCGC, QStringLiteral("12345678000195"));
    EXPECT_EQ(c.CodigoCedente, QStringLiteral("000000000123456"));
    EXPECT_EQ(c.DigitoCodigoCedente, QStringLiteral("7"));
    EXPECT_EQ(c.ContaBancaria.CodigoAgencia, QStringLiteral("01234"));
    EXPECT_EQ(c.ContaBancaria.NumeroConta, QStringLiteral("000000654321"));
    EXPECT_EQ(c.Nome, QStringLiteral("VELKOR ASSISTENCIA FAMILIAR"));
    EXPECT_EQ(c.ContaBancaria.Banco.Codigo(), QStringLiteral("104"));

    // Refusals carry their reason's text; a code off the list says so. Nothing
    // of the payment reaches them.
    const struct {
        // Codes 26 and 30 share the description "99 - NÃO TRATADA" and still get different types,
        // so the type must come from the code and not from its text.
        const char *ocorrencia, *descricao, *motivo;
        TTipoOcorrencia tipo;
    } recusas[] = {
        {"03", "03 - ENT. REJEITADA", "08 - Nosso numero invalido", TTipoOcorrencia::toRetornoRegistroRecusado},
        {"26", "99 - NÃO TRATADA", "VO - Outros motivos", TTipoOcorrencia::toRetornoComandoRecusado},
        {"30", "99 - NÃO TRATADA", "04 - Outros motivos", TTipoOcorrencia::toRetornoRegistroRecusado},
    };
    for (int i = 0; i < 3; ++i) {
        // Item 0 is the payment, so the refusals start at 1.
        const TRLBTitulo &t = r.Titulos.Items(i + 1);
        EXPECT_EQ(t.OcorrenciaOriginal, QString::fromLatin1(recusas[i].ocorrencia));
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(recusas[i].descricao));
        EXPECT_EQ(t.MotivoRejeicaoComando, QString::fromUtf8(recusas[i].motivo));
        EXPECT_EQ(t.TipoOcorrencia, recusas[i].tipo);
        EXPECT_FALSE(t.Liquidado);
        EXPECT_EQ(t.ValorRecebido, Money());
        EXPECT_EQ(t.DataCredito, QDate());
    }
}

TEST_F(Banco104, RetornoCnab240DeixaForaOsParesDeTarifa)
{
    // Lines of the pairs: 3 title 1 paid ("06"), 5 its tariff ("28"), 7 title 2 refused.
    const struct {
        const char *caso;
        std::initializer_list<int> pares;
        // Expected numbers in file order; the last case puts title 2 before title 1 to show that
        // nothing is sorted.
        std::vector<const char *> titulos;
    } casos[] = {
        {"06 e depois 28 do mesmo título", {3, 5}, {"0000000001"}},
        {"28 na frente", {5}, {}},
        {"28 na frente de um título", {5, 7}, {"0000000002"}},
        {"28 entre dois títulos", {3, 5, 7}, {"0000000001", "0000000002"}},
        {"28 no fim", {7, 3, 5}, {"0000000002", "0000000001"}},
    };
    for (const auto &c : casos) {
        TRLBRemessa r;
        // A file whose one pair is a tariff is read with success and gives zero titles; it is not
        // the empty return that the next test sees refused.
        leCaixa(r, retorno240Com(c.pares));
        EXPECT_TRUE(r.LinhasRejeitadas.isEmpty()) << c.caso;
        ASSERT_EQ(r.Titulos.Count(), int(c.titulos.size())) << c.caso;
        for (int i = 0; i < r.Titulos.Count(); ++i) {
            const TRLBTitulo &t = r.Titulos.Items(i);
            EXPECT_EQ(t.NossoNumero, QString::fromLatin1(c.titulos[i])) << c.caso;
            // Each title with its own code and values, never the tariff's.
            const bool pago = t.NossoNumero == QStringLiteral("0000000001");
            EXPECT_EQ(t.OcorrenciaOriginal, pago ? QStringLiteral("06") : QStringLiteral("03")) << c.caso;
            EXPECT_EQ(t.Liquidado, pago) << c.caso;
            EXPECT_EQ(t.ValorDocumento, pago ? dinheiro(u"159,90") : dinheiro(u"200,00")) << c.caso;
            // With {5, 7} the tariff comes right before title 2, so a charge left over from it
            // would show here instead of zero.
            EXPECT_EQ(t.ValorDespesaCobranca, pago ? dinheiro(u"2,50") : Money()) << c.caso;
        }
    }
}

TEST_F(Banco104, RetornoCnab240Recusado)
{
    const QList<QByteArray> f = linhasFixture("104_retorno240.ret");
    // Headers and trailer without a detail line count as empty, with the same message as no lines
    // at all.
    EXPECT_EQ(mensagemRetornoCaixa({f[0], f[1], f.back()}), QStringLiteral("O retorno está vazio. Não há dados para processar"));
    EXPECT_EQ(mensagemRetornoCaixa({}), QStringLiteral("O retorno está vazio. Não há dados para processar"));
    QList<QByteArray> outroBanco = f;
    // In this layout the bank code opens the file header.
    poe(outroBanco[0], 1, "237");
    EXPECT_EQ(mensagemRetornoCaixa(outroBanco), QStringLiteral("Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal"));
    QList<QByteArray> remessa = f;
    // Column 143 tells the direction of the file: with 1 the bank and the width still fit, and the
    // file is refused all the same.
    poe(remessa[0], 143, "1");
    EXPECT_EQ(mensagemRetornoCaixa(remessa),
              QStringLiteral("RET104.RET não é um arquivo de retorno de cobrança com layout CNAB240"));
    QList<QByteArray> semLote = f;
    // The file header stays good, so this refusal comes from the batch header alone.
    poe(semLote[1], 9, "R01");
    EXPECT_EQ(mensagemRetornoCaixa(semLote), QStringLiteral("Este não é um lote de retorno de cobrança"));

    // A blank amount is zero; a bad one is told by its line and leaves no title.
    QList<QByteArray> branco = f;
    // Fifteen columns in the second line of the payment's pair, where the interest stands. The
    // amount received stays at 160,40, so it is not rebuilt from its parts.
    poe(branco[3], 18, QByteArray(15, ' '));
    TRLBRemessa r;
    leCaixa(r, branco);
    ASSERT_EQ(r.Titulos.Count(), 4);
    EXPECT_EQ(r.Titulos.Items(0).ValorMoraJuros, Money());
    EXPECT_EQ(r.Titulos.Items(0).ValorRecebido, dinheiro(u"160,40"));
    QList<QByteArray> ruim = f;
    // A letter in the payment's document amount. LerRetorno still returns true, yet no title comes
    // out, not even from the pairs further down, so a caller must look at LinhasRejeitadas before
    // taking an empty list to mean that nothing was paid.
    poe(ruim[2], 82, "00000000001599X");
    TRLBRemessa rr;
    EXPECT_TRUE(TRLBanco104().LerRetorno(rr, comoTexto(ruim)));
    EXPECT_EQ(rr.Titulos.Count(), 0);
    EXPECT_EQ(rr.LinhasRejeitadas.size(), 1);
}

TEST_F(Banco104, RemessaCnab400DeTituloDeOutroBancoRecusada)
{
    // A title of another bank stops the file.
    TRLBRemessa r;
    // CNAB400 words this refusal in its own way: it names the bank but not the title, where
    // CNAB240 gives the title's number.
    r.LayoutArquivo = TLayoutArquivo::laCNAB400;
    r.Titulos.Add(tituloCaixa());
    TRLBTitulo outro = tituloCaixa(QStringLiteral("2"));
    outro.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("237"));
    r.Titulos.Add(outro);
    QStringList antes{QStringLiteral("de antes")};
    EXPECT_EQ(mensagemDe([&] { TRLBanco104().GerarRemessa(r, antes); }),
              QStringLiteral("Titulo não pertence ao banco 104 - Caixa Econ. Federal"));
    EXPECT_EQ(antes, QStringList{QStringLiteral("de antes")});
}

TEST_F(Banco104, RetornoCnab400LidoCampoACampo)
{
    TRLBRemessa r;
    leCaixa(r, linhasFixture("104_retorno400.ret"));
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laCNAB400);
    EXPECT_TRUE(r.LinhasRejeitadas.isEmpty()) << rejeicoes(r).join(u'\n').toStdString();
    EXPECT_EQ(r.NumeroArquivo, 77);
    EXPECT_EQ(r.DataArquivo.date(), QDate(2026, 12, 15));
    ASSERT_EQ(r.Titulos.Count(), 4);
    const TRLBTitulo &pago = r.Titulos.Items(0);
    EXPECT_EQ(pago.NossoNumero, QStringLiteral("0000000001"));
    // The 01/12 arrives in NumeroDocumento here, while the CNAB240 test finds it in SeuNumero.
    EXPECT_EQ(pago.NumeroDocumento, QStringLiteral("01/12"));
    EXPECT_EQ(pago.Carteira, QStringLiteral("14"));
    // Liquidation is 21 in this layout and 06 in CNAB240, so the two code tables must stay apart:
    // a 06 read by the wrong one would turn altered data into a payment.
    EXPECT_EQ(pago.OcorrenciaOriginal, QStringLiteral("21"));
    EXPECT_EQ(pago.DescricaoOcorrenciaOriginal, QStringLiteral("21 - Liquidação"));
    EXPECT_EQ(pago.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_TRUE(pago.Liquidado);
    EXPECT_EQ(pago.DataOcorrencia, QDate(2026, 1, 12));
    EXPECT_EQ(pago.DataCredito, QDate(2026, 1, 13));
    EXPECT_EQ(pago.ValorDocumento, dinheiro(u"159,90"));
    EXPECT_EQ(pago.ValorDespesaCobranca, dinheiro(u"2,50"));
    EXPECT_EQ(pago.ValorRecebido, dinheiro(u"160,40"));
    EXPECT_EQ(pago.ValorMoraJuros, dinheiro(u"0,50"));
    EXPECT_EQ(pago.MotivoRejeicaoComando, QString());
    EXPECT_EQ(pago.Cedente.TipoInscricao, TTipoInscricao::tiPessoaJuridica);
    EXPECT_EQ(pago.Cedente.NumeroCPFCGC, QStringLiteral("12345678000195"));
    // Widths differ from CNAB240, which gives the agency as 01234 and the account with twelve
    // digits, so these texts do not compare equal across layouts.
    EXPECT_EQ(pago.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("1234"));
    EXPECT_EQ(pago.Cedente.ContaBancaria.NumeroConta, QStringLiteral("00000654321"));
    EXPECT_EQ(pago.Cedente.Nome, QStringLiteral("VELKOR ASSISTENCIA FAMILIAR"));
    EXPECT_EQ(pago.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("104"));

    // 06 is altered data, never a payment; nothing of the payment reaches it.
    const TRLBTitulo &alterado = r.Titulos.Items(1);
    EXPECT_EQ(alterado.DescricaoOcorrenciaOriginal, QStringLiteral("06 - Alteração de Dados"));
    EXPECT_EQ(alterado.TipoOcorrencia, TTipoOcorrencia::toRetornoDadosAlterados);
    EXPECT_FALSE(alterado.Liquidado);
    EXPECT_EQ(alterado.ValorRecebido, Money());
    EXPECT_EQ(alterado.DataCredito, QDate());

    EXPECT_EQ(r.Titulos.Items(2).MotivoRejeicaoComando,
              QStringLiteral("13 - Entrada Invalida para Cobranca Caucionada (Cedente nao possui conta Caucao)"));
    EXPECT_EQ(r.Titulos.Items(2).TipoOcorrencia, TTipoOcorrencia::toRetornoRegistroRecusado);
    // A reason off the list gets the general text and keeps its code, here with three digits where
    // item 2 shows two.
    EXPECT_EQ(r.Titulos.Items(3).MotivoRejeicaoComando, QStringLiteral("005 - Outros motivos"));
}

TEST_F(Banco104, RetornoCnab400Recusado)
{
    const QList<QByteArray> f = linhasFixture("104_retorno400.ret");
    EXPECT_EQ(mensagemRetornoCaixa({f[0], f.back()}), QStringLiteral("O retorno está vazio. Não há dados para processar"));
    // One short record is enough to refuse the file, even with the others at full width; the
    // message gives the length found.
    EXPECT_EQ(mensagemRetornoCaixa({f[0].left(399), f[1], f.back()}), QStringLiteral("Tamanho de registro inválido: 399"));
    QList<QByteArray> outroBanco = f;
    // Here the bank code stands at columns 77 to 79 of the header, not at its start as in CNAB240.
    poe(outroBanco[0], 77, "237");
    EXPECT_EQ(mensagemRetornoCaixa(outroBanco), QStringLiteral("Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal"));
    QList<QByteArray> remessa = f;
    // The opening of the header tells the direction; the bank code and width still fit, so this
    // alone causes the refusal.
    poe(remessa[0], 1, "01REMESSA");
    EXPECT_EQ(mensagemRetornoCaixa(remessa), QStringLiteral("RET104.RET não é um arquivo de retorno de cobrança com layout CNAB400"));
    // A blank amount is zero.
    QList<QByteArray> branco = f;
    // Thirteen columns of the payment's line that hold its interest, which is 0,50 in the
    // untouched fixture.
    poe(branco[1], 267, QByteArray(13, ' '));
    TRLBRemessa r;
    leCaixa(r, branco);
    ASSERT_EQ(r.Titulos.Count(), 4);
    EXPECT_EQ(r.Titulos.Items(0).ValorMoraJuros, Money());
}
