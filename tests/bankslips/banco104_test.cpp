/*
 * Follows bank 104 from a title's check digit to the payment booked from a return file. The first
 * tests compare digits, free fields, barcodes and slip texts with worked values; the next ones
 * compare remittance lines position by position in the CNAB 240 and CNAB 400 layouts. The return
 * tests read fixture files, some with a few bytes overwritten to provoke a refusal. The last
 * fixtures run the whole path, from the account editor or the return import to rows in the
 * database. Positions given to confereLinha and poe count from 1, while QString and QByteArray
 * offsets count from 0.
 */
#include "bancoteste.h"
#include "bankslips/banks/banco104.h"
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

// Agency 1234-5, account 654321, beneficiary 123456-7 on carteira 14: a
// company's slip to a person in Salvador, due on Saturday 10/01/2026.
TRLBTitulo tituloCaixa(const QString &nossoNumero = QStringLiteral("1"), const QString &carteira = QStringLiteral("14"))
{
    // Starts from the shared company-to-person title and overrides what these tests depend on; a
    // change here moves the barcodes and nearly every expected remittance line below.
    TRLBTitulo t = tituloEmpresaAPessoa(QStringLiteral("104"));
    TRLCedente &c = t.Cedente;
    c.CodigoCedente = QStringLiteral("123456");
    c.DigitoCodigoCedente = QStringLiteral("7");
    c.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    c.ContaBancaria.DigitoAgencia = QStringLiteral("5");
    // The account number is the beneficiary code backwards, so a field that takes one for the
    // other shows up: the file header wants 123456 at position 59, the batch header 654321 at
    // position 34.
    c.ContaBancaria.NumeroConta = QStringLiteral("654321");
    c.ContaBancaria.DigitoConta = QStringLiteral("0");
    t.Carteira = carteira;
    t.NossoNumero = nossoNumero;
    t.SeuNumero = QStringLiteral("01/12");
    t.NumeroDocumento = QStringLiteral("12345");
    t.DataDocumento = QDate(2025, 12, 14);
    t.DataVencimento = QDate(2026, 1, 10);
    t.ValorDocumento = dinheiro(u"159,90");
    TRLPessoa &s = t.Sacado;
    s.Endereco.Cidade = QStringLiteral("Salvador");
    s.Endereco.setEstado(QStringLiteral("BA"));
    s.Endereco.setCEP(QStringLiteral("40020-000"));
    return t;
}

// The second title of the files: a discharge with interest, discount, protest and a fine.
TRLBTitulo segundoTituloCaixa()
{
    // Differs from the first title in the optional fields, so that the two together exercise both
    // the filled and the empty form of each segment P field from 118 to 195.
    TRLBTitulo t = tituloCaixa(QStringLiteral("2"));
    t.TipoOcorrencia = TTipoOcorrencia::toRemessaBaixar;
    t.AceiteDocumento = TAceiteDocumento::adSim;
    t.EspecieDocumento = TEspecieDocumento::edApoliceSeguro;
    t.SeuNumero = QStringLiteral("02/12");
    t.ValorMoraJuros = dinheiro(u"0,50");
    t.DataMoraJuros = QDate(2026, 1, 11);
    t.ValorDesconto = dinheiro(u"1,00");
    t.DataDesconto = QDate(2026, 1, 5);
    t.ValorIOF = dinheiro(u"0,12");
    t.ValorAbatimento = dinheiro(u"2,50");
    // This amount is what makes the CNAB 240 file gain a segment R for the title; it comes out
    // there as 000000000000350, dated with the due date.
    t.ValorOutrasDespesas = dinheiro(u"3,50");
    // Five days after the due date of 10/01, which segment P writes as 05 in positions 222 and
    // 223.
    t.DataProtesto = QDate(2026, 1, 15);
    TRLPessoa &s = t.Sacado;
    // Written as 9 in CNAB 240 and as 03 in CNAB 400, while the first title's private person gives
    // 1 and 01.
    s.TipoInscricao = TTipoInscricao::tiOutro;
    s.NumeroCPFCGC = QStringLiteral("98765432000110");
    s.Nome = QStringLiteral("Funerária São José");
    s.Endereco.Complemento.clear();
    // Four digits without a dash: both layouts must complete it to 41310 and 000.
    s.Endereco.setCEP(QStringLiteral("4131"));
    return t;
}
}  // namespace

class Banco104 : public ComBancos {};

TEST_F(Banco104, NomeDigitoECampoLivre)
{
    const TRLBanco104 b;
    EXPECT_EQ(b.GetNomeBanco(), QStringLiteral("Caixa Econ. Federal"));
    EXPECT_EQ(b.GetImagem(), 4);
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
    // Carteira 12 is weighed with the prefix "14", hence the same digits as 14. With "24" the sum
    // for number 1 is 2x2 + 4x9 + 1x2 = 42, remainder 9, digit 2. For 80 and number 5 it is 5x2 +
    // 8x3 = 34, and remainder 1 gives 0. Carteira 11 yields an empty digit rather than an error.
    for (const auto &d : digitos)
        EXPECT_EQ(b.CalcularDigitoNossoNumero(tituloCaixa(QString::fromLatin1(d.nossoNumero),
                                                          QString::fromLatin1(d.carteira))),
                  QString::fromLatin1(d.digito))
            << d.carteira << " " << d.nossoNumero;

    // Reads as 1234567, 000, 1, 000, 4, 000000001, 4: code and digit, then the fifteen-digit
    // number cut in three with the carteira's "1" and "4" between the parts. The last 4 is a check
    // digit over the 24 before it: they sum to 161, remainder 7, 11 - 7 = 4.
    EXPECT_EQ(b.GetCampoLivreCodigoBarra(tituloCaixa()), QStringLiteral("1234567000100040000000014"));
    // Carteira 12 interleaves "14" as 14 does; 24 its own prefix.
    EXPECT_EQ(b.GetCampoLivreCodigoBarra(tituloCaixa(QStringLiteral("1"), QStringLiteral("12"))),
              QStringLiteral("1234567000100040000000014"));
    // This case tells the two check digits apart. On carteira 14 both come to 4, but here the
    // nosso número's digit is 2 while the field ends in 8: the "2" in place of "1" raises the sum
    // from 161 to 168, remainder 3, 11 - 3 = 8.
    EXPECT_EQ(b.GetCampoLivreCodigoBarra(tituloCaixa(QStringLiteral("1"), QStringLiteral("24"))),
              QStringLiteral("1234567000200040000000018"));
    // Carteira 80 has its own arrangement: 80, the number in eight places, the agency 1234, 870
    // and the code in eight places, 00098765. Neither the nosso número's digit nor the code's
    // digit is part of it.
    TRLBTitulo t80 = tituloCaixa(QStringLiteral("5"), QStringLiteral("80"));
    t80.Cedente.CodigoCedente = QStringLiteral("98765");
    EXPECT_EQ(b.GetCampoLivreCodigoBarra(t80), QStringLiteral("8000000005123487000098765"));

    // What the bank has no barcode for is refused, saying what it takes.
    const struct {
        const char *nome;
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
        // A fresh title for each case keeps one change from hiding behind another.
        TRLBTitulo t = tituloCaixa();
        r.muda(t);
        EXPECT_EQ(mensagemDe([&] { t.CodigoBarra(); }), QString::fromUtf8(r.mensagem)) << r.nome;
    }
    // A carteira that is not a number is refused already when the digit is calculated, unlike 11,
    // which is a number and only gives an empty digit.
    TRLBTitulo semNumero = tituloCaixa();
    semNumero.Carteira = QStringLiteral("1A");
    EXPECT_FALSE(mensagemDe([&] { b.CalcularDigitoNossoNumero(semNumero); }).isEmpty());
}

// Rows are ordered by the general digit, the fifth of the barcode, which takes each value from 1
// to 9 once. The second column is the nosso número's own digit; for 6 it is 1x2 + 4x9 + 6x2 = 50,
// remainder 6, digit 5.
TEST_F(Banco104, NoveTitulosComDigitoGeralDeUmANove)
{
    // Worked by hand: carteira 14, due 10/01/2026 (factor 1322), 159,90.
    confereBarras({
        {"6", "5", "10491132200000159901234567000100040000000065", "10491.23456 67000.100049 00000.000653 1 13220000015990"},
        {"17", "0", "10492132200000159901234567000100040000000170", "10491.23456 67000.100049 00000.001701 2 13220000015990"},
        {"18", "9", "10493132200000159901234567000100040000000189", "10491.23456 67000.100049 00000.001891 3 13220000015990"},
        {"19", "7", "10494132200000159901234567000100040000000197", "10491.23456 67000.100049 00000.001974 4 13220000015990"},
        {"1", "4", "10495132200000159901234567000100040000000014", "10491.23456 67000.100049 00000.000141 5 13220000015990"},
        {"2", "2", "10496132200000159901234567000100040000000022", "10491.23456 67000.100049 00000.000224 6 13220000015990"},
        {"3", "0", "10497132200000159901234567000100040000000030", "10491.23456 67000.100049 00000.000307 7 13220000015990"},
        {"4", "9", "10498132200000159901234567000100040000000049", "10491.23456 67000.100049 00000.000497 8 13220000015990"},
        {"5", "7", "10499132200000159901234567000100040000000057", "10491.23456 67000.100049 00000.000570 9 13220000015990"},
    }, [](const QString &n) { return tituloCaixa(n); });
    // Carteira 80 scans too.
    confereBarras({{"5", "0", "10498132200000159908000000005123487000098765",
                    "10498.00004 00005.123484 70000.987654 8 13220000015990"}},
                  [](const QString &n) {
                      // The shorter code must be set here because the helper's 123456 would give
                      // another free field than the one expected.
                      TRLBTitulo t = tituloCaixa(n, QStringLiteral("80"));
                      t.Cedente.CodigoCedente = QStringLiteral("98765");
                      return t;
                  });
}

// The slip shows carteira 12 as "CR" and 80 as "SR", and for 12 the number is printed with the
// prefix 14 and no slash. Only carteira 80 puts 870 and the code in eight places into the agency
// text.
TEST_F(Banco104, TextosDoBoleto)
{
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
        // All three texts start as "como veio", so the row for carteira 11 proves that an unserved
        // carteira leaves them untouched. The species text starts empty and must still become "RC"
        // for that carteira.
        QString agencia = QStringLiteral("como veio"), nn = agencia, carteira = agencia, especie;
        FormatarBoleto(t, agencia, nn, carteira, especie);
        EXPECT_EQ(agencia, QString::fromLatin1(c.agencia)) << c.carteira;
        EXPECT_EQ(nn, QString::fromLatin1(c.nossoNumero)) << c.carteira;
        EXPECT_EQ(carteira, QString::fromLatin1(c.textoCarteira)) << c.carteira;
        EXPECT_EQ(especie, QStringLiteral("RC")) << c.carteira;
    }
}

TEST_F(Banco104, RemessaCnab240CampoACampo)
{
    const QStringList l = linhasRemessa<TRLBanco104>(TLayoutArquivo::laCNAB240, {tituloCaixa(), segundoTituloCaixa()});
    // File header, batch header, P and Q of the first title, P, Q and R of the second, batch
    // trailer and file trailer make nine lines. The assertion must stop the test, since the
    // indexes below rely on that size.
    ASSERT_EQ(l.size(), 9);
    const QString cedente = a("VELKOR ASSISTENCIA FAMILIAR", 30);
    // The listed fields follow one another without a gap up to position 240; keep it so when
    // editing, or a stretch of the line goes unnamed. Accents are dropped and letters raised in
    // the company's name.
    confereLinha(l[0],
                 {{1, 3, "104"}, {4, 4, "0000"}, {8, 1, "0"}, {9, 9, brancos(9)}, {18, 1, "2"}, {19, 14, "12345678000195"},
                  {33, 20, zeros(20)}, {53, 5, "01234"}, {58, 1, "5"}, {59, 6, "123456"}, {65, 8, zeros(8)},
                  {73, 30, cedente}, {103, 30, a("CAIXA ECONOMICA FEDERAL", 30)}, {133, 10, brancos(10)}, {143, 1, "1"},
                  {144, 8, "14122026"}, {152, 6, "083000"}, {158, 6, "000042"}, {164, 3, "050"}, {167, 5, "00000"},
                  {172, 20, brancos(20)}, {192, 20, a("REMESSA-PRODUCAO", 20)}, {212, 29, brancos(29)}},
                 "cabeçalho do arquivo", 240);
    // The file number 42 is repeated here in eight places, where the file header has it in six,
    // and the company's document takes fifteen places instead of fourteen.
    confereLinha(l[1],
                 {{1, 3, "104"}, {4, 4, "0001"}, {8, 1, "1"}, {9, 1, "R"}, {10, 2, "01"}, {12, 2, "00"}, {14, 3, "030"},
                  {17, 1, " "}, {18, 1, "2"}, {19, 15, "012345678000195"}, {34, 6, "654321"}, {40, 14, zeros(14)},
                  {54, 5, "01234"}, {59, 1, "5"}, {60, 6, "654321"}, {66, 8, zeros(8)}, {74, 30, cedente},
                  {104, 80, brancos(80)}, {184, 8, "00000042"}, {192, 8, "14122026"}, {200, 8, zeros(8)},
                  {208, 33, brancos(33)}},
                 "cabeçalho do lote", 240);
    // Builds the expected segment P from what varies between the titles: the sequence, the
    // movement code, the numbers, the species, the acceptance mark and the protest block. The
    // caller's fields in meio must cover positions 118 to 195 exactly, because the fixed ones stop
    // at 117 and resume at 196.
    const auto p = [](const char *seq, const char *mov, const char *nn, const char *seu, const char *especie,
                      const char *aceite, std::vector<Campo> meio, const char *protesto) {
        std::vector<Campo> c = {{1, 3, "104"}, {4, 4, "0001"}, {8, 1, "3"}, {9, 5, seq}, {14, 1, "P"}, {15, 1, " "},
                                {16, 2, mov}, {18, 5, "01234"}, {23, 1, "5"}, {24, 6, "654321"}, {30, 11, zeros(11)},
                                {41, 2, "14"}, {43, 15, nn}, {58, 5, "11220"}, {63, 11, a(seu, 11)}, {74, 4, brancos(4)},
                                {78, 8, "10012026"}, {86, 15, "000000000015990"}, {101, 5, "00000"}, {106, 1, "0"},
                                {107, 2, especie}, {109, 1, aceite}, {110, 8, "14122025"}};
        c.insert(c.end(), meio.begin(), meio.end());
        // The title's own number appears a second time here, in 25 places, after the 11-place copy
        // at position 63.
        c.insert(c.end(), {{196, 25, a(seu, 25)}, {221, 7, protesto}, {228, 2, "09"}, {230, 10, zeros(10)},
                           {240, 1, " "}});
        return c;
    };
    // No interest: "3", no date, zeros; no discount: "0", the due date, zeros.
    confereLinha(l[2],
                 p("00001", "01", "000000000000001", "01/12", "02", "N",
                   {{118, 1, "3"}, {119, 8, "00000000"}, {127, 15, zeros(15)}, {142, 1, "0"}, {143, 8, "10012026"},
                    {151, 15, zeros(15)}, {166, 15, zeros(15)}, {181, 15, zeros(15)}},
                   "3001030"),
                 "segmento P 1", 240);
    // Street, number and complement are joined by single spaces into one field of 40, and the CEP
    // is split into five and three digits.
    confereLinha(l[3],
                 {{1, 3, "104"}, {4, 4, "0001"}, {8, 1, "3"}, {9, 5, "00002"}, {14, 1, "Q"}, {15, 1, " "}, {16, 2, "01"},
                  {18, 1, "1"}, {19, 15, "000012345678909"}, {34, 40, a("JOAO DA SILVA", 40)},
                  {74, 40, a("RUA DAS ACACIAS 120 APTO 3", 40)}, {114, 15, a("CENTRO", 15)}, {129, 5, "40020"},
                  {134, 3, "000"}, {137, 15, a("SALVADOR", 15)}, {152, 2, "BA"}, {154, 1, "0"}, {155, 15, zeros(15)},
                  {170, 71, brancos(71)}},
                 "segmento Q 1", 240);
    // Amounts are in cents without a separator: 0,50 of interest becomes 50, the 1,00 discount
    // 100, the 0,12 of IOF 12 and the 2,50 rebate 250, each filled with zeros to fifteen places.
    // Interest and discount now bring their own dates instead of zeros and the due date.
    confereLinha(l[4],
                 p("00003", "02", "000000000000002", "02/12", "20", "A",
                   {{118, 1, "1"}, {119, 8, "11012026"}, {127, 15, "000000000000050"}, {142, 1, "1"},
                    {143, 8, "05012026"}, {151, 15, "000000000000100"}, {166, 15, "000000000000012"},
                    {181, 15, "000000000000250"}},
                   "1052000"),
                 "segmento P 2", 240);
    // A short CEP is filled with zeros on the right of each part.
    confereLinha(l[5],
                 {{1, 3, "104"}, {4, 4, "0001"}, {8, 1, "3"}, {9, 5, "00004"}, {14, 1, "Q"}, {15, 1, " "}, {16, 2, "02"},
                  {18, 1, "9"}, {19, 15, "098765432000110"}, {34, 40, a("FUNERARIA SAO JOSE", 40)},
                  {74, 40, a("RUA DAS ACACIAS 120", 40)}, {114, 15, a("CENTRO", 15)}, {129, 5, "41310"},
                  {134, 3, "000"}, {137, 15, a("SALVADOR", 15)}, {152, 2, "BA"}, {154, 1, "0"}, {155, 15, zeros(15)},
                  {170, 71, brancos(71)}},
                 "segmento Q 2", 240);
    // The R continues the batch's count at 00005 and repeats the movement code 02 of its title's P
    // and Q.
    confereLinha(l[6],
                 {{1, 3, "104"}, {4, 4, "0001"}, {8, 1, "3"}, {9, 5, "00005"}, {14, 1, "R"}, {15, 1, " "}, {16, 2, "02"},
                  {18, 48, zeros(48)}, {66, 1, "1"}, {67, 8, "10012026"}, {75, 15, "000000000000350"},
                  {90, 151, brancos(151)}},
                 "segmento R 2", 240);
    // The batch counts itself in: its header, five segments and this trailer make 7.
    confereLinha(l[7],
                 {{1, 3, "104"}, {4, 4, "0001"}, {8, 1, "5"}, {9, 9, brancos(9)}, {18, 6, "000007"}, {24, 69, zeros(69)},
                  {93, 148, brancos(148)}},
                 "trailer do lote", 240);
    // One batch, and nine lines for the whole file, both headers and both trailers included.
    confereLinha(l[8],
                 {{1, 3, "104"}, {4, 4, "9999"}, {8, 1, "9"}, {9, 9, brancos(9)}, {18, 6, "000001"}, {24, 6, "000009"},
                  {30, 211, brancos(211)}},
                 "trailer do arquivo", 240);
}

TEST_F(Banco104, RemessaCnab240NumeraSegmentosNaOrdemEscrita)
{
    // Titles with a fine at the given places: each adds an R right after its Q.
    const struct {
        // One entry per title, in file order; true gives that title a fine and therefore a segment
        // R.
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
            // Numbers run from 1, so the titles of one file differ from each other.
            TRLBTitulo t = tituloCaixa(QString::number(i + 1));
            if (c.multas[i]) t.ValorOutrasDespesas = dinheiro(u"2,00");
            titulos << t;
        }
        const QStringList l = linhasRemessa<TRLBanco104>(TLayoutArquivo::laCNAB240, titulos);
        const QString segmentos = QString::fromLatin1(c.segmentos);
        ASSERT_EQ(l.size(), segmentos.size() + 4) << c.segmentos;
        // Skips the two headers and reads positions 9 to 14, the five-digit sequence followed by
        // the segment letter. In "PQPQRPQ" the fifth segment must read 00005R and the next 00006P:
        // the count neither restarts with a title nor skips.
        for (int i = 0; i < segmentos.size(); ++i)
            EXPECT_EQ(l[i + 2].mid(8, 6), QStringLiteral("%1%2").arg(i + 1, 5, 10, QChar(u'0')).arg(segmentos[i]))
                << c.segmentos;
        // For "PQPQRPQ", seven segments, the batch trailer must say 9 and the file trailer 11.
        EXPECT_EQ(l[l.size() - 2].mid(17, 6).toInt(), segmentos.size() + 2) << c.segmentos;
        EXPECT_EQ(l.back().mid(23, 6).toInt(), segmentos.size() + 4) << c.segmentos;
    }
}

TEST_F(Banco104, RemessasRecusadas)
{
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
    // The faulty title always comes second, after a good one, so the check covers a failure
    // halfway through. The output list must still hold just its old entry: a refused remittance
    // may not leave part of a file behind.
    for (const auto &c : casos) {
        TRLBRemessa r;
        r.LayoutArquivo = TLayoutArquivo::laCNAB240;
        r.Titulos.Add(tituloCaixa());
        TRLBTitulo t = tituloCaixa();
        c.muda(t);
        r.Titulos.Add(t);
        QStringList antes{QStringLiteral("de antes")};
        EXPECT_EQ(mensagemDe([&] { TRLBanco104().GerarRemessa(r, antes); }), QString::fromUtf8(c.mensagem)) << c.nome;
        EXPECT_EQ(antes, QStringList{QStringLiteral("de antes")}) << c.nome;
    }
    // A layout the bank does not write is no exception but a plain false, again with the list as
    // it was.
    TRLBRemessa r;
    r.LayoutArquivo = TLayoutArquivo::laOutro;
    r.Titulos.Add(tituloCaixa());
    QStringList antes{QStringLiteral("de antes")};
    EXPECT_FALSE(TRLBanco104().GerarRemessa(r, antes));
    EXPECT_EQ(antes, QStringList{QStringLiteral("de antes")});
}

namespace {
void leCaixa(TRLBRemessa &r, const QList<QByteArray> &linhas)
{
    // The name matters because some refusals quote it.
    r.NomeArquivo = QStringLiteral("RET104.RET");
    EXPECT_TRUE(TRLBanco104().LerRetorno(r, comoTexto(linhas)));
}

// The message a refused return gives.
QString mensagemRetornoCaixa(const QList<QByteArray> &linhas)
{
    // Uses its own object instead of leCaixa, which expects the reading to succeed.
    TRLBRemessa r;
    r.NomeArquivo = QStringLiteral("RET104.RET");
    return mensagemDe([&] { TRLBanco104().LerRetorno(r, comoTexto(linhas)); });
}

// The pairs of the hand-typed return at lines 3-4 (a payment, "06"), 5-6 (its
// tariff, "28") and 7-8, 9-10, 11-12 (refusals): pairs picked by those lines,
// renumbered, under the file's headers and trailers.
QList<QByteArray> retorno240Com(std::initializer_list<int> pares)
{
    // The fixture's lines are named from 1 and the list counts from 0, hence the i - 1 below. The
    // first two lines must be the headers and the last two the trailers.
    const QList<QByteArray> f = linhasFixture("104_retorno240.ret");
    QList<QByteArray> l{f[0], f[1]};
    int seq = 0;
    for (int par : pares)
        for (int i : {par, par + 1}) {
            QByteArray x = f[i - 1];
            // Renumbering keeps the sequence unbroken whichever pairs were picked, so that a
            // result depends on the pairs and not on a gap.
            poe(x, 9, QByteArray::number(++seq).rightJustified(5, '0'));
            l << x;
        }
    QByteArray trailerLote = f[f.size() - 2], trailerArquivo = f.back();
    // The trailers count as in a remittance: the pairs 3 and 5 give four segments, so 6 for the
    // batch and 8 for the file.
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
    // The return keeps the number with its leading zeros, ten digits wide; code that looks for the
    // title must compare by value or fill its own number first.
    EXPECT_EQ(pago.NossoNumero, QStringLiteral("0000000001"));
    EXPECT_EQ(pago.SeuNumero, QStringLiteral("01/12"));
    EXPECT_EQ(pago.OcorrenciaOriginal, QStringLiteral("06"));
    EXPECT_EQ(pago.DescricaoOcorrenciaOriginal, QStringLiteral("06 - LIQUIDAÇÃO"));
    EXPECT_EQ(pago.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_TRUE(pago.Liquidado);
    EXPECT_EQ(pago.DataVencimento, QDate(2026, 1, 10));
    EXPECT_EQ(pago.ValorDocumento, dinheiro(u"159,90"));
    // The bank's charge is kept apart from the payment: 159,90 plus 0,50 of interest is the 160,40
    // received, and the 2,50 is not taken off.
    EXPECT_EQ(pago.ValorDespesaCobranca, dinheiro(u"2,50"));
    EXPECT_EQ(pago.ValorMoraJuros, dinheiro(u"0,50"));
    EXPECT_EQ(pago.ValorRecebido, dinheiro(u"160,40"));
    EXPECT_EQ(pago.DataOcorrencia, QDate(2026, 1, 12));
    EXPECT_EQ(pago.DataCredito, QDate(2026, 1, 13));
    EXPECT_EQ(pago.MotivoRejeicaoComando, QString());
    EXPECT_EQ(pago.Sacado.TipoInscricao, TTipoInscricao::tiPessoaFisica);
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
        const char *ocorrencia, *descricao, *motivo;
        TTipoOcorrencia tipo;
    } recusas[] = {
        {"03", "03 - ENT. REJEITADA", "08 - Nosso numero invalido", TTipoOcorrencia::toRetornoRegistroRecusado},
        {"26", "99 - NÃO TRATADA", "VO - Outros motivos", TTipoOcorrencia::toRetornoComandoRecusado},
        {"30", "99 - NÃO TRATADA", "04 - Outros motivos", TTipoOcorrencia::toRetornoRegistroRecusado},
    };
    // Shifted by one because the payment is title 0. Codes 26 and 30 are described as not handled
    // and yet have a type, so the type does not depend on the description. The empty amount and
    // date show that each pair starts from a blank title.
    for (int i = 0; i < 3; ++i) {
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
        std::vector<const char *> titulos;
    } casos[] = {
        {"06 e depois 28 do mesmo título", {3, 5}, {"0000000001"}},
        {"28 na frente", {5}, {}},
        {"28 na frente de um título", {5, 7}, {"0000000002"}},
        {"28 entre dois títulos", {3, 5, 7}, {"0000000001", "0000000002"}},
        {"28 no fim", {7, 3, 5}, {"0000000002", "0000000001"}},
    };
    // The titles must come out in file order, which the last case checks by putting title 2 first.
    // A file with nothing but a tariff pair is still read successfully, with no titles and no
    // rejected line, unlike a file without any segment.
    for (const auto &c : casos) {
        TRLBRemessa r;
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
            EXPECT_EQ(t.ValorDespesaCobranca, pago ? dinheiro(u"2,50") : Money()) << c.caso;
        }
    }
}

TEST_F(Banco104, RetornoCnab240Recusado)
{
    const QList<QByteArray> f = linhasFixture("104_retorno240.ret");
    // Headers and a trailer with no segment between them get the same message as a file without
    // any line.
    EXPECT_EQ(mensagemRetornoCaixa({f[0], f[1], f.back()}), QStringLiteral("O retorno está vazio. Não há dados para processar"));
    EXPECT_EQ(mensagemRetornoCaixa({}), QStringLiteral("O retorno está vazio. Não há dados para processar"));
    QList<QByteArray> outroBanco = f;
    poe(outroBanco[0], 1, "237");
    EXPECT_EQ(mensagemRetornoCaixa(outroBanco), QStringLiteral("Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal"));
    QList<QByteArray> remessa = f;
    // A 1 at position 143 is what the bank's own remittance header carries, so the file is taken
    // for a remittance and refused by name.
    poe(remessa[0], 143, "1");
    EXPECT_EQ(mensagemRetornoCaixa(remessa),
              QStringLiteral("RET104.RET não é um arquivo de retorno de cobrança com layout CNAB240"));
    QList<QByteArray> semLote = f;
    // The file header still passes here; the refusal comes from the batch header, which now looks
    // like that of a remittance.
    poe(semLote[1], 9, "R01");
    EXPECT_EQ(mensagemRetornoCaixa(semLote), QStringLiteral("Este não é um lote de retorno de cobrança"));

    // A blank amount is zero; a bad one is told by its line and leaves no title.
    QList<QByteArray> branco = f;
    // Blanks the interest in the payment's second line. The amount received must stay 160,40,
    // which shows that it is read from its own field and not added up.
    poe(branco[3], 18, QByteArray(15, ' '));
    TRLBRemessa r;
    leCaixa(r, branco);
    ASSERT_EQ(r.Titulos.Count(), 4);
    EXPECT_EQ(r.Titulos.Items(0).ValorMoraJuros, Money());
    EXPECT_EQ(r.Titulos.Items(0).ValorRecebido, dinheiro(u"160,40"));
    QList<QByteArray> ruim = f;
    // A letter at the end of the first title's amount. The reading still returns true, yet none of
    // the four titles is kept, so a caller has to look at LinhasRejeitadas and not only at the
    // result.
    poe(ruim[2], 82, "00000000001599X");
    TRLBRemessa rr;
    EXPECT_TRUE(TRLBanco104().LerRetorno(rr, comoTexto(ruim)));
    EXPECT_EQ(rr.Titulos.Count(), 0);
    EXPECT_EQ(rr.LinhasRejeitadas.size(), 1);
}

TEST_F(Banco104, RemessaCnab400CampoACampo)
{
    TRLBTitulo primeiro = tituloCaixa(QStringLiteral("1"));
    primeiro.Instrucoes = QStringList{QStringLiteral("Não receber"), QStringLiteral("após 30 dias")};
    const QStringList l = linhasRemessa<TRLBanco104>(TLayoutArquivo::laCNAB400, {primeiro, segundoTituloCaixa()});
    ASSERT_EQ(l.size(), 4);
    // Here the account takes eleven places with its digit right after them, and the file number 42
    // is cut to five places.
    confereLinha(l[0],
                 {{1, 11, "01REMESSA01"}, {12, 15, a("COBRANCA", 15)}, {27, 4, "1234"}, {31, 11, "00000654321"},
                  {42, 1, "0"}, {43, 4, brancos(4)}, {47, 30, a("VELKOR ASSISTENCIA FAMILIAR", 30)}, {77, 3, "104"},
                  {80, 15, a("C ECON FEDERAL", 15)}, {95, 6, "141226"}, {101, 289, brancos(289)}, {390, 5, "00042"},
                  {395, 6, "000001"}},
                 "cabeçalho");
    // Builds a detail line from what differs between the two titles. Everything written out here
    // is expected for both, including 01 at position 109, 09 at 148, N at 150 and zeros from 161
    // to 218, although the second title is a discharge with interest, discount and rebate.
    const auto detalhe = [](const char *seq, const char *nn, const char *dv, const char *seu, const char *instrucoes,
                            const char *inscricao, const char *documento, const char *nome, const char *rua,
                            const char *cep) {
        return std::vector<Campo>{
            {1, 1, "1"}, {2, 2, "02"}, {4, 14, "12345678000195"}, {18, 4, "1234"}, {22, 11, "00000654321"},
            {33, 1, "0"}, {34, 2, brancos(2)}, {36, 2, "00"}, {38, 25, a(seu, 25)}, {63, 10, nn}, {73, 1, dv},
            {74, 3, brancos(3)}, {77, 30, a(instrucoes, 30)}, {107, 2, "14"}, {109, 2, "01"}, {111, 10, a(seu, 10)},
            {121, 6, "100126"}, {127, 13, "0000000015990"}, {140, 3, "104"}, {143, 5, "00000"}, {148, 2, "09"},
            {150, 1, "N"}, {151, 6, "141225"}, {157, 4, brancos(4)}, {161, 58, zeros(58)}, {219, 2, inscricao},
            {221, 14, documento}, {235, 40, a(nome, 40)}, {275, 40, a(rua, 40)}, {315, 12, a("CENTRO", 12)},
            {327, 8, cep}, {335, 15, a("SALVADOR", 15)}, {350, 2, "BA"}, {352, 16, zeros(16)}, {368, 22, brancos(22)},
            {390, 4, "0000"}, {394, 1, "1"}, {395, 6, seq}};
    };
    confereLinha(l[1], detalhe("000002", "0000000001", "4", "01/12", "NAO RECEBER  APOS 30 DIAS", "01",
                               "00012345678909", "JOAO DA SILVA", "RUA DAS ACACIAS 120 APTO 3", "40020000"),
                 "detalhe 1");
    // The digit 2 follows from 1x2 + 4x9 + 2x2 = 42, remainder 9, 11 - 9 = 2. Without instructions
    // the 30 places at 77 stay blank.
    confereLinha(l[2], detalhe("000003", "0000000002", "2", "02/12", "", "03", "98765432000110",
                               "FUNERARIA SAO JOSE", "RUA DAS ACACIAS 120", "41310000"),
                 "detalhe 2");
    confereLinha(l[3], {{1, 1, "9"}, {2, 393, brancos(393)}, {395, 6, "000004"}}, "trailer");

    // A title of another bank stops the file.
    TRLBRemessa r;
    // The wrong title is again the second one. This layout's message names only the bank, while
    // the CNAB 240 one also gives the nosso número.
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
    // This layout delivers the title's number in NumeroDocumento, where the CNAB 240 reading fills
    // SeuNumero.
    EXPECT_EQ(pago.NumeroDocumento, QStringLiteral("01/12"));
    EXPECT_EQ(pago.Carteira, QStringLiteral("14"));
    // The codes of the two layouts must not be mixed: a payment is 21 here and 06 in CNAB 240, and
    // 06 here only reports altered data.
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
    // A reason code missing from the list keeps its three characters and gets the general text.
    EXPECT_EQ(r.Titulos.Items(3).MotivoRejeicaoComando, QStringLiteral("005 - Outros motivos"));
}

TEST_F(Banco104, RetornoCnab400Recusado)
{
    const QList<QByteArray> f = linhasFixture("104_retorno400.ret");
    EXPECT_EQ(mensagemRetornoCaixa({f[0], f.back()}), QStringLiteral("O retorno está vazio. Não há dados para processar"));
    // One character short in the header is enough to refuse the file, and the message gives the
    // length found.
    EXPECT_EQ(mensagemRetornoCaixa({f[0].left(399), f[1], f.back()}), QStringLiteral("Tamanho de registro inválido: 399"));
    QList<QByteArray> outroBanco = f;
    poe(outroBanco[0], 77, "237");
    EXPECT_EQ(mensagemRetornoCaixa(outroBanco), QStringLiteral("Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal"));
    QList<QByteArray> remessa = f;
    poe(remessa[0], 1, "01REMESSA");
    EXPECT_EQ(mensagemRetornoCaixa(remessa), QStringLiteral("RET104.RET não é um arquivo de retorno de cobrança com layout CNAB400"));
    // A blank amount is zero.
    QList<QByteArray> branco = f;
    // Position 267 holds the interest in thirteen places; blanking it costs neither the title nor
    // the line.
    poe(branco[1], 267, QByteArray(13, ' '));
    TRLBRemessa r;
    leCaixa(r, branco);
    ASSERT_EQ(r.Titulos.Count(), 4);
    EXPECT_EQ(r.Titulos.Items(0).ValorMoraJuros, Money());
}

// From the account editor to the bank's returns: a Caixa account of
// carteira 14 numbers its first slip 1, the slip scans, both remittances
// carry it, and each return pays it once.
class CaixaDePontaAPonta : public ComModulosBanco<ComBanco> {};

TEST_F(CaixaDePontaAPonta, TituloNumeradoEnviadoEPagoNosDoisLayouts)
{
    TInfoCta info;
    QString numero;
    // The helper fills info and numero through references, so the test has to stop if it fails:
    // all that follows uses them.
    ASSERT_NO_FATAL_FAILURE(
        ContaNovaDoEditor(dm(), {"CAIXA", 2, "1234-5", "123456-7", "14", nullptr, ContaCnab240}, info, numero));
    EXPECT_EQ(info.cta_banco, QStringLiteral("104"));

    TRLBTitulo t = tituloCaixa(numero);
    EXPECT_EQ(t.NossoNumero, QStringLiteral("1"));
    // Puts the editor's account over the helper's data, so the digit and the digitable line below
    // are proved for an account saved by the program. The line is the one worked out for number 1
    // in the list of nine titles.
    PreencheCedenteConta(t, info);
    EXPECT_EQ(t.DigitoNossoNumero(), QStringLiteral("4"));
    EXPECT_EQ(t.CodigoBarra().LinhaDigitavel(), QStringLiteral("10491.23456 67000.100049 00000.000141 5 13220000015990"));

    QTemporaryDir pasta;
    for (const auto &[layout, nome, retornoFixture, linha, inicio, numero] :
         {std::tuple{TLayoutArquivo::laCNAB240, "261214.REM", "104_retorno240.ret", 2, 42, "000000000000001"},
          std::tuple{TLayoutArquivo::laCNAB400, "261214-2.REM", "104_retorno400.ret", 1, 62, "0000000001"}}) {
        TRLBRemessa remessa;
        QList<QByteArray> enviadas;
        ASSERT_NO_FATAL_FAILURE(
            gravaRemessaDoTitulo(remessa, t, layout, pasta.filePath(QString::fromLatin1(nome)), enviadas));
        ASSERT_GE(enviadas.size(), 4);
        const QByteArray esperado(numero);
        EXPECT_EQ(enviadas[linha].mid(inicio, esperado.size()), esperado) << nome;

        TRLBRemessa retorno;
        // Neither bank nor layout is passed in, so the file's content alone must lead to the right
        // reading.
        ASSERT_TRUE(retorno.LerRetornoDados(fixtureBoleto(retornoFixture))) << retornoFixture;
        int pagos = 0;
        for (int i = 0; i < retorno.Titulos.Count(); ++i) {
            const TRLBTitulo &x = retorno.Titulos.Items(i);
            // Compares by value because the title holds "1" and the return "0000000001".
            if (x.NossoNumero.toLongLong() != t.NossoNumero.toLongLong()) continue;
            EXPECT_TRUE(x.Liquidado) << retornoFixture;
            EXPECT_EQ(x.ValorDocumento, t.ValorDocumento);
            EXPECT_EQ(x.ValorRecebido, dinheiro(u"160,40"));
            ++pagos;
        }
        // Exactly one: a tariff pair read as a title would make it two, and a lost payment none.
        EXPECT_EQ(pagos, 1) << retornoFixture;
    }
}

// Through the return import: slip account 4 of bank 104 owes titles 1 and 2.
// The CNAB 240 return pays title 1 once (its tariff pair is no second
// payment) and refuses title 2; the CNAB 400 return that reports title 1 paid
// again and title 2's data altered settles nothing more.
class ImportacaoRetorno104 : public ImportacaoDoBanco {};

TEST_F(ImportacaoRetorno104, PagoBaixaUmaVezNosDoisLayouts)
{
    contaBoleto4("CAIXA", 2, "1234-5", "654321-0", "14", nullptr, 0);
    // Receivable 800 carries nosso número 1 and 801 number 2, both on slip account 4, with the
    // same amounts as in the return files.
    teste::TituloRetorno(dm(), 800, 600, "1", 159.90, 4);
    teste::TituloRetorno(dm(), 801, 601, "2", 200.00, 4);

    const retorno::LeituraRetorno r240 = leConta4("104_retorno240.ret");
    EXPECT_EQ(r240.pagos, 1);
    // The total is what the customer paid, interest included, not the 159,90 of the title.
    EXPECT_EQ(r240.totalPago, dinheiro(u"160,40"));
    ASSERT_TRUE(retorno::ImportaRetorno(dm(), r240).ok());
    // The two counts belong together: the first finds the payment on title 1, the second shows
    // that title 2 got none.
    EXPECT_EQ(quantos("select count(*) from baixa where rpg_codigo = 800"), 1);
    EXPECT_EQ(quantos("select count(*) from baixa"), 1);

    // Must be read after the import above, as title 1 counts as paid only while it is still open.
    // This reading is not imported, and the row count shows that reading alone books nothing.
    const retorno::LeituraRetorno r400 = leConta4("104_retorno400.ret");
    EXPECT_EQ(r400.pagos, 0);
    EXPECT_EQ(quantos("select count(*) from baixa"), 1);
}

// The CNAB 400 return alone pays title 1 (21) and leaves title 2 (06) open.
TEST_F(ImportacaoRetorno104, Cnab400Liquida21ENao06)
{
    contaBoleto4("CAIXA", 2, "1234-5", "654321-0", "14", nullptr, 1);
    teste::TituloRetorno(dm(), 800, 600, "1", 159.90, 4);
    teste::TituloRetorno(dm(), 801, 601, "2", 200.00, 4);
    const retorno::LeituraRetorno r400 = leConta4("104_retorno400.ret");
    // With no earlier import the same file now gives one payment, so the zero in the test above
    // comes from the settled title and not from the file.
    EXPECT_EQ(r400.pagos, 1);
    EXPECT_EQ(r400.totalPago, dinheiro(u"160,40"));
    ASSERT_TRUE(retorno::ImportaRetorno(dm(), r400).ok());
    EXPECT_EQ(quantos("select count(*) from baixa where rpg_codigo = 800"), 1);
    EXPECT_EQ(quantos("select count(*) from baixa"), 1);
}
