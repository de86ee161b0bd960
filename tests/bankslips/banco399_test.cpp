/*
 * Tests the HSBC module, bank 399: the check digits and free field, the remittance lines, the
 * reading of a return and the finished bar codes. The titles come from one builder whose result
 * the cases alter, and the written lines are compared by columns counted from 1. A return is read
 * either through the bank object, where a file of the wrong kind raises an error, or from raw
 * bytes through TRLBRemessa, where bad lines give false and a list of rejections. One test joins
 * both directions, expecting the number written in the remittance to come back in the return.
 */
#include "bankslips/banks/banco341.h"
#include "bankslips/banks/banco399.h"
#include "bankslips/codigobarra.h"
#include "bankslips/remessa.h"
#include "bancosteste.h"
#include "titulosteste.h"
#include "modulosteste.h"

#include <gtest/gtest.h>

using namespace velkor;
using namespace velkor::teste;

namespace {
// Beneficiary code 1234567 at agency 0057, account 12345-67; a company paid by a person.
TRLBTitulo tituloHsbc(const QString &nossoNumero = QStringLiteral("12345"), const QDate &vencimento = QDate(2024, 3, 15))
{
    TRLBTitulo t = tituloEmpresaAPessoa(QStringLiteral("399"));
    // c, and s further down, are references into t, so what is set through them ends up in the
    // title returned. The return is by value: a case may change its copy without touching the next
    // one.
    TRLCedente &c = t.Cedente;
    c.CodigoCedente = QStringLiteral("1234567");
    c.ContaBancaria.CodigoAgencia = QStringLiteral("0057");
    c.ContaBancaria.NumeroConta = QStringLiteral("12345");
    c.ContaBancaria.DigitoConta = QStringLiteral("67");
    t.Carteira = QStringLiteral("1");
    t.NossoNumero = nossoNumero;
    t.SeuNumero = QStringLiteral("PARC 01/12");
    t.DataProcessamento = QDate(2024, 3, 1);
    t.DataVencimento = vencimento;
    t.ValorDocumento = dinheiro(u"159,90");
    TRLPessoa &s = t.Sacado;
    s.NumeroCPFCGC = QStringLiteral("12345678901");
    return t;
}
}  // namespace

// Adds nothing to ComBancos; the name groups the tests. It stands outside the anonymous namespace,
// so no other test source linked into the same program may define a different class with this
// name.
class Banco399 : public ComBancos {};

TEST_F(Banco399, DigitoCampoLivreETextos)
{
    const TRLBanco399 b;
    EXPECT_EQ(b.GetNomeBanco(), QStringLiteral("HSBC"));
    EXPECT_EQ(b.GetImagem(), 14);
    // The free field is 7 digits of beneficiary, 13 of number, 4 of due date and a closing 2. The
    // date is the day of the year in three digits plus the last digit of the year: 15/03/2024
    // gives 0754, 01/01/2023 gives 0013, and 31/12/2024, in a leap year, 3664. Without a date the
    // four are 0000 and the middle check digit is 5 instead of 4.
    const struct {
        const char *nossoNumero;
        QDate vencimento;
        const char *digito, *campoLivre;
    } casos[] = {
        {"12345", QDate(2024, 3, 15), "547", "1234567000000001234507542"},  // day 075 of 2024
        {"12345", QDate(), "554", "1234567000000001234500002"},
        {"12345", QDate(2023, 1, 1), "546", "1234567000000001234500132"},
        {"12345", QDate(2024, 12, 31), "547", "1234567000000001234536642"},
    };
    for (const auto &c : casos) {
        const TRLBTitulo t = tituloHsbc(QString::fromLatin1(c.nossoNumero), c.vencimento);
        // The first row by hand: 12345 weighed from the right by 9, 8, 7, 6, 5 adds up to 115,
        // remainder 5 by 11. With the 4 behind them that makes 1234554; plus beneficiary 1234567
        // and date 150324 it is 2619445, which weighed from 9 down to 3 adds up to 194, remainder
        // 7. Hence 547, and a new due date can change the last digit.
        EXPECT_EQ(b.CalcularDigitoNossoNumero(t), QString::fromLatin1(c.digito)) << c.vencimento.toString().toStdString();
        EXPECT_EQ(b.GetCampoLivreCodigoBarra(t), QString::fromLatin1(c.campoLivre));
    }

    // The sum of the check passes 32 bits from this number on.
    for (const char *nn : {"21474835", "21474837", "9999999999999"}) {
        // 21474837 followed by its first two check digits is 2147483754, already above 2147483647,
        // the largest signed 32-bit value. A narrower type in the sum would overflow and could
        // give a wrong digit or a sign.
        const TRLBTitulo t = tituloHsbc(QString::fromLatin1(nn));
        EXPECT_EQ(b.CalcularDigitoNossoNumero(t).size(), 3) << nn;
        EXPECT_EQ(b.CalcularDigitoNossoNumero(t).mid(1, 1), QStringLiteral("4")) << nn;
    }
    EXPECT_EQ(b.CalcularDigitoNossoNumero(tituloHsbc(QStringLiteral("21474837"))), QStringLiteral("540"));
    // Thirteen digits are the most the number may have, the width it gets in the free field:
    // 9999999999999 passes above, fourteen digits must raise an error. mensagemDe hands back the
    // error's text, empty when there was none.
    EXPECT_FALSE(mensagemDe([&] { b.CalcularDigitoNossoNumero(tituloHsbc(QStringLiteral("12345678901234"))); }).isEmpty());

    TRLBTitulo t = tituloHsbc();
    // Filled beforehand to show that FormatarBoleto replaces what the caller passes in. The kind
    // is even emptied, and the place of the agency shows the beneficiary code.
    QString agencia = QStringLiteral("x"), nn = QStringLiteral("x"), carteira = QStringLiteral("x"),
            especie = QStringLiteral("DM");
    b.FormatarBoleto(t, agencia, nn, carteira, especie);
    EXPECT_EQ(agencia, QStringLiteral("1234567"));
    EXPECT_EQ(nn, QStringLiteral("0000000012345547"));
    EXPECT_EQ(carteira, QStringLiteral("CNR"));
    EXPECT_EQ(especie, QString());
}

TEST_F(Banco399, RemessaCnab400MesmoComOutroLayout)
{
    TRLBRemessa r;
    // Asking for CNAB 240 changes nothing here: the lines still have 400 columns and the call
    // returns true. The module of bank 409 refuses the same request.
    r.LayoutArquivo = TLayoutArquivo::laCNAB240;
    r.DataArquivo = QDateTime(QDate(2024, 3, 2), QTime(9, 0));
    r.Titulos.Add(tituloHsbc());
    // The second: a protest three days after the due date, a rebate, no due date kind "outros".
    TRLBTitulo t2 = tituloHsbc(QStringLiteral("21474837"));
    t2.DataProtesto = QDate(2024, 3, 18);
    t2.ValorAbatimento = dinheiro(u"1,50");
    t2.EspecieDocumento = TEspecieDocumento::edOutros;
    t2.AceiteDocumento = TAceiteDocumento::adSim;
    t2.TipoOcorrencia = TTipoOcorrencia::toRemessaDispensarJuros;
    r.Titulos.Add(t2);
    QStringList l;
    ASSERT_TRUE(TRLBanco399().GerarRemessa(r, l));
    ASSERT_EQ(l.size(), 4);
    for (const QString &x : l) EXPECT_EQ(x.size(), 400);
    // Each entry is a first column, a width and the text expected there. The entries follow each
    // other without a gap up to column 400, so a field written one column off shows up at once.
    confereLinha(l[0],
                 {{1, 11, "01REMESSA01"}, {12, 15, a("COBRANCA", 15)}, {27, 1, "0"}, {28, 4, "0057"}, {32, 2, "55"},
                  {34, 4, "0057"}, {38, 5, "12345"}, {43, 2, "67"}, {45, 2, "  "},
                  {47, 30, a("VELKOR ASSISTENCIA FAMILIAR", 30)}, {77, 3, "399"}, {80, 15, a("HSBC", 15)},
                  {95, 6, "020324"}, {101, 10, "01600BPI  "}, {111, 7, "COBHSBC"}, {118, 277, brancos(277)},
                  {395, 6, "000001"}},
                 "header");
    // Of the check 547 only the last digit goes out, at column 73 behind the ten digits of the
    // number. Amounts are in cents, 159,90 as 0000000015990, and the payer's eleven digits get
    // three zeros in front to fill fourteen. With no rebate the columns from 206 are blank, not
    // zero.
    confereLinha(l[1],
                 {{1, 1, "1"}, {2, 2, "02"}, {4, 14, "12345678000195"}, {18, 1, "0"}, {19, 4, "0057"}, {23, 2, "55"},
                  {25, 4, "0057"}, {29, 5, "12345"}, {34, 2, "67"}, {36, 27, brancos(27)}, {63, 10, "0000012345"},
                  {73, 1, "7"}, {74, 34, zeros(34)}, {108, 1, "1"}, {109, 2, "01"}, {111, 10, a("PARC 01/12", 10)},
                  {121, 6, "150324"}, {127, 13, "0000000015990"}, {140, 3, "399"}, {143, 5, "00000"}, {148, 2, "01"},
                  {150, 1, "N"}, {151, 6, "010324"}, {157, 2, "00"}, {159, 2, "00"}, {161, 13, zeros(13)},
                  {174, 6, brancos(6)}, {180, 13, zeros(13)}, {193, 13, zeros(13)}, {206, 13, brancos(13)},
                  {219, 2, "01"}, {221, 14, "00012345678901"}, {235, 40, a("JOAO DA SILVA", 40)},
                  {275, 38, a("RUA DAS ACACIAS 120 APTO 3", 38)}, {313, 2, "  "}, {315, 12, a("CENTRO", 12)},
                  {327, 8, "69000000"}, {335, 15, a("MANAUS", 15)}, {350, 2, "AM"}, {352, 39, brancos(39)},
                  {391, 1, "E"}, {392, 2, "  "}, {394, 1, "9"}, {395, 6, "000002"}},
                 "detalhe 1");
    // The second differs from the first in these fields only.
    const struct {
        int posicao, largura;
        const char *esperado;
    } diferencas[] = {{63, 10, "0021474837"}, {73, 1, "0"}, {109, 2, "11"}, {148, 2, "98"}, {150, 1, "A"},
                      {157, 2, "77"}, {206, 13, "0000000000150"}, {392, 2, "07"}, {395, 6, "000003"}};
    QString esperada = l[1];
    // QString counts from 0, hence the minus one. Each text is exactly as wide as its field, so
    // the columns behind it do not move. The 0 at 73 is the end of check 540, and the rebate of
    // 1,50 appears as 150 cents.
    for (const auto &d : diferencas) esperada.replace(d.posicao - 1, d.largura, QString::fromLatin1(d.esperado));
    EXPECT_EQ(l[2], esperada);
    confereLinha(l[3], {{1, 1, "9"}, {2, 393, brancos(393)}, {395, 6, "000004"}}, "trailer");
}

TEST_F(Banco399, RemessaRecusadaNaoEscreveNada)
{
    const TRLBanco399 b;
    // Each case spoils one thing in an otherwise good title. A null mensagem accepts whatever
    // error text comes, as long as there is one.
    const struct {
        void (*muda)(TRLBTitulo &);
        const char *mensagem;
    } casos[] = {
        {[](TRLBTitulo &t) { t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("341")); },
         "Titulo não pertence ao banco 399 - HSBC"},
        {[](TRLBTitulo &t) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaConcederDesconto; },
         "Ocorrência inválida em remessa - Nosso número: 12345 / Seu número: PARC 01/12"},
        // Eleven digits do not fit the ten the detail has for the number.
        {[](TRLBTitulo &t) { t.NossoNumero = QStringLiteral("12345678901"); }, nullptr},
    };
    for (const auto &c : casos) {
        TRLBRemessa r;
        // The good title goes first, so the error comes when a detail could already have been
        // written. The list must still hold just the line it had before the call: a remittance is
        // written whole or not at all.
        r.Titulos.Add(tituloHsbc());
        TRLBTitulo t = tituloHsbc();
        c.muda(t);
        r.Titulos.Add(t);
        QStringList linhas{QStringLiteral("de antes")};
        const QString msg = mensagemDe([&] { b.GerarRemessa(r, linhas); });
        if (c.mensagem) EXPECT_EQ(msg, QString::fromUtf8(c.mensagem));
        else EXPECT_FALSE(msg.isEmpty());
        EXPECT_EQ(linhas, QStringList{QStringLiteral("de antes")});
    }
}

class Retorno399 : public ComBancos {};

namespace {
// Typed from the bank's return layout: header, a paid title, a rejected one, trailer.
QList<QByteArray> retorno399() { return linhasFixture("399_retorno.ret"); }
}  // namespace

TEST_F(Retorno399, LidoCampoACampoSemValorPago)
{
    TRLBRemessa r;
    ASSERT_TRUE(TRLBanco399().LerRetorno(r, comoTexto(retorno399()))) << rejeicoes(r).join(u'\n').toStdString();
    EXPECT_TRUE(r.LinhasRejeitadas.isEmpty());
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laCNAB400);
    EXPECT_EQ(r.DataArquivo.date(), QDate(2024, 3, 20));
    EXPECT_EQ(r.NumeroArquivo, 7);
    ASSERT_EQ(r.Titulos.Count(), 2);

    const TRLBTitulo &p = r.Titulos.Items(0);
    EXPECT_EQ(p.Cedente.Nome, QStringLiteral("VELKOR ASSISTENCIA FAMILIAR"));
    EXPECT_EQ(p.Cedente.TipoInscricao, TTipoInscricao::tiPessoaJuridica);
    EXPECT_EQ(p.Cedente.NumeroCPFCGC, QStringLiteral("12345678000195"));
    // The beneficiary code read is the company's document again, not the 1234567 of the
    // remittance. The account comes as one run of agency 0057, account 12345 and digits 67.
    EXPECT_EQ(p.Cedente.CodigoCedente, QStringLiteral("12345678000195"));
    EXPECT_EQ(p.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("399"));
    EXPECT_EQ(p.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("00057"));
    EXPECT_EQ(p.Cedente.ContaBancaria.NumeroConta, QStringLiteral("00571234567"));
    EXPECT_EQ(p.SeuNumero, QStringLiteral("PARC 01/12"));
    // The number as the remittance wrote it, without the check behind it.
    EXPECT_EQ(p.NossoNumero, QStringLiteral("0000012345"));
    // As text the two differ, 0000012345 against 12345, so they are matched as numbers.
    EXPECT_EQ(p.NossoNumero.toLongLong(), tituloHsbc().NossoNumero.toLongLong());
    EXPECT_EQ(p.Carteira, QStringLiteral("1"));
    EXPECT_EQ(p.OcorrenciaOriginal, QStringLiteral("06"));
    EXPECT_EQ(p.DescricaoOcorrenciaOriginal, QStringLiteral("06-LIQUIDAÇÃO NORMAL"));
    EXPECT_EQ(p.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_TRUE(p.Liquidado);
    EXPECT_EQ(p.DataOcorrencia, QDate(2024, 3, 19));
    EXPECT_EQ(p.DataBaixa, p.DataOcorrencia);
    EXPECT_EQ(p.EspecieDocumento, TEspecieDocumento::edDuplicataMercantil);
    EXPECT_EQ(p.ValorDocumento, dinheiro(u"159,90"));
    EXPECT_EQ(p.ValorDesconto, dinheiro(u"1,00"));
    EXPECT_EQ(p.ValorMoraJuros, dinheiro(u"0,50"));
    // The bank's amount paid is not in the layout the module knows: none is taken.
    EXPECT_EQ(p.ValorRecebido, Money());
    EXPECT_EQ(p.DataVencimento, QDate(2024, 3, 15));
    // The credit has a date of its own, two days after the occurrence of the 19th.
    EXPECT_EQ(p.DataCredito, QDate(2024, 3, 21));
    EXPECT_EQ(p.Sacado.TipoInscricao, TTipoInscricao::tiOutro);

    // Zero dates are no dates; nothing of the line above is kept.
    const TRLBTitulo &q = r.Titulos.Items(1);
    EXPECT_EQ(q.NossoNumero, QStringLiteral("0021474837"));
    EXPECT_EQ(q.Cedente.TipoInscricao, TTipoInscricao::tiPessoaFisica);
    EXPECT_FALSE(q.Liquidado);
    EXPECT_TRUE(q.DescricaoOcorrenciaOriginal.startsWith(QStringLiteral("03-ENTRADA REJEITADA")));
    EXPECT_EQ(q.MotivoRejeicaoComando, QStringLiteral("03  04  "));
    // The raw field carries two codes, 03 and 04, and the description expected is that of 04,
    // taken from the table of bank 341. The check for a text below keeps two empty strings from
    // passing as equal.
    EXPECT_EQ(q.DescricaoMotivoRejeicaoComando, TRLBanco341::VerificaMotivoRejeicaoComando(QStringLiteral("04")));
    EXPECT_FALSE(q.DescricaoMotivoRejeicaoComando.isEmpty());
    EXPECT_EQ(q.DataVencimento, QDate());
    EXPECT_EQ(q.DataCredito, QDate());
    EXPECT_EQ(q.EspecieDocumento, TEspecieDocumento::edOutros);
    EXPECT_EQ(q.ValorDesconto, Money());
}

TEST_F(Retorno399, LayoutELinhasRuins)
{
    const TRLBanco399 b;
    TRLBRemessa r;
    // Lines of 240 columns are accepted and set the layout, but yield no titles. Another width, or
    // no lines at all, raises an error.
    EXPECT_TRUE(b.LerRetorno(r, {QString(240, u' '), QString(240, u' ')}));
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laCNAB240);
    EXPECT_EQ(r.Titulos.Count(), 0);
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, {QString(399, u' ')}); }), QStringLiteral("Tamanho de registro inválido: 399"));
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, {}); }), QStringLiteral("O retorno está vazio. Não há dados para processar"));

    QList<QByteArray> outro = retorno399();
    // Column 77 of the header holds the bank code. The file is otherwise whole, so the error can
    // come from the bank alone.
    poe(outro[0], 77, "341");
    const QStringList outras = comoTexto(outro);
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, outras); }),
              QStringLiteral("Este não é um retorno de cobrança do banco 399 - HSBC"));

    // Each bad line told, no title kept.
    QList<QByteArray> l = retorno399();
    // A letter O and a comma inside the thirteen digits of the amount, then a line cut short, then
    // a missing trailer: three separate faults in one file.
    poe(l[1], 153, "00000001O9,90");
    l[2].truncate(173);
    l.removeLast();
    TRLBRemessa ruim;
    EXPECT_FALSE(ruim.LerRetornoDados(juntaLinhas(l)));
    EXPECT_EQ(ruim.Titulos.Count(), 0);
    EXPECT_EQ(rejeicoes(ruim), (QStringList{QStringLiteral("Arquivo incompleto: falta o registro trailer"),
                                            QStringLiteral("Linha 2: valor do título (153-165) não numérico"),
                                            QStringLiteral("Linha 3: tamanho 173, esperado 400")}));
}

TEST_F(Retorno399, RemessaERetornoDeUmTituloNaoLiquidamSemValorPago)
{
    // The paid return lists the title under the number the remittance wrote;
    // with no amount paid in it the import has nothing to settle it with.
    TRLBRemessa remessa;
    remessa.Titulos.Add(tituloHsbc());
    QStringList enviadas;
    ASSERT_TRUE(TRLBanco399().GerarRemessa(remessa, enviadas));
    TRLBRemessa r;
    ASSERT_TRUE(r.LerRetornoDados(juntaLinhas(retorno399())));
    ASSERT_EQ(r.Titulos.Count(), 2);
    const TRLBTitulo &p = r.Titulos.Items(0);
    // mid counts from 0, so 62 is column 63, where the detail has the number without its check
    // digit.
    EXPECT_EQ(p.NossoNumero, enviadas[1].mid(62, 10));
    EXPECT_TRUE(p.Liquidado);
    EXPECT_EQ(p.ValorRecebido, Money());
}

TEST_F(Banco399, NoveTitulosComDigitoGeralDeUmANove)
{
    // Worked apart from the module: due 15/03/2024 (factor 9656), 159,90.
    confereBarras({
        {"3", "540", "39991965600000159901234567000000000000307542", "39991.23452 67000.000009 00003.075421 1 96560000015990"},
        {"9", "441", "39992965600000159901234567000000000000907542", "39991.23452 67000.000009 00009.075425 2 96560000015990"},
        {"1", "947", "39993965600000159901234567000000000000107542", "39991.23452 67000.000009 00001.075423 3 96560000015990"},
        {"4", "342", "39994965600000159901234567000000000000407542", "39991.23452 67000.000009 00004.075420 4 96560000015990"},
        {"7", "848", "39995965600000159901234567000000000000707542", "39991.23452 67000.000009 00007.075427 5 96560000015990"},
        {"11", "640", "39996965600000159901234567000000000001107542", "39991.23452 67000.000009 00011.075421 6 96560000015990"},
        {"2", "749", "39997965600000159901234567000000000000207542", "39991.23452 67000.000009 00002.075422 7 96560000015990"},
        {"5", "144", "39998965600000159901234567000000000000507542", "39991.23452 67000.000009 00005.075429 8 96560000015990"},
        {"8", "640", "39999965600000159901234567000000000000807542", "39991.23452 67000.000009 00008.075426 9 96560000015990"},
    }, [](const QString &n) { return tituloHsbc(n); });
}
