/*
 * Exercises TRLBanco756 from check digits to the settling of paid titles. Titles built by
 * titulo756 and segundo756 go through the digit, the free field, the barcode, the slip texts and
 * the CNAB 240 and CNAB 400 remittances, whose lines are compared column by column. The way back
 * starts from one return fixture per layout, read intact, with single fields altered or with lines
 * removed. The last tests join both directions: an account made in the editor numbers and sends a
 * title, and an import into the database settles it once. The remittance lines are spelled out
 * from titulo756's values, so changing a value there means changing them too.
 */
#include "bancoteste.h"
#include "bankslips/banks/banco756.h"
#include "bankslips/calculos.h"
#include "bankslips/codigobarra.h"
#include "bankslips/contaboleto.h"
#include "bankslips/remessa.h"
#include "bancosteste.h"
#include "titulosteste.h"
#include "contaeditor.h"
#include "finance/contas.h"
#include "importacaobanco.h"
#include "modulosteste.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using namespace velkor;
using namespace velkor::teste;

namespace {

// Agency 0001, beneficiary 12345-6, agreement 123456-7 on carteira 01: a
// company's slip to a person in Manaus, due on Saturday 10/01/2026.
TRLBTitulo titulo756(const QString &nossoNumero = QStringLiteral("1"))
{
    // What is not set below, such as the payer, the acceptance and the kind of document, comes
    // from tituloEmpresaAPessoa. The expected lines count on it: JOAO DA SILVA, acceptance "N" and
    // kind "DM" are set nowhere in this function.
    TRLBTitulo t = tituloEmpresaAPessoa(QStringLiteral("756"));
    TRLCedente &c = t.Cedente;
    c.NumeroCPFCGC = QStringLiteral("12345678000195");
    c.CodigoCedente = QStringLiteral("12345");
    // The beneficiary's digit is part of the base of the nosso número's digit and of the barcode:
    // 12345 and 6 go in as 0123456 in the free field. A different value here changes every digit
    // worked out by hand in the tests.
    c.DigitoCodigoCedente = QStringLiteral("6");
    c.ContaBancaria.CodigoAgencia = QStringLiteral("0001");
    c.ContaBancaria.DigitoAgencia = QStringLiteral("9");
    c.ContaBancaria.NumeroConta = QStringLiteral("12345");
    c.ContaBancaria.DigitoConta = QStringLiteral("6");
    // The hyphen matters: what stands before it is written as the number and what follows it as
    // the digit, so this value becomes 000000123456 and 7 in the CNAB 240 records.
    c.ContaBancaria.Convenio = QStringLiteral("123456-7");
    t.Carteira = QStringLiteral("01");
    t.NossoNumero = nossoNumero;
    t.SeuNumero = QStringLiteral("01/12");
    t.NumeroDocumento = QStringLiteral("12345");
    t.DataDocumento = QDate(2025, 12, 14);
    t.DataProcessamento = QDate(2025, 12, 14);
    t.DataVencimento = QDate(2026, 1, 10);
    t.ValorDocumento = dinheiro(u"159,90");
    return t;
}

// The second title of the files: a discharge of a receipt with everything set.
TRLBTitulo segundo756()
{
    // The check digit of number 2 is 5: agency and beneficiary weigh 88, the final 2 weighs 3 and
    // adds 6, 94 leaves remainder 6 when divided by 11, and 11 - 6 = 5. Both remittance tests
    // expect that 5 beside the number.
    TRLBTitulo t = titulo756(QStringLiteral("2"));
    t.TipoOcorrencia = TTipoOcorrencia::toRemessaBaixar;
    t.AceiteDocumento = TAceiteDocumento::adSim;
    t.EmissaoBoleto = TEmissaoBoleto::ebBancoEmite;
    t.EspecieDocumento = TEspecieDocumento::edRecibo;
    t.SeuNumero = QStringLiteral("02/12");
    t.NumeroDocumento = QStringLiteral("12346");
    // The four amounts all differ, so one written in another's columns shows up. In CNAB 240 the
    // discount, the IOF and the abatement end segment P's block of amounts, while the 3,50 of
    // other expenses travels in segment R.
    t.ValorDesconto = dinheiro(u"1,00");
    t.DataDesconto = QDate(2026, 1, 5);
    t.ValorIOF = dinheiro(u"0,12");
    t.ValorAbatimento = dinheiro(u"2,50");
    t.ValorOutrasDespesas = dinheiro(u"3,50");
    empresaEmSaoPaulo(t.Sacado);
    return t;
}

// The whole text is compared, including "nosso número 1", so a test that expects this message must
// leave the title with its default number.
const QString kCarteira23709 = QStringLiteral(
    "A carteira \"237-09\" do título de nosso número 1 não é aceita: o número dela levaria o ano em que o boleto foi "
    "feito, e um boleto feito em dezembro não seria reconhecido no retorno de janeiro. Escolha a carteira 01 no "
    "cadastro da conta.");
}  // namespace

class Banco756 : public ComBancos {};

TEST_F(Banco756, ConvenioAntesEDepoisDoHifen)
{
    // Without a hyphen the whole text is the number and the digit is "0", even for an empty text.
    // With several, the first one splits the text and the others vanish from the second part:
    // "12-3-4" gives "12" and "34".
    const struct {
        const char *texto, *antes, *depois;
    } casos[] = {{"123456-7", "123456", "7"}, {"123456", "123456", "0"}, {"", "", "0"}, {"12-3-4", "12", "34"},
                 {"-5", "", "5"}};
    for (const auto &c : casos) {
        EXPECT_EQ(TRLBanco756::TextoAntesHifen(QString::fromLatin1(c.texto)), QString::fromLatin1(c.antes)) << c.texto;
        EXPECT_EQ(TRLBanco756::TextoAposHifen(QString::fromLatin1(c.texto)), QString::fromLatin1(c.depois)) << c.texto;
    }
}

TEST_F(Banco756, NomeDigitoECampoLivre)
{
    const TRLBanco756 b;
    EXPECT_EQ(b.GetNomeBanco(), QStringLiteral("BANCOOB"));
    EXPECT_EQ(b.GetImagem(), 18);

    // The base has 21 digits: four of agency, ten of beneficiary with its digit, seven of the
    // number. The weights 3, 1, 9, 7 repeat from the left, so 0001 and 0000123456 always add 88
    // here and only the number changes the sum.
    const struct {
        const char *agencia, *cedente, *digitoCedente, *nossoNumero, *digito;
    } digitos[] = {
        // 000100001234560000001 weighted 3197...: 91, remainder 3, 11 - 3.
        {"0001", "12345", "6", "1", "8"},
        // Five digits of agency: the leading zero is no digit of the base.
        {"00001", "12345", "6", "1", "8"},
        // 000100001234560000003: 97, remainder 9, 11 - 9.
        {"0001", "12345", "6", "3", "2"},
        // 000100001234560000004: 100, remainder 1, 11 - 1 = 10 gives 0.
        {"0001", "12345", "6", "4", "0"},
    };
    for (const auto &d : digitos) {
        // A fresh title for each row, so that an agency or beneficiary set for one case cannot
        // reach the next.
        TRLBTitulo t = titulo756(QString::fromLatin1(d.nossoNumero));
        t.Cedente.ContaBancaria.CodigoAgencia = QString::fromLatin1(d.agencia);
        t.Cedente.CodigoCedente = QString::fromLatin1(d.cedente);
        t.Cedente.DigitoCodigoCedente = QString::fromLatin1(d.digitoCedente);
        EXPECT_EQ(b.CalcularDigitoNossoNumero(t), QString::fromLatin1(d.digito)) << d.nossoNumero;
    }
    // The number is never cut: eight digits do not fit the seven of the base.
    EXPECT_EQ(mensagemDe([&] { b.CalcularDigitoNossoNumero(titulo756(QStringLiteral("12345678"))); }),
              QStringLiteral("O título de nosso número 12345678 tem no campo \"nosso número\" o valor 12345678, que não "
                             "cabe em 7 posições: o arquivo não foi gerado."));

    // Carteira 01 read as a number, agency, "01", beneficiary and digit,
    // number, its digit and "001".
    EXPECT_EQ(b.GetCampoLivreCodigoBarra(titulo756()), QStringLiteral("1" "0001" "01" "0123456" "0000001" "8" "001"));
    TRLBTitulo t = titulo756();
    // Only the first character is compared, as the carteira takes one position at the head of the
    // free field: "01" is written as 1 and "3" as 3.
    t.Carteira = QStringLiteral("3");
    EXPECT_EQ(b.GetCampoLivreCodigoBarra(t).left(1), QStringLiteral("3"));
    // The carteira is read as a number before it is written, so letters must end in a message that
    // names the value and not in a barcode with a zero in that place.
    t.Carteira = QStringLiteral("AB");
    EXPECT_EQ(mensagemDe([&] { b.GetCampoLivreCodigoBarra(t); }),
              QStringLiteral("A carteira \"AB\" do título de nosso número 1 não é um número: o código de barras não foi "
                             "gerado."));
}

// Each row holds the number, its digit, the 44 digits of the barcode and the typed line. The rows
// are ordered by the general digit, the fifth of the barcode, so that each value from 1 to 9
// appears once. For number 5 the code is 756, 9, the general digit 1, factor 1322, 0000015990 and
// the free field 1 0001 01 0123456 0000005 7 001. The factor counts from 1000 on 22/02/2025, and
// 10/01/2026 is 322 days later.
TEST_F(Banco756, NoveTitulosComDigitoGeralDeUmANove)
{
    // Worked by hand: due 10/01/2026 (factor 1322), 159,90, carteira 01,
    // agency 0001, beneficiary 12345-6.
    confereBarras(
        {
            {"5", "7", "75691132200000159901000101012345600000057001", "75691.00014 01012.345607 00000.570010 1 13220000015990"},
            {"12", "9", "75692132200000159901000101012345600000129001", "75691.00014 01012.345607 00001.290014 2 13220000015990"},
            {"17", "5", "75693132200000159901000101012345600000175001", "75691.00014 01012.345607 00001.750017 3 13220000015990"},
            {"9", "6", "75694132200000159901000101012345600000096001", "75691.00014 01012.345607 00000.960013 4 13220000015990"},
            {"3", "2", "75695132200000159901000101012345600000032001", "75691.00014 01012.345607 00000.320010 5 13220000015990"},
            {"8", "9", "75696132200000159901000101012345600000089001", "75691.00014 01012.345607 00000.890012 6 13220000015990"},
            {"2", "5", "75697132200000159901000101012345600000025001", "75691.00014 01012.345607 00000.250019 7 13220000015990"},
            {"7", "1", "75698132200000159901000101012345600000071001", "75691.00014 01012.345607 00000.710012 8 13220000015990"},
            {"1", "8", "75699132200000159901000101012345600000018001", "75691.00014 01012.345607 00000.180018 9 13220000015990"},
        },
        [](const QString &n) { return titulo756(n); });
}

TEST_F(Banco756, TextosDoBoletoELocalDePagamento)
{
    TRLBTitulo t = titulo756(QStringLiteral("89"));
    // This text differs on purpose from the one expected below: the bank's own wording must
    // replace whatever the title carries.
    t.LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    QString agencia, nn, carteira, especie;
    FormatarBoleto(t, agencia, nn, carteira, especie);
    // The beneficiary is padded on the left to seven characters with blanks, not zeros, hence the
    // two spaces before 12345.
    EXPECT_EQ(agencia, QStringLiteral("0001/  12345-6"));
    // The slip shows the number with seven digits, the same width it has in the base of the check
    // digit, followed by a hyphen and that digit.
    EXPECT_EQ(nn, QStringLiteral("0000089-") + t.DigitoNossoNumero());
    EXPECT_EQ(carteira, QStringLiteral("01"));
    EXPECT_EQ(especie, QStringLiteral("DM"));
    EXPECT_EQ(LocalPagamentoBoleto(t), QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ A DATA DE VENCIMENTO."));
    t.Cedente.CodigoCedente = QStringLiteral("1234567");
    // With seven characters there is no padding left, and an empty digit still leaves the hyphen
    // at the end of the text.
    t.Cedente.DigitoCodigoCedente.clear();
    FormatarBoleto(t, agencia, nn, carteira, especie);
    EXPECT_EQ(agencia, QStringLiteral("0001/1234567-"));
    for (const auto &[kind, sigla] : {std::pair{TEspecieDocumento::edRecibo, "RC"}, {TEspecieDocumento::edFatura, "FAT"},
                                      {TEspecieDocumento::edParcelaConsorcio, "PC"}, {TEspecieDocumento::edWarrant, ""}}) {
        t.EspecieDocumento = kind;
        // The marker proves that the call writes the output: edWarrant has no abbreviation, and
        // without the "x" an untouched variable could pass for the expected empty text.
        especie = QStringLiteral("x");
        FormatarBoleto(t, agencia, nn, carteira, especie);
        EXPECT_EQ(especie, QString::fromLatin1(sigla)) << int(kind);
    }
}

// Each way to a number or a barcode has to refuse this carteira by itself, since a caller may use
// any of them first. The last check goes through the title, which finds the rules of its bank
// without being given b.
TEST_F(Banco756, Carteira23709Recusada)
{
    const TRLBanco756 b;
    TRLBTitulo t = titulo756();
    t.Carteira = QStringLiteral("237-09");
    QString agencia, nn, carteira, especie;
    EXPECT_EQ(mensagemDe([&] { b.CalcularDigitoNossoNumero(t); }), kCarteira23709);
    EXPECT_EQ(mensagemDe([&] { b.GetCampoLivreCodigoBarra(t); }), kCarteira23709);
    EXPECT_EQ(mensagemDe([&] { b.FormatarBoleto(t, agencia, nn, carteira, especie); }), kCarteira23709);
    EXPECT_EQ(mensagemDe([&] { t.CodigoBarra(); }), kCarteira23709);
}

TEST_F(Banco756, RemessaCnab240DeDoisTitulosCampoACampo)
{
    TRLBTitulo primeiro = titulo756();
    // Only the first title bears interest, so segment P is seen both with code 1, a date and an
    // amount, and with code 0 and zeros.
    primeiro.ValorMoraJuros = dinheiro(u"0,50");
    primeiro.DataMoraJuros = QDate(2026, 1, 11);
    // Two instructions with accents and small letters: the file has them in capitals, without
    // accents and joined by one space, both in the lot header and in the title's segment S.
    primeiro.Instrucoes = {QStringLiteral("Não receber após 30 dias"), QStringLiteral("Cobrar juros")};
    const QStringList l = linhasRemessa<TRLBanco756>(TLayoutArquivo::laCNAB240, {primeiro, segundo756()});
    // Two headers, the segments P, Q, R and S of each of the two titles, and two trailers: 2 + 2 x
    // 4 + 2 = 12.
    ASSERT_EQ(l.size(), 12);
    const QString cedente = a("VELKOR ASSISTENCIA FAMILIAR", 30);
    // Each entry is a position counted from 1, a width and the expected text. The entries cover
    // the record without gaps, the last one here running from 172 for 69 columns up to 240, so a
    // field that is added or widened must keep the sum. The date is 14/12/2026 although the titles
    // are dated 2025: it belongs to the remittance, as do the hour and the number 42.
    confereLinha(l[0],
                 {{1, 3, "756"}, {4, 4, "0000"}, {8, 1, "0"}, {9, 9, brancos(9)}, {18, 1, "2"}, {19, 14, "12345678000195"},
                  {33, 20, brancos(20)}, {53, 5, "00001"}, {58, 1, "9"}, {59, 12, "000000123456"}, {71, 1, "7"},
                  {72, 1, "0"}, {73, 30, cedente}, {103, 30, a("SICOOB", 30)}, {133, 10, brancos(10)}, {143, 1, "1"},
                  {144, 8, "14122026"}, {152, 6, "083000"}, {158, 6, "000042"}, {164, 3, "081"}, {167, 5, "00000"},
                  {172, 69, brancos(69)}},
                 "cabeçalho do arquivo", 240);
    // The inscription takes 15 columns here against 14 in the file header, which pushes the agency
    // from 53 to 54 and the agreement from 59 to 60. Position 200 holds one zero followed by seven
    // blanks, not eight zeros.
    confereLinha(l[1],
                 {{1, 3, "756"}, {4, 4, "0001"}, {8, 1, "1"}, {9, 1, "R"}, {10, 2, "01"}, {12, 2, brancos(2)},
                  {14, 3, "040"}, {17, 1, " "}, {18, 1, "2"}, {19, 15, "012345678000195"}, {34, 20, brancos(20)},
                  {54, 5, "00001"}, {59, 1, "9"}, {60, 12, "000000123456"}, {72, 1, "7"}, {73, 1, " "}, {74, 30, cedente},
                  {104, 80, a("NAO RECEBER APOS 30 DIAS COBRAR JUROS", 80)}, {184, 8, "00000042"}, {192, 8, "14122026"},
                  {200, 8, "0       "}, {208, 33, brancos(33)}},
                 "cabeçalho do lote", 240);
    // The first 17 columns are common to all four segments; only the sequence in the lot, the
    // segment's letter and the movement code vary.
    const auto inicio = [](const char *seq, const char *segmento, const char *mov) {
        return std::vector<Campo>{{1, 3, "756"}, {4, 4, "0001"}, {8, 1, "3"}, {9, 5, seq}, {14, 1, segmento},
                                  {15, 1, " "}, {16, 2, mov}};
    };
    // Takes both lists by value, so joining fields to a shared beginning never alters it for the
    // next segment.
    const auto mais = [](std::vector<Campo> c, std::vector<Campo> resto) {
        c.insert(c.end(), resto.begin(), resto.end());
        return c;
    };
    // Builds the expected segment P. What differs widely between the titles, columns 118 to 195
    // with interest, discount, IOF and abatement, comes in through meio; its widths must add up to
    // those 78 columns. The title's own number is expected twice: at 63 aligned to the left in 15
    // columns, and at 196 aligned to the right in 25.
    const auto p = [&](const char *seq, const char *mov, const char *nn, const char *dv, const char *emissao,
                       const char *seu, const char *especie, const char *aceite, std::vector<Campo> meio) {
        std::vector<Campo> c = mais(inicio(seq, "P", mov),
                                    {{18, 5, "00001"}, {23, 1, "9"}, {24, 12, "000000123456"}, {36, 1, "7"}, {37, 1, " "},
                                     {38, 9, nn}, {47, 1, dv}, {48, 2, "01"}, {50, 2, "01"}, {52, 1, "1"},
                                     {53, 5, brancos(5)}, {58, 1, "1"}, {59, 1, "0"}, {60, 1, " "}, {61, 2, emissao},
                                     {63, 15, a(seu, 15)}, {78, 8, "10012026"}, {86, 15, "000000000015990"},
                                     {101, 5, "00000"}, {106, 1, " "}, {107, 2, especie}, {109, 1, aceite},
                                     {110, 8, "14122025"}});
        c = mais(c, meio);
        return mais(c, {{196, 25, QString::fromLatin1(seu).rightJustified(25, u' ')}, {221, 1, "3"}, {222, 2, "00"},
                        {224, 1, "0"}, {225, 3, brancos(3)}, {228, 2, "09"}, {230, 10, zeros(10)}, {240, 1, " "}});
    };
    // Builds the expected segment R. The due date stands at 67 in both titles, even in the first,
    // where the code at 66 is 0 and the amount is zero.
    const auto r = [&](const char *seq, const char *mov, const char *multa, const char *valor) {
        return mais(inicio(seq, "R", mov),
                    {{18, 1, "0"}, {19, 8, zeros(8)}, {27, 15, zeros(15)}, {42, 1, "0"}, {43, 8, zeros(8)},
                     {51, 15, zeros(15)}, {66, 1, multa}, {67, 8, "10012026"}, {75, 15, valor}, {90, 110, brancos(110)},
                     {200, 16, zeros(16)}, {216, 1, " "}, {217, 12, zeros(12)}, {229, 2, brancos(2)}, {231, 10, zeros(10)}});
    };
    // Interest of 0,50 becomes 50 in the last digits of 127 to 141, since amounts carry two
    // decimals and no separator. With no discount its code is 0 and its date eight zeros. The "22"
    // at 61 is the issue code of a slip that the bank does not issue; the second title has "11".
    confereLinha(l[2],
                 p("00001", "01", "000000001", "8", "22", "01/12", "02", "N",
                   {{118, 1, "1"}, {119, 8, "11012026"}, {127, 15, "000000000000050"}, {142, 1, "0"},
                    {143, 8, "00000000"}, {151, 15, zeros(15)}, {166, 15, zeros(15)}, {181, 15, zeros(15)}}),
                 "segmento P 1", 240);
    // The CPF is padded with zeros to 15 digits and marked 1. The postal code is split in two
    // fields, 69000 and 000.
    confereLinha(l[3],
                 mais(inicio("00002", "Q", "01"),
                      {{18, 1, "1"}, {19, 15, "000012345678909"}, {34, 40, a("JOAO DA SILVA", 40)},
                       {74, 40, a("RUA DAS ACACIAS 120 APTO 3", 40)}, {114, 15, a("CENTRO", 15)}, {129, 5, "69000"},
                       {134, 3, "000"}, {137, 15, a("MANAUS", 15)}, {152, 2, "AM"}, {154, 1, "0"}, {155, 15, zeros(15)},
                       {170, 40, brancos(40)}, {210, 3, "000"}, {213, 28, brancos(28)}}),
                 "segmento Q 1", 240);
    // The pointer comes from a temporary that lives until the end of this statement, long enough
    // for r and confereLinha. Kept in a variable for later use, it would dangle.
    confereLinha(l[4], r("00003", "01", "0", zeros(15).toLatin1().constData()), "segmento R 1", 240);
    confereLinha(l[5], mais(inicio("00004", "S", "01"), {{18, 1, "3"}, {19, 222, a("NAO RECEBER APOS 30 DIAS COBRAR JUROS", 222)}}),
                 "segmento S 1", 240);
    // The discharge is movement 02 and the receipt is kind 17. The amounts 1,00, 0,12 and 2,50
    // stand at 151, 166 and 181, which fixes the order discount, IOF, abatement.
    confereLinha(l[6],
                 p("00005", "02", "000000002", "5", "11", "02/12", "17", "A",
                   {{118, 1, "0"}, {119, 8, "00000000"}, {127, 15, zeros(15)}, {142, 1, "1"}, {143, 8, "05012026"},
                    {151, 15, "000000000000100"}, {166, 15, "000000000000012"}, {181, 15, "000000000000250"}}),
                 "segmento P 2", 240);
    // The CNPJ is marked 2, and the payer's name fills its 40 columns to the last one, with no
    // blank before the address at 74.
    confereLinha(l[7],
                 mais(inicio("00006", "Q", "02"),
                      {{18, 1, "2"}, {19, 15, "098765432000110"}, {34, 40, "FUNERARIA SAO JOSE DE RIBAMAR COMERCIO E"},
                       {74, 40, a("AV. PAULISTA 1000", 40)}, {114, 15, brancos(15)}, {129, 5, "01310"}, {134, 3, "100"},
                       {137, 15, a("SAO PAULO", 15)}, {152, 2, "SP"}, {154, 1, "0"}, {155, 15, zeros(15)},
                       {170, 40, brancos(40)}, {210, 3, "000"}, {213, 28, brancos(28)}}),
                 "segmento Q 2", 240);
    // The title's 3,50 of other expenses is written here as the amount at 75, and having one turns
    // the code at 66 from 0 to 1.
    confereLinha(l[8], r("00007", "02", "1", "000000000000350"), "segmento R 2", 240);
    // A title without instructions still has its segment S, filled with blanks; leaving it out
    // would break the four lines per title on which the counts rest.
    confereLinha(l[9], mais(inicio("00008", "S", "02"), {{18, 1, "3"}, {19, 222, brancos(222)}}), "segmento S 2", 240);
    // The lot counts its own header and trailer besides the segments: 8 + 2 = 10. The file trailer
    // below counts one lot and all 12 lines.
    confereLinha(l[10],
                 {{1, 3, "756"}, {4, 4, "0001"}, {8, 1, "5"}, {9, 9, brancos(9)}, {18, 6, "000010"}, {24, 92, zeros(92)},
                  {116, 125, brancos(125)}},
                 "trailer do lote", 240);
    confereLinha(l[11],
                 {{1, 3, "756"}, {4, 4, "9999"}, {8, 1, "9"}, {9, 9, brancos(9)}, {18, 6, "000001"}, {24, 6, "000012"},
                  {30, 6, "000000"}, {36, 205, brancos(205)}},
                 "trailer do arquivo", 240);
}

TEST_F(Banco756, RemessaCnab240ContaLinhasSequenciaConvenioEInscricao)
{
    // With n titles there are 4n segments, so the lot trailer stands at index 4n + 2 and the file
    // trailer at 4n + 3. For n = 3 the file has 16 lines, the lot counts 14, and the last segment
    // reads 00012S.
    for (int n = 1; n <= 4; ++n) {
        QList<TRLBTitulo> titulos;
        for (int i = 0; i < n; ++i) titulos << titulo756(QString::number(i + 1));
        const QStringList l = linhasRemessa<TRLBanco756>(TLayoutArquivo::laCNAB240, titulos);
        ASSERT_EQ(l.size(), 4 * n + 4);
        for (int i = 0; i < 4 * n; ++i)
            EXPECT_EQ(l[i + 2].mid(8, 6), QStringLiteral("%1%2").arg(i + 1, 5, 10, QChar(u'0')).arg(QChar(u"PQRS"[i % 4])));
        EXPECT_EQ(l[4 * n + 2].mid(17, 6).toInt(), 4 * n + 2);
        EXPECT_EQ(l[4 * n + 3].mid(23, 6).toInt(), 4 * n + 4);
    }

    // The agreement's number and digit in the file header, the lot header and P.
    for (const auto &[convenio, numero, digito] : {std::tuple{"123456-7", "000000123456", "7"}, {"123456", "000000123456", "0"}}) {
        TRLBTitulo t = titulo756();
        t.Cedente.ContaBancaria.Convenio = QString::fromLatin1(convenio);
        // The same 13 characters sit at offset 58 in the file header, 59 in the lot header and 23
        // in segment P. An agreement without a hyphen gets the digit 0, as in the TextoAposHifen
        // cases.
        const QStringList l = linhasRemessa<TRLBanco756>(TLayoutArquivo::laCNAB240, {t});
        EXPECT_EQ(l[0].mid(58, 13), QString::fromLatin1(numero) + QString::fromLatin1(digito)) << convenio;
        EXPECT_EQ(l[1].mid(59, 13), QString::fromLatin1(numero) + QString::fromLatin1(digito)) << convenio;
        EXPECT_EQ(l[2].mid(23, 13), QString::fromLatin1(numero) + QString::fromLatin1(digito)) << convenio;
    }

    // "1" for the eleven characters of a CPF, "2" for anything else.
    for (const auto &[documento, tipo, numero] : {std::tuple{"12345678909", "1", "00012345678909"},
                                                  {"12345678000195", "2", "12345678000195"},
                                                  {"123.456.789-09", "2", "00012345678909"}}) {
        TRLBTitulo t = titulo756();
        t.Cedente.NumeroCPFCGC = QString::fromLatin1(documento);
        // The file header has 14 columns for the number and the lot header 15, which is why the
        // second check puts one more zero between the type and the number.
        const QStringList l = linhasRemessa<TRLBanco756>(TLayoutArquivo::laCNAB240, {t});
        EXPECT_EQ(l[0].mid(17, 15), QString::fromLatin1(tipo) + QString::fromLatin1(numero)) << documento;
        EXPECT_EQ(l[1].mid(17, 16), QString::fromLatin1(tipo) + u'0' + QString::fromLatin1(numero)) << documento;
    }

    // The agency 3509 is written as itself in this layout.
    TRLBTitulo t = titulo756();
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("3509");
    const QStringList l = linhasRemessa<TRLBanco756>(TLayoutArquivo::laCNAB240, {t});
    EXPECT_EQ(l[0].mid(52, 5), QStringLiteral("03509"));
    EXPECT_EQ(l[2].mid(17, 5), QStringLiteral("03509"));
}

TEST_F(Banco756, RemessasCnab240Recusadas)
{
    // Each case spoils one field of a title that is otherwise accepted, so the message can only
    // come from that change.
    const struct {
        const char *nome;
        std::function<void(TRLBTitulo &)> muda;
        QString mensagem;
    } casos[] = {
        {"débito em conta", [](TRLBTitulo &t) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaDebitarEmConta; },
         QStringLiteral("Ocorrência inválida em remessa - Nosso número: 1 / Seu número: 01/12")},
        {"outro banco", [](TRLBTitulo &t) { t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("237")); },
         QStringLiteral("O título (Nosso Número: 1) não pertence ao banco 756 (BANCOOB)")},
        {"carteira 237-09", [](TRLBTitulo &t) { t.Carteira = QStringLiteral("237-09"); }, kCarteira23709},
        {"nosso número longo", [](TRLBTitulo &t) { t.NossoNumero = QStringLiteral("12345678"); },
         QStringLiteral("O título de nosso número 12345678 tem no campo \"nosso número\" o valor 12345678, que não "
                        "cabe em 7 posições: o arquivo não foi gerado.")},
        {"convênio com letras", [](TRLBTitulo &t) { t.Cedente.ContaBancaria.Convenio = QStringLiteral("12A-7"); },
         QStringLiteral("O título de nosso número 1 tem no campo \"convênio\" o valor \"12A\", que não é um número: o "
                        "arquivo não foi gerado.")},
    };
    for (const auto &c : casos) {
        TRLBTitulo t = titulo756();
        // For "12A-7" the message quotes "12A" alone: the agreement is split at the hyphen before
        // it is checked as a number.
        c.muda(t);
        EXPECT_EQ(recusaRemessa<TRLBanco756>(TLayoutArquivo::laCNAB240, t), c.mensagem) << c.nome;
    }

    // A refused second title leaves the lines as they were.
    TRLBTitulo ruim = titulo756(QStringLiteral("2"));
    ruim.TipoOcorrencia = TTipoOcorrencia::toRemessaDebitarEmConta;
    TRLBRemessa r;
    // The good title comes first on purpose: its segments may already have been made when the
    // second is refused, and none of them may show up in the caller's list.
    remessa42(r, TLayoutArquivo::laCNAB240, {titulo756(), ruim});
    QStringList antes{QStringLiteral("de antes")};
    EXPECT_FALSE(mensagemDe([&] { TRLBanco756().GerarRemessa(r, antes); }).isEmpty());
    EXPECT_EQ(antes, QStringList{QStringLiteral("de antes")});
    // A layout that is not known is answered with false and not with an exception, although r
    // still holds the bad title. In both kinds of failure the list keeps what it had.
    r.LayoutArquivo = TLayoutArquivo::laOutro;
    EXPECT_FALSE(TRLBanco756().GerarRemessa(r, antes));
    EXPECT_EQ(antes, QStringList{QStringLiteral("de antes")});
}

class Retorno756 : public ComBancos {};

TEST_F(Retorno756, Cnab240LidoCampoACampo)
{
    TRLBRemessa r;
    // The bytes are given without a bank or a layout: both are found in the file itself, as the
    // checks below confirm. On failure the rejected lines are printed.
    ASSERT_TRUE(r.LerRetornoDados(fixtureBoleto("756_retorno240.ret"))) << rejeicoes(r).join(u'\n').toStdString();
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laCNAB240);
    EXPECT_EQ(r.DataArquivo.date(), QDate(2026, 12, 15));
    EXPECT_EQ(r.NumeroArquivo, 43);
    // The segment Y is passed over.
    ASSERT_EQ(r.Titulos.Count(), 3);
    // The three titles are a paid one, one with code 17 and a rejected one, in this order, so that
    // values left over from the payment would be caught in the titles after it. The reason is kept
    // as the ten characters of the file, blanks included.
    const struct {
        const char *nossoNumero, *ocorrencia, *descricao;
        TTipoOcorrencia tipo;
        bool liquidado;
        Money despesa;
        const char *motivo;
        Money juros, desconto, abatimento, iof, recebido, outrasDespesas, outrosCreditos;
        QDate dataOcorrencia, credito;
    } esperados[] = {
        {"000000001", "06", "06 - LIQUIDAÇÃO", TTipoOcorrencia::toRetornoLiquidado, true,
         dinheiro(u"1,90"), "          ", dinheiro(u"0,50"), Money(), Money(), Money(), dinheiro(u"160,40"),
         Money(), Money(), QDate(2026, 12, 11), QDate(2026, 12, 12)},
        // Paid another way: shown, not settled; its credit is the occurrence's date.
        {"000000002", "17", "99 - NÃO TRATADA ", TTipoOcorrencia::toRetornoLiquidado, false, Money(), "          ",
         Money(), Money(), Money(), Money(), dinheiro(u"89,90"), Money(), Money(), QDate(2026, 12, 10),
         QDate(2026, 12, 10)},
        // Nothing of the paid titles above reaches a rejected one.
        {"000000003", "03", "03 - ENT.REJEITADA", TTipoOcorrencia::toRetornoRegistroRecusado, false, Money(),
         "0000000063", Money(), dinheiro(u"1,00"), dinheiro(u"5,00"), dinheiro(u"0,12"), Money(),
         dinheiro(u"2,50"), dinheiro(u"3,00"), QDate(2026, 12, 9), QDate(2026, 12, 9)},
    };
    for (int i = 0; i < 3; ++i) {
        const auto &e = esperados[i];
        const TRLBTitulo &t = r.Titulos.Items(i);
        SCOPED_TRACE(e.nossoNumero);
        const TRLCedente &c = t.Cedente;
        EXPECT_EQ(c.TipoInscricao, TTipoInscricao::tiPessoaJuridica);
        EXPECT_EQ(c.NumeroCPFCGC, QStringLiteral("12345678000195"));
        EXPECT_EQ(c.CodigoCedente, QStringLiteral("0000000001234567"));
        EXPECT_EQ(c.ContaBancaria.CodigoAgencia, QStringLiteral("00001"));
        EXPECT_EQ(c.ContaBancaria.DigitoAgencia, QStringLiteral("9"));
        // In this layout the columns of the account carry the agreement, so the title comes back
        // with 123456 and 7 and not with the account 12345-6 used when sending.
        EXPECT_EQ(c.ContaBancaria.NumeroConta, QStringLiteral("000000123456"));
        EXPECT_EQ(c.ContaBancaria.DigitoConta, QStringLiteral("7"));
        EXPECT_EQ(c.Nome, QStringLiteral("VELKOR ASSISTENCIA FAMILIAR"));
        EXPECT_EQ(c.ContaBancaria.Banco.Codigo(), QStringLiteral("756"));
        EXPECT_EQ(t.NossoNumero, QString::fromLatin1(e.nossoNumero));
        EXPECT_EQ(t.OcorrenciaOriginal, QString::fromLatin1(e.ocorrencia));
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(e.descricao));
        EXPECT_EQ(t.TipoOcorrencia, e.tipo);
        // Whether a title was paid is told by this flag and not by TipoOcorrencia: code 17 has the
        // type toRetornoLiquidado and is still not settled.
        EXPECT_EQ(t.Liquidado, e.liquidado);
        EXPECT_EQ(t.SeuNumero.trimmed(), QStringLiteral("0%1/12").arg(i + 1));
        // The company's number keeps the 25 columns of its field, trailing blanks and all, so
        // whoever compares it with a stored number has to trim it first.
        EXPECT_EQ(t.SeuNumero.size(), 25);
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

TEST_F(Retorno756, Cnab240CabecalhosECodigos)
{
    const TRLBanco756 b;
    const QStringList linhas = textoFixture("756_retorno240.ret");
    // Starts each time from the untouched fixture and overwrites text at a line and a position
    // that both count from 1, so the alterations never add up.
    const auto muda = [&](int linha, int posicao, const QString &texto) {
        return comTexto(linhas, linha, posicao, texto);
    };
    TRLBRemessa r;
    // The file's name is set because the message about a wrong kind of file quotes it.
    r.NomeArquivo = QStringLiteral("RET.RET");
    const struct {
        QStringList linhas;
        const char *mensagem;
    } casos[] = {
        {{}, "O retorno está vazio. Não há dados para processar"},
        {{linhas[0].left(239)}, "Tamanho de registro inválido: 239"},
        {muda(1, 143, QStringLiteral("1")), "RET.RET não é um arquivo de retorno de cobrança com layout CNAB240"},
        {muda(1, 1, QStringLiteral("104")), "Este não é um retorno de cobrança do banco 756 - BANCOOB"},
        {muda(1, 8, QStringLiteral("1")),
         "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"},
        {muda(2, 9, QStringLiteral("C01")), "Este não é um lote de retorno de cobrança"},
    };
    for (const auto &c : casos) EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, c.linhas); }), QString::fromUtf8(c.mensagem));
    // Called directly, the CNAB 240 reader checks the length itself and words the error its own
    // way; through LerRetorno a length of 239 is turned down earlier, as a size that fits no
    // layout.
    EXPECT_EQ(mensagemDe([&] { b.LerRetornoCNAB240(r, {linhas[0].left(239)}); }),
              QStringLiteral("Tamanho de registro diferente de 240 bytes. Tamanho = 239 bytes"));
    // After all these refusals r must not claim a layout for a file that was not read.
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laOutro);

    // Only 06 settles; every code has a text that begins with it or "99".
    const struct {
        const char *codigo, *texto;
        TTipoOcorrencia tipo;
        bool liquidado;
    } codigos[] = {
        {"06", "06 - LIQUIDAÇÃO", TTipoOcorrencia::toRetornoLiquidado, true},
        {"17", "99 - NÃO TRATADA ", TTipoOcorrencia::toRetornoLiquidado, false},
        {"02", "02 - ENT.CONFIRMADA", TTipoOcorrencia::toRetornoRegistroConfirmado, false},
        {"11", "11 - TÍTULO EM CARTEIRA ", TTipoOcorrencia::toRetornoOutrasOcorrencias, false},
        {"09", "99 - NÃO TRATADA ", TTipoOcorrencia::toRetornoBaixado, false},
        {"28", "99 - NÃO TRATADA ", TTipoOcorrencia::toRetornoDebitoTarifas, false},
    };
    for (const auto &c : codigos) {
        ASSERT_TRUE(b.LerRetorno(r, muda(3, 16, QString::fromLatin1(c.codigo)))) << c.codigo;
        ASSERT_EQ(r.Titulos.Count(), 3) << c.codigo;
        const TRLBTitulo &t = r.Titulos.Items(0);
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(c.texto)) << c.codigo;
        EXPECT_EQ(t.TipoOcorrencia, c.tipo) << c.codigo;
        EXPECT_EQ(t.Liquidado, c.liquidado) << c.codigo;
        // Outside a payment the credit date is the occurrence's.
        EXPECT_EQ(t.DataCredito, c.liquidado ? QDate(2026, 12, 12) : QDate(2026, 12, 11)) << c.codigo;
    }
}

TEST_F(Retorno756, Cnab240TSemUNaoLevaOPagamentoAnterior)
{
    // The U of the 17 taken out: its T is a bad line, and the file gives no title.
    QList<QByteArray> l = linhasFixture("756_retorno240.ret");
    l.removeAt(6);
    TRLBRemessa r;
    EXPECT_FALSE(r.LerRetornoDados(juntaLinhas(l)));
    EXPECT_EQ(r.Titulos.Count(), 0);
    EXPECT_EQ(rejeicoes(r), (QStringList{QStringLiteral("Linha 6: segmento T sem o segmento U logo depois dele"),
                                         QStringLiteral("Linha 9: o trailer do lote conta 9 registros, mas o lote tem 8"),
                                         QStringLiteral("Linha 10: o trailer do arquivo conta 11 registros, mas o arquivo tem 10")}));
    // Each entry puts a bad text at a line and a position and gives the message expected for it.
    // The last one has only digits and still fails, because February has no 31st.
    confereCamposRuins("756_retorno240.ret", {
        {3, 16, "0X", "Linha 3: código de movimento (16-17) não numérico"},
        {4, 78, "00000000001604X", "Linha 4: valor pago (78-92) não numérico"},
        {4, 138, "31022026", "Linha 4: data da ocorrência (138-145) inválida"},
    });
}

TEST_F(Banco756, RemessaCnab400DeDoisTitulosCampoACampo)
{
    const QStringList l = linhasRemessa<TRLBanco756>(TLayoutArquivo::laCNAB400, {titulo756(), segundo756()});
    ASSERT_EQ(l.size(), 4);
    const QString cedente = a("VELKOR ASSISTENCIA FAMILIAR", 30);
    // The agency has no check digit here and fills 13 columns. The date at 95 is 14/12/2025, the
    // day in the titles, where the CNAB 240 header has the remittance's own 14/12/2026.
    confereLinha(l[0],
                 {{1, 11, "01REMESSA01"}, {12, 8, "COBRANCA"}, {20, 7, brancos(7)}, {27, 13, "0000000000001"},
                  {40, 7, "0012345"}, {47, 30, cedente}, {77, 3, "756"}, {80, 15, a("BANCOOB", 15)}, {95, 6, "141225"},
                  {101, 8, brancos(8)}, {109, 2, "SX"}, {111, 7, "0000042"}, {118, 277, brancos(277)}, {395, 6, "000001"}},
                 "cabeçalho");
    // Builds the expected detail record. The columns 161 to 218, with dates and amounts, come in
    // through valores, and the rest is common or given by a parameter. The number has six digits
    // and its check digit one more at 82, against nine digits and a check digit in CNAB 240.
    const auto d = [&](const char *nn, const char *dv, const char *ocorrencia, const char *documento,
                       const char *especie, const char *aceite, std::vector<Campo> valores, const char *inscricao,
                       const char *cpf, const char *nome, const char *endereco, const char *cep, const char *seq) {
        std::vector<Campo> c = {{1, 1, "1"}, {2, 19, zeros(19)}, {21, 10, "0000000001"}, {31, 7, "0012345"},
                                {38, 25, brancos(25)}, {63, 8, zeros(8)}, {71, 2, "25"}, {73, 3, "950"}, {76, 6, nn},
                                {82, 1, dv}, {83, 10, zeros(10)}, {93, 2, "2N"}, {95, 14, brancos(14)},
                                {109, 2, ocorrencia}, {111, 10, a(documento, 10)}, {121, 6, "100126"},
                                {127, 13, "0000000015990"}, {140, 8, zeros(8)}, {148, 2, especie}, {150, 1, aceite},
                                {151, 6, "141225"}, {157, 2, "02"}, {159, 2, "00"}};
        c.insert(c.end(), valores.begin(), valores.end());
        c.insert(c.end(), {{219, 2, inscricao}, {221, 14, cpf}, {235, 40, nome}, {275, 40, a(endereco, 40)},
                           {315, 12, brancos(12)}, {327, 8, cep}, {335, 1, " "}, {336, 14, "12345678000195"},
                           {350, 2, "02"}, {352, 43, a("VELKOR ASSISTENCIA FAMILIAR", 43)}, {395, 6, seq}});
        return c;
    };
    // The header is record 1, so the first title is 000002. The postal code is one field of eight
    // digits here, not the two of segment Q.
    confereLinha(l[1],
                 d("000001", "8", "01", "12345", "01", "N",
                   {{161, 13, zeros(13)}, {174, 6, "000000"}, {180, 13, zeros(13)}, {193, 13, zeros(13)},
                    {206, 13, zeros(13)}},
                   "01", "00012345678909", a("JOAO DA SILVA", 40).toLatin1().constData(), "RUA DAS ACACIAS 120 APTO 3",
                   "69000000", "000002"),
                 "detalhe 1");
    // The codes belong to the layout: the same receipt is kind 05 here and 17 in CNAB 240. The
    // discount of 1,00 stands at 180 with its date at 174, and the abatement of 2,50 at 206.
    confereLinha(l[2],
                 d("000002", "5", "02", "12346", "05", "A",
                   {{161, 13, zeros(13)}, {174, 6, "050126"}, {180, 13, "0000000000100"}, {193, 13, zeros(13)},
                    {206, 13, "0000000000250"}},
                   "02", "98765432000110", "FUNERARIA SAO JOSE DE RIBAMAR COMERCIO E", "AV. PAULISTA 1000", "01310100",
                   "000003"),
                 "detalhe 2");
    confereLinha(l[3], {{1, 1, "9"}, {2, 393, brancos(393)}, {395, 6, "000004"}}, "trailer");
}

TEST_F(Banco756, RemessaCnab400AgenciaLinhasERecusas)
{
    for (int n = 1; n <= 3; ++n) {
        QList<TRLBTitulo> titulos;
        for (int i = 0; i < n; ++i) titulos << titulo756(QString::number(i + 1));
        const QStringList l = linhasRemessa<TRLBanco756>(TLayoutArquivo::laCNAB400, titulos);
        ASSERT_EQ(l.size(), n + 2);
        // The last six columns number every record of the file, headers and trailer included: for
        // two titles they read 1, 2, 3, 4.
        for (int i = 0; i < n + 2; ++i) EXPECT_EQ(l[i].right(6).toInt(), i + 1);
    }

    // The office's agency 3509 goes as 4379 in this layout alone.
    for (const auto &[agencia, cabecalho, detalhe] :
         {std::tuple{"3509", "0000000004379", "0000004379"}, {"03509", "0000000004379", "0000004379"},
          {"3510", "0000000003510", "0000003510"}}) {
        // 3510 is there to show that a neighbouring agency passes unchanged, and 03509 that a
        // leading zero does not hide the exchange. The same title is then written in CNAB 240,
        // where the agency stays as typed, padded to five digits.
        TRLBTitulo t = titulo756();
        t.Cedente.ContaBancaria.CodigoAgencia = QString::fromLatin1(agencia);
        const QStringList l = linhasRemessa<TRLBanco756>(TLayoutArquivo::laCNAB400, {t});
        EXPECT_EQ(l[0].mid(26, 13), QString::fromLatin1(cabecalho)) << agencia;
        EXPECT_EQ(l[1].mid(20, 10), QString::fromLatin1(detalhe)) << agencia;
        EXPECT_EQ(linhasRemessa<TRLBanco756>(TLayoutArquivo::laCNAB240, {t})[0].mid(52, 5),
                  FormatarCampo(QString::fromLatin1(agencia), 5, false, u'0'))
            << agencia;
    }

    // Seven digits are within the base of the check digit, so only the narrower field of this
    // layout refuses them: the message speaks of 6 positions, while eight digits in CNAB 240 are
    // refused for 7.
    const struct {
        const char *nome;
        std::function<void(TRLBTitulo &)> muda;
        QString mensagem;
    } casos[] = {
        {"número de sete dígitos", [](TRLBTitulo &t) { t.NossoNumero = QStringLiteral("1234567"); },
         QStringLiteral("O título de nosso número 1234567 tem no campo \"nosso número\" o valor 1234567, que não cabe "
                        "em 6 posições: o arquivo não foi gerado.")},
        {"outro banco", [](TRLBTitulo &t) { t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("237")); },
         QStringLiteral("Titulo não pertence ao banco 756 - BANCOOB")},
        {"carteira 237-09", [](TRLBTitulo &t) { t.Carteira = QStringLiteral("237-09"); }, kCarteira23709},
    };
    for (const auto &c : casos) {
        TRLBTitulo t = titulo756();
        c.muda(t);
        EXPECT_EQ(recusaRemessa<TRLBanco756>(TLayoutArquivo::laCNAB400, t), c.mensagem) << c.nome;
    }
    // Commands and kinds without a code of this layout are written "00".
    TRLBTitulo t = titulo756();
    t.TipoOcorrencia = TTipoOcorrencia::toRemessaConcederDesconto;
    t.EspecieDocumento = TEspecieDocumento::edFatura;
    const QStringList l = linhasRemessa<TRLBanco756>(TLayoutArquivo::laCNAB400, {t});
    EXPECT_EQ(l[1].mid(108, 2), QStringLiteral("00"));
    EXPECT_EQ(l[1].mid(147, 2), QStringLiteral("00"));
}

TEST_F(Retorno756, Cnab400LidoCampoACampo)
{
    TRLBRemessa r;
    // The same entry point as for the CNAB 240 fixture; the layout found is checked next.
    ASSERT_TRUE(r.LerRetornoDados(fixtureBoleto("756_retorno400.ret"))) << rejeicoes(r).join(u'\n').toStdString();
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laCNAB400);
    EXPECT_EQ(r.DataArquivo.date(), QDate(2026, 12, 15));
    EXPECT_EQ(r.NumeroArquivo, 43);
    // The "0" and "9" lines between the details are passed over.
    ASSERT_EQ(r.Titulos.Count(), 4);
    // The paid title ties its amounts together: 159,90 of the document and 0,50 of interest make
    // the 160,40 received. The 1,90 of charges stays apart and is not taken from it.
    const struct {
        const char *nossoNumero, *ocorrencia, *descricao;
        TTipoOcorrencia tipo;
        bool liquidado;
        const char *motivo, *descricaoMotivo, *sacado;
        Money valor, despesa, iof, abatimento, desconto, recebido, juros, creditos;
        QDate data;
    } esperados[] = {
        {"000001", "06", "06 - LIQUIDAÇÃO", TTipoOcorrencia::toRetornoDadosAlterados, true, "  ", "", "JOAO DA SILVA",
         dinheiro(u"159,90"), dinheiro(u"1,90"), Money(), Money(), Money(), dinheiro(u"160,40"),
         dinheiro(u"0,50"), Money(), QDate(2026, 12, 11)},
        // Nothing of the payment above reaches the next title.
        {"000002", "02", "02 - ENT.CONFIRMADA", TTipoOcorrencia::toRetornoBaixado, false, "  ", "", "MARIA SOUZA",
         dinheiro(u"89,90"), Money(), Money(), Money(), Money(), Money(), Money(), Money(), QDate(2026, 12, 10)},
        {"000003", "03", "03 - ENT.REJEITADA", TTipoOcorrencia::toRetornoAbatimentoConcedido, false, "66",
         "66-Título/carne rejeitado", "JOSE PEREIRA", dinheiro(u"89,90"), Money(), dinheiro(u"0,12"),
         dinheiro(u"2,50"), dinheiro(u"1,00"), Money(), Money(), dinheiro(u"3,00"), QDate(2026, 12, 9)},
        // A liquidation of another kind is shown, not settled.
        {"000004", "21", "21-Alteração do Nome do Sacado", TTipoOcorrencia::toRetornoLiquidado, false, "  ", "",
         "ANA LIMA", dinheiro(u"89,90"), Money(), Money(), Money(), Money(), dinheiro(u"89,90"), Money(), Money(),
         QDate(2026, 12, 8)},
    };
    for (int i = 0; i < 4; ++i) {
        const auto &e = esperados[i];
        const TRLBTitulo &t = r.Titulos.Items(i);
        SCOPED_TRACE(e.nossoNumero);
        EXPECT_EQ(t.Cedente.TipoInscricao, TTipoInscricao::tiPessoaJuridica);
        EXPECT_EQ(t.Cedente.NumeroCPFCGC, QStringLiteral("12345678000195"));
        // The agency keeps the four digits of this layout's field, where the CNAB 240 return gives
        // five.
        EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("0001"));
        EXPECT_EQ(t.Cedente.Nome, QStringLiteral("VELKOR ASSISTENCIA FAMILIAR"));
        EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("756"));
        EXPECT_EQ(t.NossoNumero, QString::fromLatin1(e.nossoNumero));
        EXPECT_EQ(t.SeuNumero, a(QStringLiteral("0%1/12").arg(i + 1).toLatin1().constData(), 25));
        // The document numbers follow one another in the fixture from 12345 to 12348, so a title
        // read in the wrong order would fail here too.
        EXPECT_EQ(t.NumeroDocumento, QString::number(12345 + i));
        EXPECT_EQ(t.Carteira, QStringLiteral("01"));
        EXPECT_EQ(t.OcorrenciaOriginal, QString::fromLatin1(e.ocorrencia));
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(e.descricao));
        EXPECT_EQ(t.TipoOcorrencia, e.tipo);
        EXPECT_EQ(t.Liquidado, e.liquidado);
        EXPECT_EQ(t.MotivoRejeicaoComando, QString::fromLatin1(e.motivo));
        // Only the rejected title has a reason; the two blanks of the others must give an empty
        // text and not an "unknown" one.
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QString::fromUtf8(e.descricaoMotivo));
        EXPECT_EQ(t.Sacado.Nome, QString::fromLatin1(e.sacado));
        EXPECT_EQ(t.ValorDocumento, e.valor);
        EXPECT_EQ(t.ValorDespesaCobranca, e.despesa);
        EXPECT_EQ(t.ValorIOF, e.iof);
        EXPECT_EQ(t.ValorAbatimento, e.abatimento);
        EXPECT_EQ(t.ValorDesconto, e.desconto);
        EXPECT_EQ(t.ValorRecebido, e.recebido);
        EXPECT_EQ(t.ValorMoraJuros, e.juros);
        EXPECT_EQ(t.ValorOutrosCreditos, e.creditos);
        EXPECT_EQ(t.DataOcorrencia, e.data);
    }
}

TEST_F(Retorno756, Cnab400CabecalhoDatasETextos)
{
    const TRLBanco756 b;
    const QStringList linhas = textoFixture("756_retorno400.ret");
    const auto muda = [&](int linha, int posicao, const QString &texto) {
        return comTexto(linhas, linha, posicao, texto);
    };
    TRLBRemessa r;
    r.NomeArquivo = QStringLiteral("RET.RET");
    // The header's date has two digits of year, so the century must be worked out: 99 is read as
    // 1999 and 24 as 2024.
    for (const auto &[data, esperada] : {std::pair{"311299", QDate(1999, 12, 31)}, {"010124", QDate(2024, 1, 1)}}) {
        ASSERT_TRUE(b.LerRetorno(r, muda(1, 95, QString::fromLatin1(data))));
        EXPECT_EQ(r.DataArquivo.date(), esperada) << data;
    }
    // The opening text tells a return from a remittance, so a remittance opened by mistake is
    // refused before its details are read as payments.
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, muda(1, 1, QStringLiteral("01REMESSA"))); }),
              QStringLiteral("RET.RET não é um arquivo de retorno de cobrança com layout CNAB400"));
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, muda(1, 77, QStringLiteral("237"))); }),
              QStringLiteral("Este não é um retorno de cobrança do banco 756 - BANCOOB"));
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, {linhas[0].left(399)}); }),
              QStringLiteral("Tamanho de registro inválido: 399"));
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laOutro);

    // The two characters are compared as they come, with no trimming or padding: "06" is known
    // while " 6" and "6 " give nothing, yet "5 " has a text of its own. A code outside the table
    // gives an empty text.
    confereTextos({{"  ", ""}, {"06", "06 - LIQUIDAÇÃO"}, {" 6", ""}, {"6 ", ""}, {"5 ", "05-Liquidado sem registro"},
                   {"09", "09-Baixa de Título"}, {"98", "98-Débito de Custas Antecipadas"}, {"04", ""}, {"X1", ""}},
                  TRLBanco756::VerificaOcorrenciaOriginal);
    // The gaps in the table are part of what is checked: 66 has a text and 67 has none, and 70 is
    // empty while 99 closes the list.
    confereTextos({{"  ", ""}, {"01", "01-Identificação inválida"}, {"22", "22Quantidade de valor variável inválida"},
                   {"66", "66-Título/carne rejeitado"}, {"67", ""}, {"99", "99-Outros motivos"}, {"70", ""}},
                  TRLBanco756::VerificaMotivoRejeicaoComando);

    // A bad line leaves no title.
    confereCamposRuins("756_retorno400.ret", {
        {2, 109, "0X", "Linha 2: código de ocorrência (109-110) não numérico"},
        {2, 254, "000000001604X", "Linha 2: valor pago (254-266) não numérico"},
    });
}

// From the account editor to the bank's returns: a Sicoob account numbers its
// first slip 1, the slip scans, both remittances carry it, and each return
// pays it once.
class SicoobDePontaAPonta : public ComModulosBanco<ComBanco> {};

TEST_F(SicoobDePontaAPonta, TituloNumeradoEnviadoEPagoNosDoisLayouts)
{
    TInfoCta info;
    QString numero;
    // The helper hands back the account entry and the first number through its last two arguments.
    // A fatal failure inside it only leaves the helper, so this wrapper is what stops the test
    // before it uses values that were never filled.
    ASSERT_NO_FATAL_FAILURE(
        ContaNovaDoEditor(dm(), {"SICOOB", 7, "0001-9", "12345-6", "01", "123456-7", ContaCnab240}, info, numero));
    // The editor was given the name "SICOOB"; everything after this line depends on its having
    // become the code 756.
    EXPECT_EQ(info.cta_banco, QStringLiteral("756"));

    // The title as the slip screens fill it from the account entry.
    TRLBTitulo t = titulo756(numero);
    EXPECT_EQ(t.NossoNumero, QStringLiteral("1"));
    // Replaces the beneficiary's data with what the editor stored, so the digit and the typed line
    // checked next prove that the account entry leads to the same slip as the hand-made title, the
    // ninth row of the barcode test.
    PreencheCedenteConta(t, info);
    EXPECT_EQ(t.Cedente.ContaBancaria.Convenio, QStringLiteral("123456-7"));
    EXPECT_EQ(t.DigitoNossoNumero(), QStringLiteral("8"));
    EXPECT_EQ(t.CodigoBarra().LinhaDigitavel(), QStringLiteral("75691.00014 01012.345607 00000.180018 9 13220000015990"));

    // The directory and the remittances written in it are removed when the test ends.
    QTemporaryDir pasta;
    // Each row gives the record and the offset where the number was sent. In CNAB 240 it is
    // segment P at offset 37: 000000001 and the digit 8. In CNAB 400 it is the first detail at
    // offset 70: 25, 950, 000001 and 8.
    for (const auto &[layout, nome, retornoFixture, linha, inicio, enviado] :
         {std::tuple{TLayoutArquivo::laCNAB240, "261214.REM", "756_retorno240.ret", 2, 37, "0000000018"},
          std::tuple{TLayoutArquivo::laCNAB400, "261214-2.REM", "756_retorno400.ret", 1, 70, "259500000018"}}) {
        TRLBRemessa remessa;
        QList<QByteArray> enviadas;
        ASSERT_NO_FATAL_FAILURE(
            gravaRemessaDoTitulo(remessa, t, layout, pasta.filePath(QString::fromLatin1(nome)), enviadas));
        // Three is the length of a CNAB 400 file with one title, and it also keeps index 2, the
        // one read for CNAB 240, inside the list.
        ASSERT_GE(enviadas.size(), 3);
        EXPECT_EQ(enviadas[linha].mid(inicio, qsizetype(strlen(enviado))), QByteArray(enviado)) << nome;

        TRLBRemessa retorno;
        // The return is the fixture and not an answer to the file just written; what links the two
        // is the number 1 of the title.
        ASSERT_TRUE(retorno.LerRetornoDados(fixtureBoleto(retornoFixture))) << retornoFixture;
        int pagos = 0;
        for (int i = 0; i < retorno.Titulos.Count(); ++i) {
            const TRLBTitulo &x = retorno.Titulos.Items(i);
            if (!x.Liquidado) continue;
            // Compared as numbers because the widths differ: the title has "1", the returns have
            // 000000001 and 000001.
            EXPECT_EQ(x.NossoNumero.toLongLong(), t.NossoNumero.toLongLong());
            EXPECT_TRUE(x.DescricaoOcorrenciaOriginal.startsWith(QStringLiteral("06")));
            EXPECT_EQ(x.ValorRecebido, dinheiro(u"160,40"));
            EXPECT_EQ(x.DataOcorrencia, QDate(2026, 12, 11));
            ++pagos;
        }
        // The fixtures hold three and four titles, and the unpaid ones include one whose type is
        // toRetornoLiquidado; counting exactly one shows that they were all passed over.
        EXPECT_EQ(pagos, 1) << retornoFixture;
    }
}

// Through the return import: slip account 4 of bank 756 owes titles 1 and 2;
// its CNAB 240 return settles title 1 alone (title 2 came in with code 17),
// and the CNAB 400 return that reports title 1 paid again settles nothing more.
class ImportacaoRetorno756 : public ImportacaoDoBanco {};

TEST_F(ImportacaoRetorno756, CadaPagoBaixaUmaVezNosDoisLayouts)
{
    contaBoleto4("SICOOB", 7, "0001-9", "12345-6", "01", "123456-7", 0);
    // The codes 800 and 801 are the ones looked up in baixa below. The amounts are those of the
    // slips, so the 160,40 paid for the first includes 0,50 of interest.
    teste::TituloRetorno(dm(), 800, 600, "1", 159.90, 4);
    teste::TituloRetorno(dm(), 801, 601, "2", 89.90, 4);

    const retorno::LeituraRetorno r240 = leConta4("756_retorno240.ret");
    EXPECT_EQ(r240.pagos, 1);
    EXPECT_EQ(r240.totalPago, dinheiro(u"160,40"));
    // This has to come before the CNAB 400 file is read: the payment of title 1 in that file
    // counts as nothing new only because the title is already settled in the database.
    ASSERT_TRUE(retorno::ImportaRetorno(dm(), r240).ok());
    EXPECT_EQ(quantos("select count(*) from baixa where rpg_codigo in (800, 801)"), 1);

    const retorno::LeituraRetorno r400 = leConta4("756_retorno400.ret");
    // The file does carry a settled title, as its own reading test shows; the count is 0 because
    // the reading compares it with what the account still has open.
    EXPECT_EQ(r400.pagos, 0);
    // Counts the whole table, not just the two titles, so a settlement recorded under another code
    // would be noticed too.
    EXPECT_EQ(quantos("select count(*) from baixa"), 1);
}

TEST_F(Retorno756, Cnab400DefeituosoDizCadaLinhaENaoDaTitulos)
{
    QList<QByteArray> l = linhasFixture("756_retorno400.ret");
    poe(l[1], 153, "00000000159X0");
    l[3].truncate(300);
    l.removeLast();
    TRLBRemessa r;
    EXPECT_FALSE(r.LerRetornoDados(juntaLinhas(l)));
    EXPECT_EQ(r.Titulos.Count(), 0);
    // The lists are compared in order: the message about the whole file comes first, then the bad
    // lines as they stand in the file. Even the details that were intact give no title.
    EXPECT_EQ(rejeicoes(r), (QStringList{QStringLiteral("Arquivo incompleto: falta o registro trailer"),
                                         QStringLiteral("Linha 2: valor do título (153-165) não numérico"),
                                         QStringLiteral("Linha 4: tamanho 300, esperado 400")}));
}
