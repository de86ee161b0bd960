/*
 * Checks the bank 001 code in both directions: the slip's numbers, barcode and texts, the CNAB 240
 * and CNAB 400 remittances it writes, and the returns it reads back. The slip and remittance tests
 * vary the title built by tituloBB and compare with literals, so an edit to that builder moves
 * expected lines all over the file. Returns are read from two stored files, whole and then damaged
 * to pin the error messages. The last two tests chain the steps, and there order matters: a return
 * is judged against what an earlier one settled. Columns in the tables count from 1, while mid and
 * the line indexes count from 0.
 */
#include "bancoteste.h"
#include "bankslips/banks/banco001.h"
#include "bankslips/codigobarra.h"
#include "bankslips/contaboleto.h"
#include "bankslips/remessa.h"
#include "bancosteste.h"
#include "titulosteste.h"
#include "contaeditor.h"
#include "importacaobanco.h"
#include "finance/contas.h"
#include "modulosteste.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

using namespace velkor;
using namespace velkor::teste;

namespace {

// Agency 0057-4, account 12345-X, agreement 1234567 on carteira 17: a
// company's slip to a person in Manaus, due on Saturday 10/01/2026.
TRLBTitulo tituloBB(const QString &nossoNumero = QStringLiteral("1"))
{
    // The payer, the kind of document and the acceptance are not set below, so they come from this
    // helper. The remittance tests spell them out (JOAO DA SILVA, kind 02 or 01, acceptance N), so
    // changing them there breaks lines here.
    TRLBTitulo t = tituloEmpresaAPessoa(QStringLiteral("001"));
    TRLCedente &c = t.Cedente;
    c.CodigoCedente = QStringLiteral("12345");
    // The beneficiary's code repeats the account number but ends in 6 where the account ends in X.
    // That lets a test tell which digit was written: the slip text and the CNAB 400 lines show 6,
    // the CNAB 240 lines X.
    c.DigitoCodigoCedente = QStringLiteral("6");
    c.ContaBancaria.CodigoAgencia = QStringLiteral("0057");
    c.ContaBancaria.DigitoAgencia = QStringLiteral("4");
    c.ContaBancaria.NumeroConta = QStringLiteral("12345");
    c.ContaBancaria.DigitoConta = QStringLiteral("X");
    c.ContaBancaria.Convenio = QStringLiteral("1234567");
    t.Carteira = QStringLiteral("17");
    // This layout joins the seven digits of the agreement to ten of the title's number: 1234567
    // and 1 make 12345670000000001, the 17 digits that both remittances carry.
    t.LayoutNN = TLayoutNN::lnC7_N10;
    t.NossoNumero = nossoNumero;
    t.SeuNumero = QStringLiteral("01/12");
    t.NumeroDocumento = QStringLiteral("12345");
    t.DataDocumento = QDate(2025, 12, 14);
    // The day after a Saturday is a Sunday, which makes the date of the fine in the CNAB 400 test
    // move on to Monday the 12th.
    t.DataVencimento = QDate(2026, 1, 10);
    t.ValorDocumento = dinheiro(u"159,90");
    t.ValorMoraJuros = dinheiro(u"0,50");
    t.DataMoraJuros = QDate(2026, 1, 11);
    return t;
}

// The second title of the files: a discharge of a receipt with everything set.
TRLBTitulo segundoTitulo()
{
    TRLBTitulo t = tituloBB(QStringLiteral("2"));
    // A write-off changes the command from 01 to 02 in both layouts, while the values set below
    // are still written out in full.
    t.TipoOcorrencia = TTipoOcorrencia::toRemessaBaixar;
    t.AceiteDocumento = TAceiteDocumento::adSim;
    t.EmissaoBoleto = TEmissaoBoleto::ebBancoEmite;
    t.EspecieDocumento = TEspecieDocumento::edRecibo;
    t.SeuNumero = QStringLiteral("02/12");
    t.NumeroDocumento = QStringLiteral("12346");
    // Five days after the due date, in step with DiaProtesto on the next line; both layouts write
    // the period as 05.
    t.DataProtesto = QDate(2026, 1, 15);
    t.DiaProtesto = 5;
    // Only the amount of the interest is cleared; its date from tituloBB stays. The CNAB 240 line
    // must then show zeros for that date too, which proves that the amount decides.
    t.ValorMoraJuros = Money();
    t.ValorDesconto = dinheiro(u"1,00");
    t.DataDesconto = QDate(2026, 1, 5);
    t.ValorIOF = dinheiro(u"0,12");
    t.ValorAbatimento = dinheiro(u"2,50");
    // These 3,50 have no column in the CNAB 240 lines. In CNAB 400 they add a record of their own,
    // type 5 with 99, between the title's detail and its complement.
    t.ValorOutrasDespesas = dinheiro(u"3,50");
    empresaEmSaoPaulo(t.Sacado);
    return t;
}

}  // namespace

// An empty class gives these tests their own suite name while keeping the setup of ComBancos.
class Banco001 : public ComBancos {};

TEST_F(Banco001, NomeDigitoECampoLivre)
{
    const TRLBanco001 b;
    EXPECT_EQ(b.GetNomeBanco(), QStringLiteral("BANCO DO BRASIL"));
    EXPECT_EQ(b.GetImagem(), 0);
    // The base class, with no bank behind it, answers with an empty text instead of a digit.
    EXPECT_EQ(TRLBanco().Digito(), QString());

    // The digit is 11 less the remainder of the weighted sum by 11. For 89 after the agreement
    // 1234567 the sum is 160 + 42 = 202, the remainder 4 and the digit 7. For 37 alone it is 14 +
    // 9 = 23, remainder 1, and since 11 - 1 would need two figures the digit is 0.
    const struct {
        const char *caso, *nossoNumero, *convenio;
        TLayoutNN layout;
        const char *digito;
    } digitos[] = {
        // 00000012345, weights 2 to 9 from the right: 11 - 6.
        {"lnN11", "12345", "1234567", TLayoutNN::lnN11, "5"},
        // Remainders 1 and 0 give 0, never "X".
        {"resto 1", "37", "", TLayoutNN::lnN11, "0"},
        {"resto 0", "28", "", TLayoutNN::lnN11, "0"},
        // The agreement as it stands before ten digits of the number.
        {"lnC7_N10", "89", "1234567", TLayoutNN::lnC7_N10, "7"},
        {"lnC7_N10 resto 0", "3", "1234567", TLayoutNN::lnC7_N10, "0"},
    };
    for (const auto &d : digitos) {
        TRLBTitulo t = tituloBB(QString::fromLatin1(d.nossoNumero));
        // With lnN11 the agreement must stay out of the sum: 12345 gives 50, remainder 6 and digit
        // 5 even though the row has an agreement.
        t.Cedente.ContaBancaria.Convenio = QString::fromLatin1(d.convenio);
        t.LayoutNN = d.layout;
        EXPECT_EQ(b.CalcularDigitoNossoNumero(t), QString::fromLatin1(d.digito)) << d.caso;
    }
    // A number wider than its ten positions is refused, naming the title, the field and the value.
    // Cutting it would give the slip the number of another title.
    EXPECT_EQ(mensagemDe([&] { b.CalcularDigitoNossoNumero(tituloBB(QStringLiteral("123456789012"))); }),
              QStringLiteral("O título de nosso número 123456789012 tem no campo \"nosso número\" o valor 123456789012, "
                             "que não cabe em 10 posições: o arquivo não foi gerado."));

    // The free field has 25 digits, and the length of the agreement picks how they are split.
    // Seven digits give 000000, 1234567, 0000000089 and carteira 17. Six give 123456, 00007,
    // agency 0057, account 00012345 and 18. Four leave seven digits for the number and none leaves
    // eleven, both followed by agency, account and carteira.
    const struct {
        const char *carteira, *convenio, *nossoNumero, *campo;
    } campos[] = {
        {"17", "1234567", "89", "0000001234567000000008917"},
        {"18", "123456", "7", "1234560000700570001234518"},
        {"16", "1234", "7", "1234000000700570001234516"},
        {"11", "", "5", "0000000000500570001234511"},
    };
    for (const auto &c : campos) {
        TRLBTitulo t = tituloBB(QString::fromLatin1(c.nossoNumero));
        t.Carteira = QString::fromLatin1(c.carteira);
        t.Cedente.ContaBancaria.Convenio = QString::fromLatin1(c.convenio);
        // The barcode takes more shapes than the remittance does: an agreement of six digits
        // passes here, yet RemessasRecusadas expects both file layouts to refuse it.
        EXPECT_EQ(b.GetCampoLivreCodigoBarra(t), QString::fromLatin1(c.campo)) << c.carteira;
    }
    // The two shapes that would not give 25 digits are refused, saying what the bank takes.
    const struct {
        const char *carteira, *convenio, *mensagem;
    } recusados[] = {
        {"11", "1234567", "O Banco do Brasil não tem código de barras para a carteira \"11\" com convênio de 7 dígitos: "
                          "a conta do boleto deve ter a carteira 17 com convênio de 7 dígitos."},
        {"17", "12345678", "O Banco do Brasil não tem código de barras para a carteira \"17\" com convênio de 8 dígitos: "
                           "a conta do boleto deve ter a carteira 17 com convênio de 7 dígitos."},
    };
    for (const auto &r : recusados) {
        TRLBTitulo t = tituloBB();
        t.Carteira = QString::fromLatin1(r.carteira);
        t.Cedente.ContaBancaria.Convenio = QString::fromLatin1(r.convenio);
        // The barcode is asked of the title and not of the bank object, so this also covers the
        // way from a title to the rules of its bank.
        EXPECT_EQ(mensagemDe([&] { t.CodigoBarra(); }), QString::fromUtf8(r.mensagem)) << r.carteira;
    }
}

// The rows hold the number, its check digit, the barcode and the typed line; the numbers are
// chosen so that the general digit, the fifth of the 44, runs from 1 to 9. With number 4 the other
// 43 digits weigh 461, remainder 10, digit 1. Number 1 takes off 3 x 4 and leaves 449, remainder
// 9, digit 2. Factor 1322 is 1000 plus the 322 days since 22/02/2025, when the count restarted.
TEST_F(Banco001, NoveTitulosComDigitoGeralDeUmANove)
{
    // Worked by hand: due 10/01/2026 (factor 1322), 159,90, agreement 1234567.
    confereBarras({
        {"4", "8", "00191132200000159900000001234567000000000417", "00190.00009 01234.567004 00000.004176 1 13220000015990"},
        {"1", "3", "00192132200000159900000001234567000000000117", "00190.00009 01234.567004 00000.001172 2 13220000015990"},
        {"9", "9", "00193132200000159900000001234567000000000917", "00190.00009 01234.567004 00000.009175 3 13220000015990"},
        {"6", "4", "00194132200000159900000001234567000000000617", "00190.00009 01234.567004 00000.006171 4 13220000015990"},
        {"3", "0", "00195132200000159900000001234567000000000317", "00190.00009 01234.567004 00000.003178 5 13220000015990"},
        {"17", "0", "00196132200000159900000001234567000000001717", "00190.00009 01234.567004 00000.017178 6 13220000015990"},
        {"8", "0", "00197132200000159900000001234567000000000817", "00190.00009 01234.567004 00000.008177 7 13220000015990"},
        {"5", "6", "00198132200000159900000001234567000000000517", "00190.00009 01234.567004 00000.005173 8 13220000015990"},
        {"2", "1", "00199132200000159900000001234567000000000217", "00190.00009 01234.567004 00000.002170 9 13220000015990"},
    }, [](const QString &n) { return tituloBB(n); });
}

TEST_F(Banco001, TextosDoBoleto)
{
    TRLBTitulo t = tituloBB(QStringLiteral("89"));
    // The number starts with a text of its own to show that FormatarBoleto replaces what the
    // caller passed in, not that it fills only empty strings.
    QString agencia, nn = QStringLiteral("antes"), carteira, especie;
    FormatarBoleto(t, agencia, nn, carteira, especie);
    // The account is widened to eleven digits, and the final 6 is the digit of the beneficiary's
    // code, not the X of the account.
    EXPECT_EQ(agencia, QStringLiteral("0057-4/00000012345-6"));
    EXPECT_EQ(nn, QStringLiteral("12345670000000089"));
    EXPECT_EQ(carteira, QStringLiteral("17"));
    EXPECT_EQ(especie, QStringLiteral("DM"));
    // With a blank agency digit the whole text changes shape: the digit drops out and both the
    // dash and the slash give way to dots.
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral(" ");
    FormatarBoleto(t, agencia, nn, carteira, especie);
    EXPECT_EQ(agencia, QStringLiteral("0057.00000012345.6"));

    // The digit 2 comes from the number alone: 9 x 2 + 8 x 3 = 42, remainder 9, 11 - 9 = 2. With
    // lnC4_N7 the agreement 1234 is printed in front but not weighed; weighing it would give 94
    // and the digit 5. The layout lnC7_N10 prints no digit at all.
    const struct {
        TLayoutNN layout;
        const char *convenio, *texto;
    } numeros[] = {
        {TLayoutNN::lnN11, "1234567", "00000000089.2"},
        {TLayoutNN::lnN16, "1234567", "como veio"},
        {TLayoutNN::lnN17, "1234567", "00000000000000089.2"},
        {TLayoutNN::lnC7_N10, "1234567", "12345670000000089"},
        {TLayoutNN::lnC4_N7, "1234", "12340000089.2"},
        {TLayoutNN::lnC6_N5, "123456", "12345600089.2"},
    };
    for (const auto &n : numeros) {
        t.LayoutNN = n.layout;
        t.Cedente.ContaBancaria.Convenio = QString::fromLatin1(n.convenio);
        // Set again on each pass because lnN16 leaves the text untouched. Without this the row
        // would be compared with the result of the row before it.
        nn = QStringLiteral("como veio");
        FormatarBoleto(t, agencia, nn, carteira, especie);
        EXPECT_EQ(nn, QString::fromLatin1(n.texto)) << int(n.layout);
    }
    // The first element is written as std::pair to fix the type of the list; the bare braces after
    // it could not be deduced on their own.
    for (const auto &[kind, sigla] : {std::pair{TEspecieDocumento::edRecibo, "RC"}, {TEspecieDocumento::edFatura, "FAT"},
                                      {TEspecieDocumento::edOutros, ""}, {TEspecieDocumento::edWarrant, ""}}) {
        t.EspecieDocumento = kind;
        // A kind without an abbreviation must empty the text. Starting from "x" tells that apart
        // from a text that was merely left alone.
        especie = QStringLiteral("x");
        FormatarBoleto(t, agencia, nn, carteira, especie);
        EXPECT_EQ(especie, QString::fromLatin1(sigla)) << int(kind);
    }
}

TEST_F(Banco001, RemessaCnab240DeDoisTitulosCampoACampo)
{
    // Two titles give eight lines: file header, batch header, segments P and Q for each title,
    // batch trailer and file trailer. The date 14/12/2026, the time 08:30:00 and the file number
    // 42 expected in the header are not set in this test, so linhasRemessa has to supply them.
    const QStringList l = linhasRemessa<TRLBanco001>(TLayoutArquivo::laCNAB240, {tituloBB(), segundoTitulo()});
    ASSERT_EQ(l.size(), 8);
    const QString cedente = a("VELKOR ASSISTENCIA FAMILIAR", 30);
    // Each entry is a first column, a width and the expected text. The entries run from 1 to 240
    // without a gap, so a field that slides by one column shows up in its neighbours as well.
    confereLinha(l[0],
                 {{1, 3, "001"}, {4, 4, "0000"}, {8, 1, "0"}, {9, 9, brancos(9)}, {18, 1, "2"}, {19, 14, "12345678000195"},
                  {33, 9, "001234567"}, {42, 4, "0014"}, {46, 2, "17"}, {48, 3, "019"}, {51, 2, brancos(2)},
                  {53, 5, "00057"}, {58, 1, "4"}, {59, 12, "000000012345"}, {71, 1, "X"}, {72, 1, " "}, {73, 30, cedente},
                  {103, 30, a("BANCO DO BRASIL", 30)}, {133, 10, brancos(10)}, {143, 1, "1"}, {144, 8, "14122026"},
                  {152, 6, "083000"}, {158, 6, "000042"}, {164, 3, "000"}, {167, 5, "00000"}, {172, 51, brancos(51)},
                  {223, 3, "CSP"}, {226, 3, "0  "}, {229, 12, brancos(12)}},
                 "cabeçalho do arquivo", 240);
    // The CNPJ takes fifteen digits here against fourteen in the file header, which puts the
    // agreement, 0014, 17 and 019 one column further to the right. An offset can't be copied from
    // one header to the other.
    confereLinha(l[1],
                 {{1, 3, "001"}, {4, 4, "0001"}, {8, 1, "1"}, {9, 1, "R"}, {10, 2, "01"}, {12, 2, brancos(2)},
                  {14, 3, "042"}, {17, 1, " "}, {18, 1, "2"}, {19, 15, "012345678000195"}, {34, 9, "001234567"},
                  {43, 4, "0014"}, {47, 2, "17"}, {49, 3, "019"}, {52, 5, "00057"}, {57, 1, "4"},
                  {58, 12, "000000012345"}, {70, 1, "X"}, {71, 1, " "}, {72, 30, cedente}, {102, 70, brancos(70)},
                  {172, 5, "00000"}, {177, 35, brancos(35)}, {212, 5, "00000"}, {217, 3, "000"}, {220, 3, brancos(3)},
                  {223, 8, "0       "}, {231, 10, brancos(10)}},
                 "cabeçalho do lote", 240);
    // Builds the expected segment P. The fixed columns 1 to 117 and 196 to 240 are written here,
    // and the caller passes in the middle, 118 to 195, with the interest, the discount, the IOF
    // and the rebate, the part where the two titles differ most.
    const auto p = [](const char *seq, const char *mov, const char *id, const char *emissao, const char *seu,
                      const char *especie, const char *aceite, std::vector<Campo> meio, const char *protesto,
                      const char *dias) {
        std::vector<Campo> c = {{1, 3, "001"}, {4, 4, "0001"}, {8, 1, "3"}, {9, 5, seq}, {14, 1, "P"}, {15, 1, " "},
                                {16, 2, mov}, {18, 5, "00057"}, {23, 1, "4"}, {24, 12, "000000012345"}, {36, 1, "X"},
                                {37, 1, " "}, {38, 17, id}, {55, 3, brancos(3)}, {58, 3, "111"}, {61, 2, emissao},
                                {63, 10, QStringLiteral("00000") + QString::fromLatin1(seu)}, {73, 5, "00000"},
                                {78, 8, "10012026"}, {86, 15, "000000000015990"}, {101, 5, "00000"}, {106, 1, " "},
                                {107, 2, especie}, {109, 1, aceite}, {110, 8, "14122025"}};
        c.insert(c.end(), meio.begin(), meio.end());
        // SeuNumero appears twice in the segment: in columns 63 to 72 behind five zeros, which
        // fits only because the test values have five characters, and again here in 25 columns.
        c.insert(c.end(), {{196, 25, a(seu, 25)}, {221, 1, protesto}, {222, 2, dias}, {224, 4, brancos(4)},
                           {228, 2, "09"}, {230, 11, brancos(11)}});
        return c;
    };
    // This title has interest and no discount: code 1 with the date and 50 cents, then code 0 with
    // zeros for the date and the amount. Without a protest date the instruction is 3 with 00 days.
    confereLinha(l[2],
                 p("00001", "01", "12345670000000001", "22", "01/12", "02", "N",
                   {{118, 1, "1"}, {119, 8, "11012026"}, {127, 15, "000000000000050"}, {142, 1, "0"},
                    {143, 8, "00000000"}, {151, 15, zeros(15)}, {166, 15, zeros(15)}, {181, 15, zeros(15)}},
                   "3", "00"),
                 "segmento P 1", 240);
    // The payer is a person, so the type is 1 and the CPF is filled with zeros to fifteen digits.
    // The number of the segment goes on from the P before it and does not start again for each
    // title.
    confereLinha(l[3],
                 {{1, 3, "001"}, {4, 4, "0001"}, {8, 1, "3"}, {9, 5, "00002"}, {14, 1, "Q"}, {15, 1, " "}, {16, 2, "01"},
                  {18, 1, "1"}, {19, 15, "000012345678909"}, {34, 40, a("JOAO DA SILVA", 40)},
                  {74, 40, a("RUA DAS ACACIAS 120 APTO 3", 40)}, {114, 15, a("CENTRO", 15)}, {129, 8, "69000000"},
                  {137, 15, a("MANAUS", 15)}, {152, 2, "AM"}, {154, 1, "0"}, {155, 15, zeros(15)}, {170, 71, brancos(71)}},
                 "segmento Q 1", 240);
    // The mirror of the first title: no interest, so zeros even for the date that is set in the
    // title, and a discount of 100 cents until 05/01/2026. The protest becomes 1 with 05 days.
    confereLinha(l[4],
                 p("00003", "02", "12345670000000002", "11", "02/12", "17", "A",
                   {{118, 1, "0"}, {119, 8, "00000000"}, {127, 15, zeros(15)}, {142, 1, "1"}, {143, 8, "05012026"},
                    {151, 15, "000000000000100"}, {166, 15, "000000000000012"}, {181, 15, "000000000000250"}},
                   "1", "05"),
                 "segmento P 2", 240);
    // A company has type 2. Its name is cut at 40 characters, and the district, which is empty, is
    // filled with blanks so that the postal code stays in column 129.
    confereLinha(l[5],
                 {{1, 3, "001"}, {4, 4, "0001"}, {8, 1, "3"}, {9, 5, "00004"}, {14, 1, "Q"}, {15, 1, " "}, {16, 2, "02"},
                  {18, 1, "2"}, {19, 15, "098765432000110"}, {34, 40, "FUNERARIA SAO JOSE DE RIBAMAR COMERCIO E"},
                  {74, 40, a("AV. PAULISTA 1000", 40)}, {114, 15, brancos(15)}, {129, 8, "01310100"},
                  {137, 15, a("SAO PAULO", 15)}, {152, 2, "SP"}, {154, 1, "0"}, {155, 15, zeros(15)}, {170, 71, brancos(71)}},
                 "segmento Q 2", 240);
    // The batch counts its own header and trailer with the segments: 1 + 4 + 1 = 6.
    confereLinha(l[6],
                 {{1, 3, "001"}, {4, 4, "0001"}, {8, 1, "5"}, {9, 9, brancos(9)}, {18, 6, "000006"}, {24, 23, zeros(23)},
                  {47, 23, brancos(23)}, {70, 23, zeros(23)}, {93, 148, brancos(148)}},
                 "trailer do lote", 240);
    // One batch and eight lines, the file's own header and trailer included.
    confereLinha(l[7],
                 {{1, 3, "001"}, {4, 4, "9999"}, {8, 1, "9"}, {9, 9, brancos(9)}, {18, 6, "000001"}, {24, 6, "000008"},
                  {30, 211, brancos(211)}},
                 "trailer do arquivo", 240);
}

TEST_F(Banco001, RemessaCnab240ContaLinhasESegmentos)
{
    // Each title adds two lines to the four fixed ones. With three titles the file has ten lines,
    // the batch trailer says 8 and the file trailer 10.
    for (int n = 1; n <= 4; ++n) {
        TRLBRemessa r;
        r.LayoutArquivo = TLayoutArquivo::laCNAB240;
        for (int i = 0; i < n; ++i) r.Titulos.Add(tituloBB(QString::number(i + 1)));
        QStringList l;
        ASSERT_TRUE(TRLBanco001().GerarRemessa(r, l));
        ASSERT_EQ(l.size(), 2 * n + 4);
        // Columns 9 to 14 hold the five-digit sequence and the letter of the segment, so odd
        // numbers belong to P and even ones to Q: 00001P, 00002Q, 00003P.
        for (int i = 0; i < 2 * n; ++i) EXPECT_EQ(l[i + 2].mid(8, 6), QStringLiteral("%1%2").arg(i + 1, 5, 10, QChar(u'0')).arg(QChar(i % 2 ? u'Q' : u'P')));
        EXPECT_EQ(l[2 * n + 2].mid(17, 6).toInt(), 2 * n + 2);
        EXPECT_EQ(l[2 * n + 3].mid(23, 6).toInt(), 2 * n + 4);
    }
}

TEST_F(Banco001, RemessasRecusadas)
{
    const QString debito = QStringLiteral("Ocorrência inválida em remessa - Nosso número: 1 / Seu número: 01/12");
    const auto carteira = [](const char *c, const char *conv) {
        return QStringLiteral("O Banco do Brasil é atendido somente na carteira 17 com convênio de 7 dígitos: o título de "
                              "nosso número 1 tem carteira \"%1\" e convênio \"%2\". Corrija a conta do boleto.")
            .arg(QString::fromLatin1(c), QString::fromLatin1(conv));
    };
    // Each case changes one thing in a good title and gives the message expected from each layout.
    // An empty text stands for the layout that takes the change: a debit in account stops only
    // CNAB 240, while a discount command or an invoice stops only CNAB 400.
    const struct {
        const char *nome;
        std::function<void(TRLBTitulo &)> muda;
        QString cnab240, cnab400;
    } casos[] = {
        {"débito em conta", [](TRLBTitulo &t) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaDebitarEmConta; }, debito,
         {}},
        {"conceder desconto", [](TRLBTitulo &t) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaConcederDesconto; }, {},
         QStringLiteral("Ocorrência inválida em remessa - Nosso número: 1 / Seu número: 01/12")},
        {"espécie sem código", [](TRLBTitulo &t) { t.EspecieDocumento = TEspecieDocumento::edFatura; }, {},
         QStringLiteral("Espécie de documento inválida em remessa - Nosso número: 1 / Seu número: 01/12")},
        {"carteira 18", [](TRLBTitulo &t) { t.Carteira = QStringLiteral("18"); }, carteira("18", "1234567"),
         carteira("18", "1234567")},
        {"convênio de 6", [](TRLBTitulo &t) { t.Cedente.ContaBancaria.Convenio = QStringLiteral("123456"); },
         carteira("17", "123456"), carteira("17", "123456")},
        {"outro banco", [](TRLBTitulo &t) { t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("237")); },
         QStringLiteral("O título (Nosso Número: 1) não pertence ao banco 001 (BANCO DO BRASIL)"),
         QStringLiteral("Titulo não pertence ao banco 001 - BANCO DO BRASIL")},
        {"nosso número longo", [](TRLBTitulo &t) { t.NossoNumero = QStringLiteral("12345678901"); },
         QStringLiteral("O título de nosso número 12345678901 tem no campo \"nosso número\" o valor 12345678901, que não "
                        "cabe em 10 posições: o arquivo não foi gerado."),
         QStringLiteral("O título de nosso número 12345678901 tem no campo \"nosso número\" o valor 12345678901, que não "
                        "cabe em 10 posições: o arquivo não foi gerado.")},
        {"protesto em 100 dias",
         [](TRLBTitulo &t) {
             // Only the date is moved, so the 100 in the message must come from the distance to
             // the due date. It needs three digits where both files have two.
             t.DataProtesto = t.DataVencimento.addDays(100);
         },
         QStringLiteral("O título de nosso número 1 tem no campo \"dias para protesto\" o valor 100, que não cabe em 2 "
                        "posições: o arquivo não foi gerado."),
         QStringLiteral("O título de nosso número 1 tem no campo \"dias para protesto\" o valor 100, que não cabe em 2 "
                        "posições: o arquivo não foi gerado.")},
    };
    for (const auto &c : casos) {
        TRLBTitulo t = tituloBB();
        c.muda(t);
        // Both layouts run on the same title because their checks and wording are not the same: a
        // title of bank 237 gets a different sentence from each.
        EXPECT_EQ(recusaRemessa<TRLBanco001>(TLayoutArquivo::laCNAB240, t), c.cnab240) << c.nome;
        EXPECT_EQ(recusaRemessa<TRLBanco001>(TLayoutArquivo::laCNAB400, t), c.cnab400) << c.nome;
    }

    // A refused second title leaves the lines as they were, and no file.
    TRLBRemessa r;
    r.LayoutArquivo = TLayoutArquivo::laCNAB240;
    r.Titulos.Add(tituloBB());
    TRLBTitulo ruim = tituloBB(QStringLiteral("2"));
    ruim.TipoOcorrencia = TTipoOcorrencia::toRemessaDebitarEmConta;
    r.Titulos.Add(ruim);
    QStringList antes{QStringLiteral("de antes")};
    // The first title is good, so by the time the second is refused there are lines that could
    // already have been handed over. The caller's list must still hold its old content, which
    // means the lines are delivered only when the whole remittance has passed.
    EXPECT_FALSE(mensagemDe([&] { TRLBanco001().GerarRemessa(r, antes); }).isEmpty());
    EXPECT_EQ(antes, QStringList{QStringLiteral("de antes")});
    QTemporaryDir pasta;
    r.NomeArquivo = pasta.filePath(QStringLiteral("261214.REM"));
    // The same refusal through the remittance itself, the way that writes to disk. A partial or
    // empty file left behind could be sent to the bank by mistake.
    EXPECT_FALSE(mensagemDe([&] { r.GerarRemessa(); }).isEmpty());
    EXPECT_FALSE(QFile::exists(r.NomeArquivo));
    r.LayoutArquivo = TLayoutArquivo::laOutro;
    // An unknown layout is answered with false and not with a message, unlike the refusals above,
    // so callers have to look at the result too.
    EXPECT_FALSE(TRLBanco001().GerarRemessa(r, antes));
    EXPECT_EQ(antes, QStringList{QStringLiteral("de antes")});
}

TEST_F(Banco001, RemessaCnab400DeDoisTitulosCampoACampo)
{
    // Seven lines: the header, a detail and a complement for the first title, a detail, a fine and
    // a complement for the second, and the trailer.
    const QStringList l = linhasRemessa<TRLBanco001>(TLayoutArquivo::laCNAB400, {tituloBB(), segundoTitulo()});
    ASSERT_EQ(l.size(), 7);
    // The CNAB 400 records take the beneficiary's code and its digit, 00012345 and 6, where the
    // CNAB 240 ones take the account with its X.
    confereLinha(l[0],
                 {{1, 11, "01REMESSA01"}, {12, 8, "COBRANCA"}, {20, 7, brancos(7)}, {27, 4, "0057"}, {31, 1, "4"},
                  {32, 8, "00012345"}, {40, 1, "6"}, {41, 6, "000000"}, {47, 30, a("VELKOR ASSISTENCIA FAMILIAR", 30)},
                  {77, 3, "001"}, {80, 15, "BANCO DO BRASIL"}, {95, 6, "141226"}, {101, 7, "0000042"},
                  {108, 22, brancos(22)}, {130, 7, "1234567"}, {137, 258, brancos(258)}, {395, 6, "000001"}},
                 "header");
    // Builds the expected detail. Columns 1 to 156 are common and take the few values passed in;
    // the caller lists 157 to 400, the line's sequence number included. Column 39 carries
    // NumeroDocumento, where CNAB 240 uses SeuNumero.
    const auto detalhe = [](const char *comando, const char *id, const char *documento, const char *especie,
                            const char *aceite, std::vector<Campo> resto) {
        std::vector<Campo> c = {{1, 1, "7"}, {2, 2, "02"}, {4, 14, "12345678000195"}, {18, 4, "0057"}, {22, 1, "4"},
                                {23, 8, "00012345"}, {31, 1, "6"}, {32, 7, "1234567"}, {39, 25, a(documento, 25)},
                                {64, 17, id}, {81, 4, "0000"}, {85, 4, brancos(4)}, {89, 3, brancos(3)},
                                {92, 3, "019"}, {95, 1, "0"}, {96, 6, "000000"}, {102, 5, brancos(5)},
                                {107, 2, "17"}, {109, 2, comando}, {111, 10, brancos(10)}, {121, 6, "100126"},
                                {127, 13, "0000000015990"}, {140, 3, "001"}, {143, 4, "0000"}, {147, 1, " "},
                                {148, 2, especie}, {150, 1, aceite}, {151, 6, "141225"}};
        c.insert(c.end(), resto.begin(), resto.end());
        return c;
    };
    // The kind that is 02 in CNAB 240 is 01 here, and the second title's 17 becomes 05: the two
    // layouts have separate code tables, so a kind must be mapped in each.
    confereLinha(l[1],
                 detalhe("01", "12345670000000001", "12345", "01", "N",
                         {{157, 2, "00"}, {159, 2, "00"}, {161, 13, "0000000000050"}, {174, 6, "000000"},
                          {180, 13, zeros(13)}, {193, 13, zeros(13)}, {206, 13, zeros(13)}, {219, 2, "01"},
                          {221, 14, "00012345678909"}, {235, 37, a("JOAO DA SILVA", 37)}, {272, 3, brancos(3)},
                          {275, 37, a("RUA DAS ACACIAS 120 APTO 3", 37)}, {312, 15, brancos(15)},
                          {327, 8, "69000000"}, {335, 15, a("MANAUS", 15)}, {350, 2, "AM"}, {352, 40, brancos(40)},
                          {392, 2, "00"}, {394, 1, " "}, {395, 6, "000002"}}),
                 "detalhe 1");
    confereLinha(l[2], {{1, 1, "5"}, {2, 2, "03"}, {4, 15, a("12345", 15)}, {19, 376, brancos(376)}, {395, 6, "000003"}},
                 "complemento 1");
    // The name has 37 columns here, three fewer than in CNAB 240, and is cut at COMERCI. The 05
    // days of protest are written twice, in columns 157 and 392.
    confereLinha(l[3],
                 detalhe("02", "12345670000000002", "12346", "05", "A",
                         {{157, 2, "05"}, {159, 2, "01"}, {161, 13, zeros(13)}, {174, 6, "050126"},
                          {180, 13, "0000000000100"}, {193, 13, "0000000000012"}, {206, 13, "0000000000250"},
                          {219, 2, "02"}, {221, 14, "98765432000110"},
                          {235, 37, "FUNERARIA SAO JOSE DE RIBAMAR COMERCI"}, {272, 3, brancos(3)},
                          {275, 37, a("AV. PAULISTA 1000", 37)}, {312, 15, brancos(15)}, {327, 8, "01310100"},
                          {335, 15, a("SAO PAULO", 15)}, {350, 2, "SP"}, {352, 40, brancos(40)}, {392, 2, "05"},
                          {394, 1, " "}, {395, 6, "000004"}}),
                 "detalhe 2");
    // Due on a Saturday: the fine from the Monday; the other charges in cents.
    confereLinha(l[4],
                 {{1, 1, "5"}, {2, 2, "99"}, {4, 1, "1"}, {5, 6, "120126"}, {11, 12, "000000000350"}, {23, 3, "090"},
                  {26, 369, brancos(369)}, {395, 6, "000005"}},
                 "multa 2");
    confereLinha(l[5], {{1, 1, "5"}, {2, 2, "03"}, {4, 15, a("12346", 15)}, {19, 376, brancos(376)}, {395, 6, "000006"}},
                 "complemento 2");
    confereLinha(l[6], {{1, 1, "9"}, {2, 393, brancos(393)}, {395, 6, "000007"}}, "trailer");
}

TEST_F(Banco001, RemessaCnab400ContaLinhasEDataDaMulta)
{
    for (int n = 1; n <= 3; ++n) {
        TRLBRemessa r;
        r.LayoutArquivo = TLayoutArquivo::laCNAB400;
        for (int i = 0; i < n; ++i) r.Titulos.Add(tituloBB(QString::number(i + 1)));
        QStringList l;
        ASSERT_TRUE(TRLBanco001().GerarRemessa(r, l));
        ASSERT_EQ(l.size(), 2 * n + 2);
        // The last six columns number the lines from 1, header and trailer included, with no gap
        // at the change from one title to the next.
        for (int i = 0; i < l.size(); ++i) EXPECT_EQ(l[i].right(6).toInt(), i + 1);
        // One more line for a title with other charges.
        TRLBTitulo multa = tituloBB();
        multa.ValorOutrasDespesas = dinheiro(u"0,01");
        r.Titulos.Add(multa);
        // The same list is passed again and must end up with 2n + 5 lines: for n = 1 that is 7,
        // not 4 + 7. The call replaces the content and does not append to it.
        ASSERT_TRUE(TRLBanco001().GerarRemessa(r, l));
        ASSERT_EQ(l.size(), 2 * n + 5);
        for (int i = 0; i < l.size(); ++i) EXPECT_EQ(l[i].right(6).toInt(), i + 1);
    }
    // The fine starts on the day after the due date, moved to Monday when that day falls on a
    // weekend: due on Friday the 9th, Saturday the 10th becomes Monday the 12th. The last row
    // crosses the year and keeps 01/01/2027, a Friday, although it is a holiday: only weekends are
    // skipped.
    const struct {
        QDate vencimento;
        const char *multa;
    } datas[] = {
        {QDate(2026, 1, 8), "090126"},   // Thursday: Friday
        {QDate(2026, 1, 9), "120126"},   // Friday: Monday
        {QDate(2026, 1, 10), "120126"},  // Saturday: Monday
        {QDate(2026, 1, 11), "120126"},  // Sunday: Monday
        {QDate(2026, 12, 31), "010127"},
    };
    for (const auto &d : datas) {
        TRLBTitulo t = tituloBB();
        t.DataVencimento = d.vencimento;
        t.ValorOutrasDespesas = dinheiro(u"12,34");
        const QStringList l = linhasRemessa<TRLBanco001>(TLayoutArquivo::laCNAB400, {t});
        ASSERT_EQ(l.size(), 5);
        // Columns 5 to 25 hold the date in six digits, the amount in twelve and the fixed 090, so
        // 12,34 reads as 000000001234.
        EXPECT_EQ(l[2].mid(4, 21), QString::fromLatin1(d.multa) + QStringLiteral("000000001234090")) << d.multa;
    }
}

class Retorno001 : public ComBancos {};

TEST_F(Retorno001, Cnab240LidoCampoACampo)
{
    TRLBRemessa r;
    // On failure the reader's own rejections are printed, which tell what is wrong with the stored
    // file without a debugger.
    ASSERT_TRUE(r.LerRetornoDados(fixtureBoleto("001_retorno240.ret"))) << rejeicoes(r).join(u'\n').toStdString();
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laCNAB240);
    EXPECT_EQ(r.DataArquivo.date(), QDate(2026, 12, 14));
    EXPECT_EQ(r.NumeroArquivo, 42);
    // The segment Y, the second lot's header and trailer and the blank last line are passed over.
    ASSERT_EQ(r.Titulos.Count(), 4);
    // The amount received includes the interest and is not reduced by the bank's fee: in the first
    // title 159,90 + 0,50 = 160,40, with 1,90 kept apart. Blanks in the rejection reason are kept
    // at the field's ten columns.
    const struct {
        const char *nossoNumero, *ocorrencia, *descricao;
        TTipoOcorrencia tipo;
        bool liquidado;
        const char *seuNumero;
        Money valor, despesa;
        const char *motivo;
        Money juros, desconto, abatimento, iof, recebido, outrasDespesas, outrosCreditos;
        QDate dataOcorrencia, credito;
    } esperados[] = {
        {"0000000001", "06", "06-Liquidação", TTipoOcorrencia::toRetornoLiquidado, true, "01/12", dinheiro(u"159,90"),
         dinheiro(u"1,90"), "          ", dinheiro(u"0,50"), Money(), Money(), Money(), dinheiro(u"160,40"), Money(),
         Money(), QDate(2026, 12, 11), QDate(2026, 12, 12)},
        // Dates of zeros are no dates.
        {"0000000002", "02", "02-Entrada Confirmada", TTipoOcorrencia::toRetornoRegistroConfirmado, false, "02/12",
         dinheiro(u"89,90"), Money(), "          ", Money(), Money(), Money(), Money(), Money(), Money(), Money(),
         QDate(), QDate()},
        {"0000000003", "03", "03-Entrada Rejeitada", TTipoOcorrencia::toRetornoRegistroRecusado, false, "03/12",
         dinheiro(u"89,90"), Money(), "63        ", Money(), dinheiro(u"1,00"), dinheiro(u"5,00"), dinheiro(u"0,12"),
         Money(), dinheiro(u"2,50"), dinheiro(u"3,00"), QDate(1970, 1, 1), QDate()},
        {"0000000004", "06", "06-Liquidação", TTipoOcorrencia::toRetornoLiquidado, true, "04/12", dinheiro(u"120,00"),
         dinheiro(u"2,50"), "          ", dinheiro(u"0,25"), Money(), Money(), Money(), dinheiro(u"120,25"), Money(),
         Money(), QDate(2069, 12, 31), QDate(2070, 1, 2)},
    };
    for (int i = 0; i < 4; ++i) {
        const auto &e = esperados[i];
        const TRLBTitulo &t = r.Titulos.Items(i);
        SCOPED_TRACE(e.nossoNumero);
        const TRLCedente &c = t.Cedente;
        EXPECT_EQ(c.TipoInscricao, TTipoInscricao::tiPessoaJuridica);
        EXPECT_EQ(c.NumeroCPFCGC, QStringLiteral("12345678000195"));
        // The agreement in nine digits, 0014, the carteira 17 and one more figure, in the same
        // order in which the remittance writes them. The agreement alone, 1234567, is checked
        // separately below.
        EXPECT_EQ(c.CodigoCedente, QStringLiteral("0012345670014170"));
        EXPECT_EQ(c.ContaBancaria.CodigoAgencia, QStringLiteral("00057"));
        EXPECT_EQ(c.ContaBancaria.DigitoAgencia, QStringLiteral("4"));
        EXPECT_EQ(c.ContaBancaria.NumeroConta, QStringLiteral("000000012345"));
        EXPECT_EQ(c.ContaBancaria.DigitoConta, QStringLiteral("X"));
        EXPECT_EQ(c.ContaBancaria.Convenio, QStringLiteral("1234567"));
        EXPECT_EQ(c.Nome, QStringLiteral("VELKOR ASSISTENCIA FAMILIAR"));
        EXPECT_EQ(c.ContaBancaria.Banco.Codigo(), QStringLiteral("001"));
        EXPECT_EQ(t.NossoNumero, QString::fromLatin1(e.nossoNumero));
        EXPECT_EQ(t.OcorrenciaOriginal, QString::fromLatin1(e.ocorrencia));
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(e.descricao));
        EXPECT_EQ(t.TipoOcorrencia, e.tipo);
        EXPECT_EQ(t.Liquidado, e.liquidado);
        EXPECT_EQ(t.SeuNumero, QString::fromLatin1(e.seuNumero));
        EXPECT_EQ(t.ValorDocumento, e.valor);
        EXPECT_EQ(t.ValorDespesaCobranca, e.despesa);
        EXPECT_EQ(t.MotivoRejeicaoComando, QString::fromLatin1(e.motivo));
        EXPECT_EQ(t.ValorMoraJuros, e.juros);
        EXPECT_EQ(t.ValorDesconto, e.desconto);
        EXPECT_EQ(t.ValorAbatimento, e.abatimento);
        EXPECT_EQ(t.ValorIOF, e.iof);
        EXPECT_EQ(t.ValorRecebido, e.recebido);
        EXPECT_EQ(t.ValorOutrasDespesas, e.outrasDespesas);
        EXPECT_EQ(t.ValorOutrosCreditos, e.outrosCreditos);
        EXPECT_EQ(t.DataOcorrencia, e.dataOcorrencia);
        EXPECT_EQ(t.DataCredito, e.credito);
    }
}

TEST_F(Retorno001, Cnab240CabecalhosECodigos)
{
    const TRLBanco001 b;
    const QStringList linhas = textoFixture("001_retorno240.ret");
    // Gives a copy of the good file with one text put in at a line and column counted from 1. The
    // original stays whole for the next case.
    const auto muda = [&](int linha, int posicao, const QString &texto) {
        return comTexto(linhas, linha, posicao, texto);
    };
    TRLBRemessa r;
    r.NomeArquivo = QStringLiteral("RET.RET");
    const struct {
        QStringList linhas;
        const char *mensagem;
    } casos[] = {
        {{}, "O retorno está vazio. Não há dados para processar"},
        {{linhas[0].left(239)}, "Tamanho de registro diferente de 240 bytes. Tamanho = 239 bytes"},
        {muda(1, 143, QStringLiteral("1")), "RET.RET não é um arquivo de retorno de cobrança com layout CNAB240"},
        {muda(1, 1, QStringLiteral("104")), "Este não é um retorno de cobrança do banco 001 - BANCO DO BRASIL"},
        {muda(1, 8, QStringLiteral("1")),
         "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"},
        {muda(2, 9, QStringLiteral("C01")), "Este não é um lote de retorno de cobrança"},
        {{linhas[0]}, "Este não é um lote de retorno de cobrança"},
    };
    // Calls the CNAB 240 reader directly, so a file that is empty or of the wrong width gets that
    // reader's own message; through LerRetorno the choice of layout comes first, as the CNAB 400
    // test shows.
    for (const auto &c : casos) EXPECT_EQ(mensagemDe([&] { b.LerRetornoCNAB240(r, c.linhas); }), QString::fromUtf8(c.mensagem));
    EXPECT_EQ(mensagemDe([&] { b.LerRetornoCNAB240(r, {linhas[0].left(239)}); }),
              QStringLiteral("Tamanho de registro diferente de 240 bytes. Tamanho = 239 bytes"));
    // A refused file must not leave its layout marked in the remittance, or it would look as if it
    // had been read.
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laOutro);

    // Movement codes: a text that begins with the code; 06 alone is paid.
    const struct {
        const char *codigo, *texto;
        TTipoOcorrencia tipo;
        bool liquidado;
    } codigos[] = {
        {"06", "06-Liquidação", TTipoOcorrencia::toRetornoLiquidado, true},
        {"17", "17-Liquidação após Baixa ou de Título não Registrado", TTipoOcorrencia::toRetornoLiquidado, false},
        {"09", "09-Baixa", TTipoOcorrencia::toRetornoBaixado, false},
        {"28", "28-Débito de Tarifas/Custas", TTipoOcorrencia::toRetornoDebitoTarifas, false},
        {"30", "30-Alteração de Dados Rejeitada", TTipoOcorrencia::toRetornoRegistroRecusado, false},
        {"45", "45-Alteração de Dados", TTipoOcorrencia::toRetornoDadosAlterados, false},
        {"99", "99-Outras ocorrências", TTipoOcorrencia::toRetornoOutrasOcorrencias, false},
        {"04", "04-Outras ocorrências", TTipoOcorrencia::toRetornoOutrasOcorrencias, false},
    };
    for (const auto &c : codigos) {
        ASSERT_TRUE(b.LerRetorno(r, muda(3, 16, QString::fromLatin1(c.codigo)))) << c.codigo;
        ASSERT_EQ(r.Titulos.Count(), 4) << c.codigo;
        const TRLBTitulo &t = r.Titulos.Items(0);
        EXPECT_EQ(t.OcorrenciaOriginal, QString::fromLatin1(c.codigo));
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(c.texto));
        EXPECT_EQ(t.TipoOcorrencia, c.tipo) << c.codigo;
        // Liquidado, not the type, says whether a title was paid: code 17 has the type
        // toRetornoLiquidado too but must stay unpaid. Code that settles titles by the type alone
        // would also take in those of 17.
        EXPECT_EQ(t.Liquidado, c.liquidado) << c.codigo;
    }
}

TEST_F(Retorno001, Cnab240DefeituosoDizCadaLinhaENaoDaTitulos)
{
    QList<QByteArray> l = linhasFixture("001_retorno240.ret");
    poe(l[3], 78, "00000000001X040");
    l[7].truncate(200);
    // After this removal the first batch has eight lines while its trailer still says nine, hence
    // the count message as well as the one about the lone segment T.
    l.removeAt(8);  // the U of the third title
    l.removeLast();
    TRLBRemessa r;
    EXPECT_FALSE(r.LerRetornoDados(juntaLinhas(l)));
    // One bad line discards the titles of the good lines too. Otherwise a return could be settled
    // in part, and a corrected file would then pay some titles twice.
    EXPECT_EQ(r.Titulos.Count(), 0);
    EXPECT_EQ(rejeicoes(r), (QStringList{QStringLiteral("Arquivo incompleto: falta o registro trailer"),
                                         QStringLiteral("Linha 4: valor pago (78-92) não numérico"),
                                         QStringLiteral("Linha 8: tamanho 200, esperado 240"),
                                         QStringLiteral("Linha 8: segmento T sem o segmento U logo depois dele"),
                                         QStringLiteral("Linha 9: o trailer do lote conta 9 registros, mas o lote tem 8")}));

    // Each row gives a line, a column, the text put there and the single message expected. The
    // dates cover a day that does not exist, 31/02, a letter among the digits, and a day 32.
    confereCamposRuins("001_retorno240.ret", {
        {3, 16, "0X", "Linha 3: código de movimento (16-17) não numérico"},
        {3, 82, "00000000001599A", "Linha 3: valor do título (82-96) não numérico"},
        {4, 138, "31022026", "Linha 4: data da ocorrência (138-145) inválida"},
        {4, 146, "1212202X", "Linha 4: data de crédito (146-153) inválida"},
        {2, 192, "32122026", "Linha 2: data do arquivo (192-199) inválida"},
        {15, 24, "000014", "Linha 15: o trailer do arquivo conta 14 registros, mas o arquivo tem 15"},
    });
    // A blank amount is zero, a blank or zero date none.
    TRLBRemessa b;
    ASSERT_TRUE(b.LerRetornoDados(fixtureAlterada("001_retorno240.ret", 4, 18, QByteArray(15, ' '))));
    EXPECT_EQ(b.Titulos.Items(0).ValorMoraJuros, Money());
    ASSERT_TRUE(b.LerRetornoDados(fixtureAlterada("001_retorno240.ret", 2, 192, "00000000")));
    EXPECT_FALSE(b.DataArquivo.isValid());
}

TEST_F(Retorno001, Cnab400LidoCampoACampo)
{
    TRLBRemessa r;
    ASSERT_TRUE(r.LerRetornoDados(fixtureBoleto("001_retorno400.ret"))) << rejeicoes(r).join(u'\n').toStdString();
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laCNAB400);
    EXPECT_EQ(r.DataArquivo.date(), QDate(2026, 12, 14));
    EXPECT_EQ(r.NumeroArquivo, 42);
    // Line 3 begins with "1": passed over unread, letters and all.
    ASSERT_EQ(r.Titulos.Count(), 4);
    // Years have two digits in this layout and turn at 70: the dates expected here run up to
    // 31/12/2069 and begin again at 01/01/1970. Each occurrence has its own text, and the unknown
    // 04 has an empty one, where CNAB 240 says "04-Outras ocorrências".
    const struct {
        TTipoInscricao tipo;
        const char *nossoNumero, *motivo, *descricaoMotivo, *ocorrencia, *descricao;
        TTipoOcorrencia tipoOcorrencia;
        bool liquidado;
        QDate data;
        const char *documento;
        Money valor, despesa, iof, abatimento, desconto, recebido, juros, creditos;
        const char *sacado;
    } esperados[] = {
        {TTipoInscricao::tiPessoaJuridica, "0000000001", "  ", "", "06", "06-Liquidação Normal",
         TTipoOcorrencia::toRetornoLiquidado, true, QDate(2026, 12, 11), "0000012345", dinheiro(u"159,90"),
         dinheiro(u"1,90"), Money(), Money(), Money(), dinheiro(u"160,40"), dinheiro(u"0,50"), Money(), "MARIA DA SILVA"},
        {TTipoInscricao::tiPessoaFisica, "0000000002", "00", "", "02", "02-Confirmação de Entrada de Título",
         TTipoOcorrencia::toRetornoRegistroConfirmado, false, QDate(2069, 12, 31), "0000012346", dinheiro(u"89,90"),
         Money(), Money(), Money(), Money(), Money(), Money(), Money(), "JOSE DE SOUZA"},
        {TTipoInscricao::tiPessoaJuridica, "0000000003", "63", "63-DV do nosso número inválido", "03",
         "03-Comando recusado", TTipoOcorrencia::toRetornoComandoRecusado, false, QDate(1970, 1, 1), "0000012347",
         dinheiro(u"89,90"), Money(), dinheiro(u"0,12"), dinheiro(u"5,00"), dinheiro(u"1,00"), Money(), Money(),
         dinheiro(u"3,00"), "ANA PEREIRA"},
        {TTipoInscricao::tiPessoaJuridica, "0000000005", "  ", "", "04", "", TTipoOcorrencia::toRetornoOutrasOcorrencias,
         false, QDate(1970, 1, 2), "0000012349", dinheiro(u"120,00"), Money(), Money(), Money(), Money(), Money(),
         Money(), Money(), "LUCIA MENDES"},
    };
    for (int i = 0; i < 4; ++i) {
        const auto &e = esperados[i];
        const TRLBTitulo &t = r.Titulos.Items(i);
        SCOPED_TRACE(e.nossoNumero);
        const TRLCedente &c = t.Cedente;
        EXPECT_EQ(c.Nome, QStringLiteral("VELKOR ASSISTENCIA FAMILIAR"));
        // Read from each record and not taken once from the header: the second title says a person
        // while the others say a company, all with the same fourteen-digit number.
        EXPECT_EQ(c.TipoInscricao, e.tipo);
        EXPECT_EQ(c.NumeroCPFCGC, QStringLiteral("12345678000195"));
        EXPECT_EQ(c.ContaBancaria.Banco.Codigo(), QStringLiteral("001"));
        EXPECT_EQ(c.ContaBancaria.CodigoAgencia, QStringLiteral("0057"));
        EXPECT_EQ(c.ContaBancaria.DigitoAgencia, QStringLiteral("4"));
        EXPECT_EQ(c.ContaBancaria.NumeroConta, QStringLiteral("00012345"));
        EXPECT_EQ(c.ContaBancaria.DigitoConta, QStringLiteral("X"));
        EXPECT_EQ(c.ContaBancaria.Convenio, QStringLiteral("1234567"));
        EXPECT_EQ(t.NossoNumero, QString::fromLatin1(e.nossoNumero));
        EXPECT_EQ(t.MotivoRejeicaoComando, QString::fromLatin1(e.motivo));
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QString::fromUtf8(e.descricaoMotivo));
        EXPECT_EQ(t.Carteira, QStringLiteral("17"));
        EXPECT_EQ(t.OcorrenciaOriginal, QString::fromLatin1(e.ocorrencia));
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(e.descricao));
        EXPECT_EQ(t.TipoOcorrencia, e.tipoOcorrencia);
        EXPECT_EQ(t.Liquidado, e.liquidado);
        EXPECT_EQ(t.DataOcorrencia, e.data);
        // The layout gives one document number, and it fills both SeuNumero and NumeroDocumento,
        // so code that looks in either finds it.
        EXPECT_EQ(t.SeuNumero, QString::fromLatin1(e.documento));
        EXPECT_EQ(t.NumeroDocumento, QString::fromLatin1(e.documento));
        EXPECT_EQ(t.ValorDocumento, e.valor);
        EXPECT_EQ(t.ValorDespesaCobranca, e.despesa);
        EXPECT_EQ(t.ValorIOF, e.iof);
        EXPECT_EQ(t.ValorAbatimento, e.abatimento);
        EXPECT_EQ(t.ValorDesconto, e.desconto);
        EXPECT_EQ(t.ValorRecebido, e.recebido);
        EXPECT_EQ(t.ValorMoraJuros, e.juros);
        EXPECT_EQ(t.ValorOutrosCreditos, e.creditos);
        EXPECT_EQ(t.Sacado.Nome, a(e.sacado, 30));
    }
}

TEST_F(Retorno001, Cnab400CabecalhoLayoutELinhasRuins)
{
    const TRLBanco001 b;
    TRLBRemessa r;
    r.NomeArquivo = QStringLiteral("RET.RET");
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, {}); }), QStringLiteral("O retorno está vazio. Não há dados para processar"));
    // LerRetorno picks the layout by the width of the lines, and 399 fits neither. The next check
    // calls the CNAB 400 reader itself, which names the width it wanted.
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, {QString(399, u' '), QString(399, u' ')}); }),
              QStringLiteral("Tamanho de registro inválido: 399"));
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laOutro);
    EXPECT_EQ(mensagemDe([&] { b.LerRetornoCNAB400(r, {QString(399, u' ')}); }),
              QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = 399 bytes"));
    const QStringList linhas = textoFixture("001_retorno400.ret");
    QStringList outro = linhas;
    // Offset 76 is column 77, where the header holds the code of the bank. A file of bank 237 is
    // refused before any of its titles is read.
    outro[0].replace(76, 3, QStringLiteral("237"));
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, outro); }),
              QStringLiteral("Este não é um retorno de cobrança do banco 001 - BANCO DO BRASIL"));
    QStringList remessa = linhas;
    // A remittance has the same width and bank as a return, so only its opening words tell them
    // apart. This keeps the company's own file from being read as payments.
    remessa[0].replace(0, 9, QStringLiteral("01REMESSA"));
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, remessa); }),
              QStringLiteral("RET.RET não é um arquivo de retorno de cobrança com layout CNAB400"));

    QList<QByteArray> l = linhasFixture("001_retorno400.ret");
    poe(l[1], 254, "000000001X040");
    // Cutting this line to 240 must not make it pass for CNAB 240: the file keeps its layout and
    // the line is reported for its length alone.
    l[3].truncate(240);
    l.removeLast();
    TRLBRemessa ruim;
    EXPECT_FALSE(ruim.LerRetornoDados(juntaLinhas(l)));
    EXPECT_EQ(ruim.Titulos.Count(), 0);
    EXPECT_EQ(rejeicoes(ruim), (QStringList{QStringLiteral("Arquivo incompleto: falta o registro trailer"),
                                            QStringLiteral("Linha 2: valor pago (254-266) não numérico"),
                                            QStringLiteral("Linha 4: tamanho 240, esperado 400")}));
    confereCamposRuins("001_retorno400.ret", {
        {2, 109, "0X", "Linha 2: código de ocorrência (109-110) não numérico"},
        {2, 81, "6X", "Linha 2: código de rejeição (81-82) não numérico"},
        {4, 111, "310299", "Linha 4: data da ocorrência (111-116) inválida"},
        {5, 153, "            A", "Linha 5: valor do título (153-165) não numérico"},
        {1, 95, "300226", "Linha 1: data do arquivo (95-100) inválida"},
    });
    // Zeros for the date of an occurrence: no date, no error.
    TRLBRemessa zeros;
    ASSERT_TRUE(zeros.LerRetornoDados(fixtureAlterada("001_retorno400.ret", 2, 111, "000000")));
    EXPECT_EQ(zeros.Titulos.Items(0).DataOcorrencia, QDate());
}

TEST_F(Retorno001, TextosDeOcorrenciaERejeicao)
{
    // The two blanks, an unknown code and one with a letter give an empty text, not an error,
    // because the function is called with whatever the file holds.
    confereTextos({{"  ", ""},
                   {"06", "06-Liquidação Normal"},
                   {"04", ""},
                   {"05", "05-Liquidado sem registro"},
                   {"98", "98-Débito de Custas Antecipadas"},
                   {"X1", ""}},
                  TRLBanco001::VerificaOcorrenciaOriginal);
    // The rows stand on both sides of each gap in the table: 66 has a text and 67 none, 84 has one
    // and 85 none. The code 00 means that nothing was rejected and gives an empty text.
    confereTextos({
        {"  ", ""},
        {"00", ""},
        {"01", "01-Identificação inválida"},
        {"22", "22-Quantidade de valor variável inválida"},
        {"45", "45-Carteira"},
        {"65", "65-Título com ordem de não protestar-não pode ser encaminhado a cartorio"},
        {"66", "66-Título/carne rejeitado"},
        {"67", ""},
        {"80", "80-Nosso número inválido"},
        {"84", "84-Título não localizado na existencia"},
        {"85", ""},
        {"99", "99-Outros motivos"},
    }, TRLBanco001::VerificaMotivoRejeicaoComando);
    EXPECT_EQ(textosComCodigo(TRLBanco001::VerificaMotivoRejeicaoComando), 72);  // 01 to 66, 80 to 84 and 99
}

// From the account editor to the bank's returns: a Banco do Brasil account of
// carteira 17 and a seven-digit agreement numbers its first slip 1, the slip
// scans, both remittances carry it, and each return pays it once.
class BancoDoBrasilDePontaAPonta : public ComModulosBanco<ComBanco> {};

TEST_F(BancoDoBrasilDePontaAPonta, TituloNumeradoEnviadoEPagoNosDoisLayouts)
{
    TInfoCta info;
    QString numero;
    // A fatal check inside a helper only leaves the helper. This wrapper stops the test too, so
    // that it does not go on with an account that was never created.
    ASSERT_NO_FATAL_FAILURE(
        ContaNovaDoEditor(dm(), {"BANCO DO BRASIL", 1, "0057-4", "12345-X", "17", "1234567", ContaCnab240}, info, numero));
    EXPECT_EQ(info.cta_banco, QStringLiteral("001"));

    // The title as the slip screens fill it from the account entry.
    TRLBTitulo t = tituloBB(numero);
    EXPECT_EQ(t.NossoNumero, QStringLiteral("1"));
    // A wrong layout is set on purpose. PreencheCedenteConta has to put in the one that goes with
    // an agreement of seven digits, or the digit and the barcode below would be those of another
    // number.
    t.LayoutNN = TLayoutNN::lnN11;
    PreencheCedenteConta(t, info);
    EXPECT_EQ(t.LayoutNN, TLayoutNN::lnC7_N10);
    EXPECT_EQ(t.Cedente.ContaBancaria.Convenio, QStringLiteral("1234567"));
    // The agreement weighs 160 and the number 1 adds 2: 162 leaves a remainder of 8, and 11 - 8 =
    // 3.
    EXPECT_EQ(t.DigitoNossoNumero(), QStringLiteral("3"));
    EXPECT_EQ(t.CodigoBarra().LinhaDigitavel(), QStringLiteral("00190.00009 01234.567004 00000.001172 2 13220000015990"));
    QString agencia, nn, carteira, especie;
    FormatarBoleto(t, agencia, nn, carteira, especie);
    EXPECT_EQ(nn, QStringLiteral("12345670000000001"));

    QTemporaryDir pasta;
    // The last value is the offset of the 17-digit number in the line that carries it: 37 for
    // column 38 of segment P, 63 for column 64 of the CNAB 400 detail.
    for (const auto &[layout, nome, retornoFixture, inicio] :
         {std::tuple{TLayoutArquivo::laCNAB240, "261214.REM", "001_retorno240.ret", 37},
          std::tuple{TLayoutArquivo::laCNAB400, "261214-2.REM", "001_retorno400.ret", 63}}) {
        TRLBRemessa remessa;
        QList<QByteArray> enviadas;
        ASSERT_NO_FATAL_FAILURE(
            gravaRemessaDoTitulo(remessa, t, layout, pasta.filePath(QString::fromLatin1(nome)), enviadas));
        ASSERT_GE(enviadas.size(), 4);
        EXPECT_EQ(enviadas[layout == TLayoutArquivo::laCNAB240 ? 2 : 1].mid(inicio, 17), QByteArray("12345670000000001"));

        TRLBRemessa retorno;
        ASSERT_TRUE(retorno.LerRetornoDados(fixtureBoleto(retornoFixture))) << retornoFixture;
        int pagos = 0;
        for (int i = 0; i < retorno.Titulos.Count(); ++i) {
            const TRLBTitulo &x = retorno.Titulos.Items(i);
            // The import looks the slip up by its number as a whole number.
            if (x.NossoNumero.toLongLong() != t.NossoNumero.toLongLong()) continue;
            // Runs only for the title that matches; the return has 0000000001 where the slip has
            // 1, so comparing the texts would never find it.
            EXPECT_TRUE(x.Liquidado);
            EXPECT_TRUE(x.DescricaoOcorrenciaOriginal.startsWith(QStringLiteral("06")));
            EXPECT_EQ(x.ValorDocumento, t.ValorDocumento);
            EXPECT_EQ(x.ValorRecebido, dinheiro(u"160,40"));
            EXPECT_EQ(x.DataOcorrencia, QDate(2026, 12, 11));
            ++pagos;
        }
        // Counting the matches also catches the case in which none is found, when the checks
        // inside the loop would not run at all.
        EXPECT_EQ(pagos, 1) << retornoFixture;
    }
}

// Through the return import: slip account 4 of bank 001 owes titles 1 and 4;
// its CNAB 240 return settles both once, and the CNAB 400 return that reports
// title 1 paid again settles nothing more.
class ImportacaoRetorno001 : public ImportacaoDoBanco {};

TEST_F(ImportacaoRetorno001, CadaPagoBaixaUmaVezNosDoisLayouts)
{
    // The last two tests of the chain use the same agency, account, carteira and agreement, which
    // have to agree with those in the stored returns.
    contaBoleto4("BB", 1, "0057-4", "12345-X", "17", "1234567", 0);
    // The numbers and amounts match the two paid titles of the CNAB 240 file. Titles 2 and 3 of
    // that file are not created, since they are reported there as registered and as rejected.
    teste::TituloRetorno(dm(), 800, 600, "1", 159.90, 4);
    teste::TituloRetorno(dm(), 801, 601, "4", 120.00, 4);

    const retorno::LeituraRetorno r240 = leConta4("001_retorno240.ret");
    EXPECT_EQ(r240.pagos, 2);
    // The total is what was received, interest included: 160,40 + 120,25 = 280,65. The face values
    // would give 279,90.
    EXPECT_EQ(r240.totalPago, dinheiro(u"280,65"));
    ASSERT_TRUE(retorno::ImportaRetorno(dm(), r240).ok());
    EXPECT_EQ(quantos("select count(*) from baixa where rpg_codigo in (800, 801)"), 2);

    // Has to be read after the import above: the file reports title 1 as paid, and only the
    // settlement already in the database brings the count down to 0.
    const retorno::LeituraRetorno r400 = leConta4("001_retorno400.ret");
    EXPECT_EQ(r400.pagos, 0);
    // Counts the whole table without a filter, so a settlement written for some other title would
    // show up here as well.
    EXPECT_EQ(quantos("select count(*) from baixa"), 2);
}
