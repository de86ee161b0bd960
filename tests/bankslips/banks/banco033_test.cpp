/*
 * Exercises TRLBanco033, which works in CNAB 240 only, from the check digit to the reading of
 * return files. Titles from tituloSantander pass through the free field, the printed slip and the
 * remittance lines, and altered copies provoke the refusals. Expected texts are written out in
 * full, so a field that shifts by one position shows up as a mismatch. The last tests read altered
 * return files and translate occurrence and rejection codes, where the occurrence decides what a
 * rejection code means.
 */
#include "bankslips/banks/banco033.h"
#include "bankslips/codigobarra.h"
#include "bankslips/registroboleto.h"
#include "bankslips/remessa.h"
#include "bancosteste.h"
#include "titulosbancos.h"
#include "modulosteste.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace velkor;
using namespace velkor::teste;

class Banco033 : public ComBancos {};

TEST_F(Banco033, NomeDigitoECampoLivre)
{
    const TRLBanco033 b;
    EXPECT_EQ(b.GetNomeBanco(), QStringLiteral("SANTANDER"));
    EXPECT_EQ(b.GetImagem(), 12);

    // Weights 2 to 9 from the right over all twelve digits; 11 - r, 0 for the remainders 0 and 1.
    const struct {
        const char *nossoNumero, *digito;
    } digitos[] = {
        {"1234567", "9"},
        // Eight digits and more weigh as the bank weighs them (the last seven alone would give 7).
        {"12345678", "9"},
        {"991234567", "9"},
        {"123456789012", "3"},
        {"6", "0"},   // remainder 1
        {"14", "0"},  // remainder 0
    };
    for (const auto &d : digitos)
        EXPECT_EQ(b.CalcularDigitoNossoNumero(tituloSantander(QString::fromLatin1(d.nossoNumero))),
                  QString::fromLatin1(d.digito))
            << d.nossoNumero;

    // The 25 digits are a fixed 9, seven of the beneficiary's code, twelve of the number, its
    // check digit, a 0 and three of the carteira: 1 + 7 + 12 + 1 + 1 + 3. The first row reads 9,
    // 1234567, 000000000001, 9, 0, 101.
    const struct {
        const char *nossoNumero, *campo;
    } campos[] = {
        {"1", "9123456700000000000190101"},
        {"12345678", "9123456700001234567890101"},
        {"123456789012", "9123456712345678901230101"},
    };
    for (const auto &c : campos)
        EXPECT_EQ(b.GetCampoLivreCodigoBarra(tituloSantander(QString::fromLatin1(c.nossoNumero))),
                  QString::fromLatin1(c.campo))
            << c.nossoNumero;

    // A carteira of another width would not give 25 digits: refused, naming it.
    for (const char *carteira : {"17", "1010", ""}) {
        TRLBTitulo t = tituloSantander();
        t.Carteira = QString::fromLatin1(carteira);
        EXPECT_EQ(mensagemDe([&] { t.CodigoBarra(); }),
                  QStringLiteral("O Santander exige carteira de 3 caracteres: o título de nosso número 1 tem carteira "
                                 "\"%1\". Corrija a conta do boleto.")
                      .arg(QString::fromLatin1(carteira)))
            << carteira;
    }
    // Thirteen digits do not fit the twelve positions of the number, so the call must refuse
    // instead of cutting it.
    EXPECT_FALSE(mensagemDe([&] { b.CalcularDigitoNossoNumero(tituloSantander(QStringLiteral("1234567890123"))); })
                     .isEmpty());
}

TEST_F(Banco033, TextosDoBoleto)
{
    TRLBTitulo t = tituloSantander(QStringLiteral("12345678"));
    // Both texts start with a value so that the test can tell a written result from an untouched
    // one. The kind of document goes in as DM and must come out empty, since this bank's slip
    // leaves it blank.
    QString agencia, nn = QStringLiteral("antes"), carteira, especie = QStringLiteral("DM");
    FormatarBoleto(t, agencia, nn, carteira, especie);
    EXPECT_EQ(agencia, QStringLiteral("3456-7/1234567"));
    EXPECT_EQ(nn, QStringLiteral("000012345678-9"));
    EXPECT_EQ(carteira, QStringLiteral("101"));
    EXPECT_EQ(especie, QString());
    // Short codes are padded with zeros, the branch to four digits and the beneficiary's code to
    // seven. The text after the slash comes from the beneficiary's code and not from the account
    // number.
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("12");
    t.Cedente.CodigoCedente = QStringLiteral("89");
    FormatarBoleto(t, agencia, nn, carteira, especie);
    EXPECT_EQ(agencia, QStringLiteral("0012-7/0000089"));

    // The printed slip: the bank's number without its digit, its logo and the texts above.
    const RegistroBoleto r = MontaRegistroBoleto(tituloSantander());
    EXPECT_EQ(r.NumeroBanco, QStringLiteral("033"));
    EXPECT_EQ(r.ImagemBanco, QStringLiteral("12"));
    EXPECT_EQ(r.CodigoCedente, QStringLiteral("3456-7/1234567"));
    EXPECT_EQ(r.NossoNumero, QStringLiteral("000000000001-9"));
    EXPECT_EQ(r.Carteira, QStringLiteral("101"));
    EXPECT_EQ(r.EspecieDoc, QString());
    // The line is the barcode rearranged: bank 033, currency 9 and the free field cut into 5, 10
    // and 10 digits, each part closed by its own digit. Then come the barcode's check digit 5, the
    // due date factor 1322 and the amount 159,90 in cents. The factor stands for 10 January 2026,
    // which is 322 days after 22 February 2025, when it was 1000.
    EXPECT_EQ(r.LinhaDigitavel, QStringLiteral("03399.12347 56700.000005 00001.901016 5 13220000015990"));
}

TEST_F(Banco033, RemessaContaLinhasESegmentos)
{
    // Each title yields a P line and then a Q line, numbered in one run through the batch. Four
    // header and trailer lines surround them: the batch count leaves out the two file lines, the
    // file count includes them. Five titles give 14 lines, with counts of 12 and 14.
    for (int n : {1, 3, 5}) {
        QList<TRLBTitulo> titulos;
        for (int i = 1; i <= n; ++i) titulos << tituloSantander(QString::number(i));
        const QStringList l = linhasRemessa<TRLBanco033>(TLayoutArquivo::laCNAB240, titulos);
        ASSERT_EQ(l.size(), 2 * n + 4) << n;
        for (int i = 0; i < 2 * n; ++i) {
            EXPECT_EQ(l[i + 2].mid(8, 5), QStringLiteral("%1").arg(i + 1, 5, 10, QChar(u'0'))) << n;
            EXPECT_EQ(l[i + 2][13], i % 2 == 0 ? QChar(u'P') : QChar(u'Q')) << n;
        }
        EXPECT_EQ(l[2 * n + 2].mid(17, 6).toInt(), 2 * n + 2) << n;
        EXPECT_EQ(l[2 * n + 3].mid(23, 6).toInt(), 2 * n + 4) << n;
    }
}

TEST_F(Banco033, JurosProtestoEBaixaNoSegmentoP)
{
    // Has to match the due date that tituloSantander sets, because the protest and write-off days
    // in the P line are counted from that date.
    const QDate vencimento(2026, 1, 10);
    // The expected texts are split where the fields meet. Interest is a code, an eight-digit date
    // and fifteen digits of cents: code 3 with zeros when there is no amount, even if a date was
    // given, and code 1 otherwise. Protest is a code and two digits of days, so five days give
    // 105; on or before the due date it becomes 000. Write-off is a code and three digits: 120
    // days give 1120, and 2000 means none.
    const struct {
        const char *caso, *juros;
        QDate dataJuros, protesto, baixa;
        const char *campos118a141, *campos221a227;
    } casos[] = {
        {"sem juros nem datas", "0,00", QDate(2026, 1, 11), {}, {}, "3" "00000000" "000000000000000", "000" "2000"},
        {"juros sem data", "2,50", {}, {}, {}, "1" "00000000" "000000000000250", "000" "2000"},
        {"juros com data", "2,50", QDate(2026, 1, 11), {}, {}, "1" "11012026" "000000000000250", "000" "2000"},
        {"protesto no vencimento", "0,00", {}, vencimento, vencimento, "3" "00000000" "000000000000000", "000" "2000"},
        {"protesto antes", "0,00", {}, vencimento.addDays(-3), {}, "3" "00000000" "000000000000000", "000" "2000"},
        {"protesto 5 dias depois", "0,00", {}, vencimento.addDays(5), {}, "3" "00000000" "000000000000000",
         "105" "2000"},
        {"baixa 120 dias depois", "0,00", {}, {}, QDate(2026, 5, 10), "3" "00000000" "000000000000000", "000" "1120"},
    };
    for (const auto &c : casos) {
        TRLBTitulo t = tituloSantander();
        t.ValorMoraJuros = *Money::fromBr(QString::fromLatin1(c.juros));
        t.DataMoraJuros = c.dataJuros;
        t.DataProtesto = c.protesto;
        t.DataBaixa = c.baixa;
        const QStringList l = linhasRemessa<TRLBanco033>(TLayoutArquivo::laCNAB240, {t});
        ASSERT_EQ(l.size(), 6) << c.caso;
        EXPECT_EQ(l[2].mid(117, 24), QString::fromLatin1(c.campos118a141)) << c.caso;
        EXPECT_EQ(l[2].mid(220, 7), QString::fromLatin1(c.campos221a227)) << c.caso;
    }
}

TEST_F(Banco033, RemessaSempreEmCnab240)
{
    const TRLBanco033 b;
    // An account set up for CNAB 400 gets CNAB 240 all the same.
    TRLBRemessa r;
    // GerarRemessa changes the layout in the remittance object itself, so whoever reads
    // LayoutArquivo afterwards sees the layout that was really written.
    remessa42(r, TLayoutArquivo::laCNAB400, {tituloSantander()});
    QStringList l;
    ASSERT_TRUE(b.GerarRemessa(r, l));
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laCNAB240);
    ASSERT_EQ(l.size(), 6);
    for (const QString &linha : l) EXPECT_EQ(linha.size(), 240);

    const QStringList antes{QStringLiteral("antes")};
    // Calls the CNAB 240 writer directly, which does not correct the layout as GerarRemessa does
    // but refuses any other. Every refusal also has to leave the caller's list as it was.
    const auto recusa = [&](TLayoutArquivo layout, const QList<TRLBTitulo> &titulos) {
        TRLBRemessa c;
        remessa42(c, layout, titulos);
        QStringList linhas = antes;
        const QString m = mensagemDe([&] { b.GerarRemessaCNAB240(c, linhas); });
        EXPECT_EQ(linhas, antes) << m.toStdString();
        return m;
    };
    EXPECT_EQ(recusa(TLayoutArquivo::laCNAB400, {tituloSantander()}),
              QStringLiteral("CNAB240 é o único layout disponível para o banco 033 - SANTANDER"));
    EXPECT_EQ(recusa(TLayoutArquivo::laCNAB240, {}), QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    // The wrong title comes second, after a good one, so the refusal has to cover the whole file
    // and name number 7, not the first title.
    TRLBTitulo outroBanco = tituloSantander(QStringLiteral("7"));
    outroBanco.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("341"));
    EXPECT_EQ(recusa(TLayoutArquivo::laCNAB240, {tituloSantander(), outroBanco}),
              QStringLiteral("O título (Nosso Número: 7) não pertence ao banco 033 (SANTANDER)"));
    // An occurrence needs a remittance code for this bank. toRetornoLiquidado exists only for what
    // the bank sends back, so putting it in a remittance is refused like the two unsupported
    // movements.
    for (const TTipoOcorrencia tipo : {TTipoOcorrencia::toRemessaDebitarEmConta, TTipoOcorrencia::toRemessaAlterarNumeroControle,
                                       TTipoOcorrencia::toRetornoLiquidado}) {
        TRLBTitulo t = tituloSantander(QStringLiteral("8"));
        t.TipoOcorrencia = tipo;
        EXPECT_EQ(recusa(TLayoutArquivo::laCNAB240, {tituloSantander(), t}),
                  QStringLiteral("Ocorrência inválida em remessa - Nosso número: 8 / Seu número: 01/12"))
            << int(tipo);
    }
    // Movements that share a code.
    for (const auto &[tipo, codigo] : {std::pair{TTipoOcorrencia::toRemessaDispensarJuros, "31"},
                                       {TTipoOcorrencia::toRemessaAlterarNomeEnderecoSacado, "31"},
                                       {TTipoOcorrencia::toRemessaCancelarInstrucaoProtesto, "10"}}) {
        TRLBTitulo t = tituloSantander();
        t.TipoOcorrencia = tipo;
        const QStringList x = linhasRemessa<TRLBanco033>(TLayoutArquivo::laCNAB240, {t});
        ASSERT_EQ(x.size(), 6);
        // The movement code stands at positions 16 and 17 of both lines of the title, and the two
        // must agree, or one title would carry two different instructions.
        EXPECT_EQ(x[2].mid(15, 2), QString::fromLatin1(codigo));
        EXPECT_EQ(x[3].mid(15, 2), QString::fromLatin1(codigo));
    }
}

TEST_F(Banco033, RetornoRecusado)
{
    const TRLBanco033 b;
    const QStringList linhas = textoFixture("033_retorno.ret");
    const auto muda = [&](int linha, int posicao, const QString &texto) {
        return comTexto(linhas, linha, posicao, texto);
    };
    TRLBRemessa r;
    r.NomeArquivo = QStringLiteral("RET.RET");
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, {}); }), QStringLiteral("O retorno está vazio. Não há dados para processar"));
    // Lines of 400 characters are refused by length here, since this bank has no CNAB 400 reader
    // to hand them to.
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, {QString(400, u' '), QString(400, u' ')}); }),
              QStringLiteral("Tamanho de registro inválido: 400"));
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laOutro);
    // Each row spoils one thing in a good file: the line length, the return mark, the bank, the
    // record type or the kind of batch. The distinct messages show which check stopped the read.
    const struct {
        QStringList linhas;
        const char *mensagem;
    } casos[] = {
        {{linhas[0].left(239)}, "Tamanho de registro diferente de 240 bytes. Tamanho = 239 bytes"},
        {muda(1, 143, QStringLiteral("1")), "RET.RET não é um arquivo de retorno de cobrança com layout CNAB240"},
        {muda(1, 1, QStringLiteral("104")), "Este não é um retorno de cobrança do banco 033 - SANTANDER"},
        {muda(1, 8, QStringLiteral("1")),
         "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"},
        {muda(2, 9, QStringLiteral("C01")), "Este não é um lote de retorno de cobrança"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(mensagemDe([&] { b.LerRetornoCNAB240(r, c.linhas); }), QString::fromUtf8(c.mensagem)) << c.mensagem;
}

TEST_F(Banco033, TextosDeOcorrenciaEMotivo)
{
    const auto cnab240 = TLayoutArquivo::laCNAB240;
    // The code tables belong to CNAB 240, so another layout gives empty text even for a code such
    // as 06 that is known there.
    EXPECT_EQ(TRLBanco033::VerificaOcorrenciaOriginal(QStringLiteral("06"), TLayoutArquivo::laCNAB400), QString());

    // The occurrence chooses the table.
    const struct {
        const char *ocorrencia, *motivo, *texto;
    } motivos[] = {
        {"03", "          ", ""},
        {"03", "00", ""},
        {"03", "03", "03-Código do segmento inválido"},
        {"06", "03", "03-No próprio banco"},
        {"17", "15", "15-Título excluído"},
        {"09", "16", ""},
        {"28", "20", "20-Tarifa de emissão de bloquto pré-emitido pelo banco"},
        {"26", "99", "99-Contrato inexistente"},
        {"30", "87", ""},
        {"14", "03", ""},
        {"03", "2200000000", "22-Espécie do título não permitida para a carteira"},
        {"03", "0803000000", "08-Nosso número inválido; 03-Código do segmento inválido"},
        {"02", "08  870009", "08-Nosso número inválido; 09-Nosso número duplicado"},
    };
    for (const auto &m : motivos)
        EXPECT_EQ(TRLBanco033::VerificaMotivoRejeicaoComando(QString::fromLatin1(m.ocorrencia),
                                                             QString::fromLatin1(m.motivo), cnab240),
                  QString::fromUtf8(m.texto))
            << m.ocorrencia << " " << m.motivo;
    EXPECT_EQ(TRLBanco033::VerificaMotivoRejeicaoComando(QStringLiteral("03"), QStringLiteral("03"),
                                                         TLayoutArquivo::laCNAB400),
              QString());
}
