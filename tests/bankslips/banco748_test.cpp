/*
 * Checks how slips of bank 748 are numbered, bar-coded, printed, sent to the bank and read back,
 * against values written out in full. The slip and remittance tests start from tituloSicredi,
 * change a few fields and compare the text, record or refusal message that comes from TRLBanco748,
 * called directly or through TRLBTitulo and TRLBRemessa. The return tests read one fixture,
 * 748_retorno.ret, whole or with chosen bytes overwritten. The last test joins the steps: an
 * account made in the editor supplies the number, which is then bar-coded, sent and looked up in
 * that same return.
 */
#include "bancoteste.h"
#include "bankslips/banks/banco748.h"
#include "bankslips/codigobarra.h"
#include "bankslips/contaboleto.h"
#include "bankslips/remessa.h"
#include "bancosteste.h"
#include "titulosteste.h"
#include "contaeditor.h"
#include "finance/contas.h"
#include "modulosteste.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

using namespace velkor;
using namespace velkor::teste;

namespace {
// Cooperative 0101, post 05, beneficiary 12345; a company paid by a person in Manaus.
TRLBTitulo tituloSicredi(const QString &nossoNumero = QStringLiteral("200001"), const QDate &vencimento = QDate(2026, 1, 10))
{
    // The helper supplies the two parties; the values set below feed the hand-worked digits, bar
    // codes and records of the tests, so changing one here means working those out again.
    TRLBTitulo t = tituloEmpresaAPessoa(QStringLiteral("748"));
    TRLCedente &c = t.Cedente;
    c.CodigoCedente = QStringLiteral("12345");
    c.ContaBancaria.CodigoAgencia = QStringLiteral("0101");
    // DigitoAgencia holds the two-digit post, not a check digit. It goes into the digit of the
    // number, the free field of the bar code and the printed 0101.05/12345.
    c.ContaBancaria.DigitoAgencia = QStringLiteral("05");
    c.ContaBancaria.NumeroConta = QStringLiteral("12345");
    c.ContaBancaria.DigitoConta = QStringLiteral("0");
    // The same 12345 stands in the beneficiary code, the account, the agreement and the document
    // number, so a 12345 in a result does not tell by itself which field it came from. Tests that
    // need to know change one of them, to 777 or 123456 for example.
    c.ContaBancaria.Convenio = QStringLiteral("12345");
    t.Carteira = QStringLiteral("01");
    t.NossoNumero = nossoNumero;
    t.SeuNumero = QStringLiteral("01/12");
    t.NumeroDocumento = QStringLiteral("12345");
    t.DataProcessamento = QDate(2026, 12, 14);
    t.DataDocumento = QDate(2025, 12, 14);
    // The due date does more than fill a date field: its year is part of the number and of its
    // digit, and the day sets the factor in the bar code.
    t.DataVencimento = vencimento;
    t.ValorDocumento = dinheiro(u"159,90");
    t.ValorMoraJuros = dinheiro(u"0,50");
    return t;
}


}  // namespace

class Banco748 : public ComBancos {};

TEST_F(Banco748, DigitoCampoLivreETextosDoBoleto)
{
    const TRLBanco748 b;
    EXPECT_EQ(b.GetNomeBanco(), QStringLiteral("BANSICREDI"));
    EXPECT_EQ(b.GetImagem(), 19);
    // A bank object with no code set has an empty digit, while the 748 of the slip's account gives
    // X.
    EXPECT_EQ(TRLBanco().Digito(), QString());
    // Due in 2025: the digit of 0101051234525200001, worked by hand.
    const TRLBTitulo t = tituloSicredi(QStringLiteral("200001"), QDate(2025, 3, 15));
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Digito(), QStringLiteral("X"));
    // Modulo 11 with weights 2 to 9 repeated from the right: the products of 0101051234525200001
    // add up to 171, 171 mod 11 is 6, and 11 - 6 gives 5. The 25 before 200001 is the year of the
    // due date. Due in 2026 the same number adds 8 to the sum, 179 leaves 3, and the digit is 8,
    // as in the later tests.
    EXPECT_EQ(b.CalcularDigitoNossoNumero(t), QStringLiteral("5"));
    // The static form takes the five parts without a slip. It, the member and the slip's own
    // DigitoNossoNumero have to agree, or the digit printed could differ from the one sent.
    EXPECT_EQ(TRLBanco748::CalcularDigitoNossoNumeroDe(QStringLiteral("0101"), QStringLiteral("05"), QStringLiteral("12345"),
                                                       QDate(2025, 3, 15), QStringLiteral("200001")),
              QStringLiteral("5"));
    EXPECT_EQ(t.DigitoNossoNumero(), QStringLiteral("5"));
    // The 25 digits split as 1, 1, then 25 200001 5 (year, number, digit), 0101 (cooperative), 05
    // (post), 12345 (beneficiary), 1, 0 and the closing digit 3.
    EXPECT_EQ(b.GetCampoLivreCodigoBarra(t), QStringLiteral("1125200001501010512345103"));
    // The same modulo 11 over the first 24 digits: the sum is 250, 250 mod 11 is 8, and 11 - 8
    // gives 3.
    EXPECT_EQ(TRLBanco748::CalcularDigitoCampoLivre(QStringLiteral("112520000150101051234510")), QStringLiteral("3"));
    TRLBTitulo cem = t;
    cem.ValorDocumento = dinheiro(u"100,00");
    // The bar code reads 748, 9 (currency), 1 (general digit), 1021 (due date factor), 0000010000
    // (100,00 in cents) and then the free field. The factor restarted at 1000 on 22/02/2025, and
    // 15/03/2025 is 21 days later.
    EXPECT_EQ(cem.CodigoBarra().Codigo, QStringLiteral("74891102100000100001125200001501010512345103"));
    // The typed line rearranges the same digits and adds a modulo 10 digit to each of the first
    // three blocks. In the first, 748911252 with weights 2 and 1 from the right, digits of each
    // product added, sums to 41, and 50 - 41 gives the 9 that ends 74891.12529.
    EXPECT_EQ(cem.CodigoBarra().LinhaDigitavel(),
              QStringLiteral("74891.12529 00001.501014 05123.451030 1 10210000010000"));

    QString agencia, nn, carteira = t.Carteira, especie;
    FormatarBoleto(t, agencia, nn, carteira, especie);
    EXPECT_EQ(agencia, QStringLiteral("0101.05/12345"));
    EXPECT_EQ(nn, QStringLiteral("25/200001-5"));
    EXPECT_EQ(carteira, QStringLiteral(" 01"));
    EXPECT_EQ(especie, QStringLiteral("DM"));
    // The printed beneficiary code is the slip's own, the account number stays in the numbers.
    TRLBTitulo impresso = t;
    // A code shorter than five digits is padded with zeros on the left, so 777 prints as 00777.
    // The digit stays 5 because the calculation does not use this field.
    impresso.Cedente.CodigoCedente = QStringLiteral("777");
    b.FormatarBoleto(impresso, agencia, nn, carteira, especie);
    EXPECT_EQ(agencia, QStringLiteral("0101.05/00777"));
    EXPECT_EQ(nn, QStringLiteral("25/200001-5"));
    EXPECT_EQ(LocalPagamentoBoleto(t), QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));

    const struct {
        TEspecieDocumento especie;
        const char *sigla;
    } siglas[] = {{TEspecieDocumento::edDuplicataRural, "DR"},  {TEspecieDocumento::edDuplicataServico, "DS"},
                  {TEspecieDocumento::edLetraCambio, "LC"},     {TEspecieDocumento::edNotaDebito, "ND"},
                  {TEspecieDocumento::edNotaPromissoria, "NP"}, {TEspecieDocumento::edNotaPromissoriaRural, "NR"},
                  {TEspecieDocumento::edNotaSeguro, "NS"},      {TEspecieDocumento::edOutros, "OS"},
                  {TEspecieDocumento::edRecibo, "RC"},          {TEspecieDocumento::edFatura, ""},
                  {TEspecieDocumento::edCheque, ""}};
    for (const auto &s : siglas) {
        TRLBTitulo k = tituloSicredi();
        k.EspecieDocumento = s.especie;
        // Starting from a text that is no valid abbreviation shows that a kind without one, such
        // as edFatura, clears the output instead of leaving the old value there.
        especie = QStringLiteral("x");
        b.FormatarBoleto(k, agencia, nn, carteira, especie);
        EXPECT_EQ(especie, QString::fromLatin1(s.sigla)) << int(s.especie);
    }
}

TEST_F(Banco748, NossoNumeroForaDaFaixaDoBancoERecusado)
{
    const TRLBanco748 b;
    // The list covers a first digit of 0 or 1, too few digits, too many, a letter in the last
    // place and no number at all. 2000011 starts with a valid 2 and fails by length alone.
    for (const char *numero : {"000123", "123", "100001", "1999999", "20000A", "", "2000011"}) {
        const TRLBTitulo t = tituloSicredi(QString::fromLatin1(numero));
        const QString esperado =
            QStringLiteral("O nosso número \"%1\" não serve ao Sicredi: ele deve ter seis dígitos, o primeiro deles (o "
                           "byte de geração) de 2 a 9. O retorno do banco ignora qualquer outro, e o título nunca seria "
                           "baixado. Verifique o gerador de nosso número da conta: o de uma conta do Sicredi começa em "
                           "200000.")
                .arg(QString::fromLatin1(numero));
        // The same text has to come from the digit, the free field, the full bar code and the
        // remittance, so a bad number is stopped at whichever step meets it first.
        EXPECT_EQ(mensagemDe([&] { b.CalcularDigitoNossoNumero(t); }), esperado) << numero;
        EXPECT_EQ(mensagemDe([&] { b.GetCampoLivreCodigoBarra(t); }), esperado) << numero;
        EXPECT_EQ(mensagemDe([&] { t.CodigoBarra(); }), esperado) << numero;
        EXPECT_EQ(recusaRemessa<TRLBanco748>(TLayoutArquivo::laCNAB400, t), esperado) << numero;
    }
    // Both ends of the range are accepted: 200000 is the lowest valid number and 999999 the
    // highest. An empty result means the remittance was not refused.
    for (const char *numero : {"200000", "299999", "900001", "999999"})
        EXPECT_TRUE(recusaRemessa<TRLBanco748>(TLayoutArquivo::laCNAB400, tituloSicredi(QString::fromLatin1(numero))).isEmpty()) << numero;
    // The year of the number is the due date's: no due date, no number.
    EXPECT_EQ(mensagemDe([&] { b.CalcularDigitoNossoNumero(tituloSicredi(QStringLiteral("200001"), QDate())); }),
              QStringLiteral("O título de nosso número 200001 não tem data de vencimento: o número do Sicredi leva o ano "
                             "do vencimento."));
}

// Each row gives the number, its digit, the bar code and the typed line; the general digit in
// position 5 runs from 1 to 9. The rows also reach the edges of modulo 11. For 200005 the number's
// sum is 187, remainder 0, and 11 becomes digit 0. In the free field, 200005 sums to 253
// (remainder 0) and 200003 to 265 (remainder 1), and both end in 0.
TEST_F(Banco748, NoveTitulosComDigitoGeralDeUmANove)
{
    // Worked by hand from the bank's rules: due 10/01/2026 (factor 1322), 159,90.
    confereBarras({
        {"200005", "0", "74891132200000159901126200005001010512345100", "74891.12628 00005.001011 05123.451006 1 13220000015990"},
        {"200097", "2", "74892132200000159901126200097201010512345100", "74891.12628 00097.201016 05123.451006 2 13220000015990"},
        {"200002", "6", "74893132200000159901126200002601010512345104", "74891.12628 00002.601011 05123.451048 3 13220000015990"},
        {"200004", "2", "74894132200000159901126200004201010512345105", "74891.12628 00004.201018 05123.451055 4 13220000015990"},
        {"200006", "9", "74895132200000159901126200006901010512345106", "74891.12628 00006.901011 05123.451063 5 13220000015990"},
        {"200008", "5", "74896132200000159901126200008501010512345107", "74891.12628 00008.501017 05123.451071 6 13220000015990"},
        {"200003", "4", "74897132200000159901126200003401010512345100", "74891.12628 00003.401015 05123.451006 7 13220000015990"},
        {"200001", "8", "74898132200000159901126200001801010512345109", "74891.12628 00001.801018 05123.451097 8 13220000015990"},
        {"200017", "4", "74899132200000159901126200017401010512345102", "74891.12628 00017.401019 05123.451022 9 13220000015990"},
    }, [](const QString &n) { return tituloSicredi(n); });
}

// Each entry given to confereLinha is a column counted from 1, a width and the expected text. The
// entries of a record follow one another without a gap up to column 400, so a field that shifts or
// spills over shows up in its neighbours too.
TEST_F(Banco748, RemessaDeDoisTitulosCampoACampo)
{
    TRLBRemessa r;
    r.NumeroArquivo = 42;
    r.Titulos.Add(tituloSicredi());
    TRLBTitulo t2 = tituloSicredi(QStringLiteral("200002"));
    t2.TipoOcorrencia = TTipoOcorrencia::toRemessaBaixar;
    t2.AceiteDocumento = TAceiteDocumento::adSim;
    t2.DiaProtesto = 5;
    t2.ValorAbatimento = dinheiro(u"2,50");
    // 99,99 and the 999,99 of interest below are the largest amounts accepted. The first fills all
    // four of its columns, 93 to 96, as 9999.
    t2.ValorOutrasDespesas = dinheiro(u"99,99");
    t2.ValorMoraJuros = dinheiro(u"999,99");
    t2.DataDesconto = QDate(2026, 1, 5);
    t2.ValorDesconto = dinheiro(u"1,00");
    // With no document date, columns 151 to 156 are written as six zeros rather than blanks.
    t2.DataDocumento = QDate();
    t2.Sacado.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
    t2.Sacado.NumeroCPFCGC = QStringLiteral("98765432000110");
    // The name is longer than its 40 columns: it loses its accents, goes to capitals and is cut
    // after "COMERCIO E". Unlike a number that is too wide, a long name does not refuse the slip.
    t2.Sacado.Nome = QStringLiteral("Funerária São José de Ribamar Comércio e Serviços Ltda");
    t2.Sacado.Endereco.Rua = QStringLiteral("Av. Paulista");
    t2.Sacado.Endereco.Numero = QStringLiteral("1000");
    t2.Sacado.Endereco.Complemento = QString();
    // Only seven digits are given, and the record shows 01310100: the missing digit is filled with
    // a zero on the right. Filling on the left would give 00131010, a different place.
    t2.Sacado.Endereco.setCEP(QStringLiteral("01310-10"));
    t2.Sacado.SacadorAvalista = QStringLiteral("Maria Avalista");
    // The guarantor's CPF loses its punctuation and is aligned right with blanks in 14 columns,
    // while the payer's CPF in the first record is filled with zeros. The two fields do not share
    // a filling rule.
    t2.Sacado.SacadorAvalistaCPF = QStringLiteral("987.654.321-00");
    r.Titulos.Add(t2);

    QStringList l;
    ASSERT_TRUE(TRLBanco748().GerarRemessa(r, l));
    ASSERT_EQ(l.size(), 4);
    confereLinha(l[0],
                 {{1, 11, "01REMESSA01"}, {12, 15, a("COBRANCA", 15)}, {27, 5, "12345"}, {32, 14, "12345678000195"},
                  {46, 31, brancos(31)}, {77, 3, "748"}, {80, 15, a("SICREDI", 15)}, {95, 8, "20261214"},
                  {103, 8, brancos(8)}, {111, 7, "0000042"}, {118, 273, brancos(273)}, {391, 4, "2.00"},
                  {395, 6, "000001"}},
                 "header");
    // Columns 48 to 56 join the year 26, the number 200001 and its digit 8. Column 111 carries the
    // number again, not SeuNumero or NumeroDocumento. Amounts are in cents, so 0,50 of interest is
    // 0000000000050. Without protest days both protest fields stay 00.
    confereLinha(l[1],
                 {{1, 1, "1"}, {2, 3, "AAA"}, {5, 12, brancos(12)}, {17, 3, "AAA"}, {20, 28, brancos(28)},
                  {48, 9, "262000018"}, {57, 6, brancos(6)}, {63, 8, "20261214"}, {71, 1, " "}, {72, 1, "N"},
                  {73, 1, " "}, {74, 1, "B"}, {75, 8, brancos(8)}, {83, 10, zeros(10)}, {93, 4, "0000"},
                  {97, 12, brancos(12)}, {109, 2, "01"}, {111, 10, a("200001", 10)}, {121, 6, "100126"},
                  {127, 13, "0000000015990"}, {140, 9, brancos(9)}, {149, 1, "A"}, {150, 1, "N"}, {151, 6, "141225"},
                  {157, 2, "00"}, {159, 2, "00"}, {161, 13, "0000000000050"}, {174, 6, "000000"},
                  {180, 13, zeros(13)}, {193, 13, zeros(13)}, {206, 13, zeros(13)}, {219, 1, "1"}, {220, 1, "0"},
                  {221, 14, "00012345678909"}, {235, 40, a("JOAO DA SILVA", 40)},
                  {275, 40, a("RUA DAS ACACIAS 120 APTO 3", 40)}, {315, 5, "00000"}, {320, 6, "000000"},
                  {326, 1, " "}, {327, 8, "69000000"}, {335, 5, "00000"}, {340, 14, brancos(14)},
                  {354, 41, brancos(41)}, {395, 6, "000002"}},
                 "detalhe 1");
    // Five protest days give 06 in column 157 and 05 in column 159. The write-off changes the
    // occurrence to 02, and the discount brings its date, 050126, along with its amount.
    confereLinha(l[2],
                 {{1, 1, "1"}, {2, 3, "AAA"}, {5, 12, brancos(12)}, {17, 3, "AAA"}, {20, 28, brancos(28)},
                  {48, 9, "262000026"}, {57, 6, brancos(6)}, {63, 8, "20261214"}, {71, 1, " "}, {72, 1, "N"},
                  {73, 1, " "}, {74, 1, "B"}, {75, 8, brancos(8)}, {83, 10, "0000000003"}, {93, 4, "9999"},
                  {97, 12, brancos(12)}, {109, 2, "02"}, {111, 10, a("200002", 10)}, {121, 6, "100126"},
                  {127, 13, "0000000015990"}, {140, 9, brancos(9)}, {149, 1, "A"}, {150, 1, "A"}, {151, 6, "000000"},
                  {157, 2, "06"}, {159, 2, "05"}, {161, 13, "0000000099999"}, {174, 6, "050126"},
                  {180, 13, "0000000000100"}, {193, 13, zeros(13)}, {206, 13, "0000000000250"}, {219, 1, "2"},
                  {220, 1, "0"}, {221, 14, "98765432000110"}, {235, 40, "FUNERARIA SAO JOSE DE RIBAMAR COMERCIO E"},
                  {275, 40, a("AV. PAULISTA 1000", 40)}, {315, 5, "00000"}, {320, 6, "000000"}, {326, 1, " "},
                  {327, 8, "01310100"}, {335, 5, "00000"}, {340, 14, "   98765432100"},
                  {354, 41, QString(27, u' ') + QStringLiteral("MARIA AVALISTA")}, {395, 6, "000003"}},
                 "detalhe 2");
    // The sequence number counts the header as well, so two titles end in 000004.
    confereLinha(l[3], {{1, 5, "91748"}, {6, 5, "12345"}, {11, 384, brancos(384)}, {395, 6, "000004"}}, "trailer");

    // Three titles: five lines, the trailer numbered 000005.
    r.Titulos.Add(tituloSicredi(QStringLiteral("200003")));
    // The list still holds the four earlier lines. A size of 5 shows that a successful call
    // replaces the content instead of adding to it.
    ASSERT_TRUE(TRLBanco748().GerarRemessa(r, l));
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(l[3].right(6), QStringLiteral("000004"));
    EXPECT_EQ(l[4].right(6), QStringLiteral("000005"));
}

TEST_F(Banco748, CamposQueNaoCabemSaoRecusados)
{
    // Builds the expected refusal for a value wider than its field. The number in the text is
    // fixed at 200001, the default of tituloSicredi, so a case that changes the number cannot use
    // it.
    const auto naoCabe = [](const char *campo, const char *valor, int largura) {
        return QStringLiteral("O título de nosso número 200001 tem no campo \"%1\" o valor %2, que não cabe em %3 "
                              "posições: o arquivo não foi gerado.")
            .arg(QString::fromUtf8(campo), QString::fromUtf8(valor))
            .arg(largura);
    };
    const struct {
        const char *nome;
        // Each case changes one thing in an otherwise accepted title, so a refusal can come only
        // from that change.
        std::function<void(TRLBTitulo &)> muda;
        // An empty message means the title must be accepted. The cases go in pairs around a limit:
        // expenses of 99,99 fit four columns as 9999, while 100,00 would need five. The limit on
        // interest is a rule of its own, since its field has 13 columns and could hold more.
        QString mensagem;
    } casos[] = {
        {"protesto 0", [](TRLBTitulo &t) { t.DiaProtesto = 0; }, {}},
        {"protesto 99", [](TRLBTitulo &t) { t.DiaProtesto = 99; }, {}},
        {"protesto 100", [](TRLBTitulo &t) { t.DiaProtesto = 100; }, naoCabe("dias para protesto", "100", 2)},
        {"protesto -1", [](TRLBTitulo &t) { t.DiaProtesto = -1; }, naoCabe("dias para protesto", "-1", 2)},
        {"despesas 99,99", [](TRLBTitulo &t) { t.ValorOutrasDespesas = dinheiro(u"99,99"); }, {}},
        {"despesas 100,00", [](TRLBTitulo &t) { t.ValorOutrasDespesas = dinheiro(u"100,00"); },
         naoCabe("outras despesas", "100,00", 4)},
        {"juros 999,99", [](TRLBTitulo &t) { t.ValorMoraJuros = dinheiro(u"999,99"); }, {}},
        {"juros 1.000,00", [](TRLBTitulo &t) { t.ValorMoraJuros = dinheiro(u"1.000,00"); },
         QStringLiteral("O título de nosso número 200001 tem no campo \"juros de mora\" o valor 1.000,00, mas o Sicredi "
                        "aceita no máximo 999,99: o arquivo não foi gerado.")},
        {"convênio", [](TRLBTitulo &t) { t.Cedente.ContaBancaria.Convenio = QStringLiteral("123456"); },
         naoCabe("convênio", "123456", 5)},
        {"cooperativa", [](TRLBTitulo &t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("10101"); },
         naoCabe("cooperativa", "10101", 4)},
        {"outra ocorrência", [](TRLBTitulo &t) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaOutrasOcorrencias; },
         QStringLiteral("Ocorrência inválida em remessa - Nosso número: 200001 / Seu número: 01/12")},
        {"outro banco", [](TRLBTitulo &t) { t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("237")); },
         QStringLiteral("Titulo não pertence ao banco 748 - BANSICREDI")},
    };
    for (const auto &c : casos) {
        TRLBTitulo t = tituloSicredi();
        c.muda(t);
        EXPECT_EQ(recusaRemessa<TRLBanco748>(TLayoutArquivo::laCNAB400, t), c.mensagem) << c.nome;
    }
    TRLBTitulo cinco = tituloSicredi();
    cinco.DiaProtesto = 5;
    TRLBRemessa r;
    r.Titulos.Add(cinco);
    QStringList l;
    ASSERT_TRUE(TRLBanco748().GerarRemessa(r, l));
    // Columns 157 to 160 seen together: the code 06 and then the number of days, 05.
    EXPECT_EQ(l[1].mid(156, 4), QStringLiteral("0605"));

    // A second title that is refused leaves no line behind, nor any file.
    TRLBTitulo ruim = tituloSicredi(QStringLiteral("200002"));
    ruim.ValorOutrasDespesas = dinheiro(u"150,00");
    r.Titulos.Add(ruim);
    // The first title is good and the second is not (150,00 needs five columns). The old entry
    // must survive, which shows that lines reach the caller's list only once the whole remittance
    // has passed.
    QStringList antes{QStringLiteral("de antes")};
    EXPECT_FALSE(mensagemDe([&] { TRLBanco748().GerarRemessa(r, antes); }).isEmpty());
    EXPECT_EQ(antes, QStringList{QStringLiteral("de antes")});
    QTemporaryDir pasta;
    // The same refusal through the container: it has to come before the file is created, or a
    // partial remittance would be left in the folder.
    r.NomeArquivo = pasta.filePath(QStringLiteral("12345O07.CRM"));
    EXPECT_FALSE(mensagemDe([&] { r.GerarRemessa(); }).isEmpty());
    EXPECT_FALSE(QFile::exists(r.NomeArquivo));

    // An account of CNAB 240: False, no line and no file.
    TRLBRemessa r240;
    r240.LayoutArquivo = TLayoutArquivo::laCNAB240;
    r240.Titulos.Add(tituloSicredi());
    // An unsupported layout is reported by the return value, not by a message as with a bad field,
    // so a caller has to handle both ways of failing.
    EXPECT_FALSE(TRLBanco748().GerarRemessa(r240, antes));
    EXPECT_EQ(antes, QStringList{QStringLiteral("de antes")});
    r240.NomeArquivo = pasta.filePath(QStringLiteral("12345O08.CRM"));
    EXPECT_FALSE(r240.GerarRemessa());
    EXPECT_FALSE(QFile::exists(r240.NomeArquivo));
}

// Adds nothing to ComBancos; it gives the tests of the return a suite name of their own.
class Retorno748 : public ComBancos {};

TEST_F(Retorno748, FixtureLidaCampoACampo)
{
    TRLBRemessa r;
    ASSERT_TRUE(r.LerRetornoDados(fixtureBoleto("748_retorno.ret"))) << rejeicoes(r).join(u'\n').toStdString();
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laCNAB400);
    EXPECT_EQ(r.DataArquivo.date(), QDate(2026, 12, 14));
    EXPECT_EQ(r.NumeroArquivo, 42);
    // Line 3 (byte 1, a number of the bank's own) and line 4 (occurrence 28) are passed over.
    ASSERT_EQ(r.Titulos.Count(), 5);

    const struct {
        TTipoInscricao tipo;
        const char *cpf, *nossoNumero, *ocorrencia, *descricao;
        TTipoOcorrencia tipoOcorrencia;
        bool liquidado;
        // The occurrence date has a two-digit year in the file. The dates expected here sit on
        // both sides of the turning point: 69 is read as 2069 and 70 as 1970. The credit date has
        // a four-digit year and needs no such rule.
        QDate dataOcorrencia;
        const char *documento;
        Money valor, despesa, iof, abatimento, desconto, recebido, juros, outros;
        const char *motivo, *descricaoMotivo;
        QDate credito;
        const char *sacado;
    } esperados[] = {
        {TTipoInscricao::tiPessoaJuridica, "12345678000195", "200001", "06", "06 - LIQUIDAÇÃO",
         TTipoOcorrencia::toRetornoLiquidado, true, QDate(2026, 12, 11), "0000012345", dinheiro(u"159,90"),
         dinheiro(u"1,90"), dinheiro(u"0"), dinheiro(u"0"), dinheiro(u"1,00"), dinheiro(u"158,90"), dinheiro(u"0"),
         dinheiro(u"0"), "  ", "", QDate(2026, 12, 12), "MARIA DA SILVA"},
        // A credit date of zeros is no date.
        {TTipoInscricao::tiPessoaFisica, "00012345678909", "200002", "02", "02 - ENT.CONFIRMADA",
         TTipoOcorrencia::toRetornoRegistroConfirmado, false, QDate(2069, 12, 31), "0000012346", dinheiro(u"89,90"),
         dinheiro(u"0"), dinheiro(u"0"), dinheiro(u"0"), dinheiro(u"0"), dinheiro(u"0"), dinheiro(u"0"), dinheiro(u"0"),
         "00", "00-", QDate(), "JOSE DE SOUZA"},
        {TTipoInscricao::tiPessoaJuridica, "12345678000195", "300003", "03", "03 - ENT.REJEITADA",
         TTipoOcorrencia::toRetornoRegistroRecusado, false, QDate(1970, 1, 1), "0000012347", dinheiro(u"89,90"),
         dinheiro(u"0"), dinheiro(u"0,12"), dinheiro(u"5,00"), dinheiro(u"0"), dinheiro(u"0"), dinheiro(u"0"),
         dinheiro(u"0"), "63", "63-DV do nosso número inválido", QDate(), "ANA PEREIRA"},
        {TTipoInscricao::tiPessoaJuridica, "12345678000195", "200004", "09", "09 - BAIXA",
         TTipoOcorrencia::toRetornoBaixado, false, QDate(1970, 1, 2), "0000012348", dinheiro(u"120,00"), dinheiro(u"0"),
         dinheiro(u"0"), dinheiro(u"0"), dinheiro(u"0"), dinheiro(u"0"), dinheiro(u"0"), dinheiro(u"3,00"), "  ", "",
         QDate(), "PEDRO ALVES"},
        // 67 has no text of its own.
        {TTipoInscricao::tiPessoaJuridica, "12345678000195", "200005", "14", "14 - VENC.ALTERADO",
         TTipoOcorrencia::toRetornoVencimentoAlterado, false, QDate(1970, 1, 3), "0000012349", dinheiro(u"120,00"),
         dinheiro(u"0"), dinheiro(u"0"), dinheiro(u"0"), dinheiro(u"0"), dinheiro(u"0"), dinheiro(u"0,25"),
         dinheiro(u"0"), "67", "", QDate(), "LUCIA MENDES"},
    };
    // Titles keep the order of the file, so the index alone pairs them with the expected rows. The
    // count of 5 is asserted first because Items is called for each index up to 4.
    for (int i = 0; i < 5; ++i) {
        const auto &e = esperados[i];
        const TRLBTitulo &t = r.Titulos.Items(i);
        SCOPED_TRACE(e.nossoNumero);
        const TRLCedente &c = t.Cedente;
        EXPECT_EQ(c.Nome, QStringLiteral("VELKOR ASSISTENCIA FAMILIAR"));
        EXPECT_EQ(c.TipoInscricao, e.tipo);
        // A person's CPF keeps the full 14 digits of its field, zeros on the left included, so
        // 00012345678909 is not shortened to 11.
        EXPECT_EQ(c.NumeroCPFCGC, QString::fromLatin1(e.cpf));
        EXPECT_EQ(c.ContaBancaria.Banco.Codigo(), QStringLiteral("748"));
        EXPECT_EQ(c.ContaBancaria.CodigoAgencia, QStringLiteral("0101"));
        EXPECT_EQ(c.ContaBancaria.DigitoConta, QStringLiteral("5"));
        EXPECT_EQ(t.NossoNumero, QString::fromLatin1(e.nossoNumero));
        EXPECT_EQ(t.Carteira, QStringLiteral("01"));
        EXPECT_EQ(t.OcorrenciaOriginal, QString::fromLatin1(e.ocorrencia));
        // The expected text has accents and is stored as UTF-8 in the source; fromLatin1 would
        // turn each accented letter into two characters.
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(e.descricao));
        EXPECT_EQ(t.TipoOcorrencia, e.tipoOcorrencia);
        EXPECT_EQ(t.Liquidado, e.liquidado);
        EXPECT_EQ(t.DataOcorrencia, e.dataOcorrencia);
        // One field of the return fills both SeuNumero and NumeroDocumento, with its leading zeros
        // kept.
        EXPECT_EQ(t.SeuNumero, QString::fromLatin1(e.documento));
        EXPECT_EQ(t.NumeroDocumento, QString::fromLatin1(e.documento));
        EXPECT_EQ(t.ValorDocumento, e.valor);
        EXPECT_EQ(t.ValorDespesaCobranca, e.despesa);
        EXPECT_EQ(t.ValorIOF, e.iof);
        EXPECT_EQ(t.ValorAbatimento, e.abatimento);
        EXPECT_EQ(t.ValorDesconto, e.desconto);
        EXPECT_EQ(t.ValorRecebido, e.recebido);
        EXPECT_EQ(t.ValorMoraJuros, e.juros);
        EXPECT_EQ(t.ValorOutrosCreditos, e.outros);
        // The code is kept as read, even when it is two blanks. Only its description becomes
        // empty, both for blanks and for a code without a text, such as 67.
        EXPECT_EQ(t.MotivoRejeicaoComando, QString::fromLatin1(e.motivo));
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QString::fromUtf8(e.descricaoMotivo));
        EXPECT_EQ(t.DataCredito, e.credito);
        EXPECT_EQ(t.Sacado.Nome, QString::fromLatin1(e.sacado));
    }
}

TEST_F(Retorno748, SoOcorrenciasLidasComByteAcimaDeUm)
{
    const struct {
        const char *ocorrencia, *byte;
        // A line is read when its occurrence is one of 02, 03, 06, 09 and 14 and the byte in
        // column 50 is above 1. For the other rows the text and type are not compared, because the
        // loop moves on first.
        bool lido;
        const char *texto;
        TTipoOcorrencia tipo;
    } casos[] = {
        {"06", "2", true, "06 - LIQUIDAÇÃO", TTipoOcorrencia::toRetornoLiquidado},
        {"06", "9", true, "06 - LIQUIDAÇÃO", TTipoOcorrencia::toRetornoLiquidado},
        {"06", "1", false, "", TTipoOcorrencia::toRetornoLiquidado},
        {"06", "0", false, "", TTipoOcorrencia::toRetornoLiquidado},
        {"02", "2", true, "02 - ENT.CONFIRMADA", TTipoOcorrencia::toRetornoRegistroConfirmado},
        {"03", "2", true, "03 - ENT.REJEITADA", TTipoOcorrencia::toRetornoRegistroRecusado},
        {"09", "2", true, "09 - BAIXA", TTipoOcorrencia::toRetornoBaixado},
        {"14", "2", true, "14 - VENC.ALTERADO", TTipoOcorrencia::toRetornoVencimentoAlterado},
        {"28", "2", false, "", TTipoOcorrencia::toRetornoDebitoTarifas},
        {"10", "2", false, "", TTipoOcorrencia::toRetornoBaixado},
        {"00", "2", false, "", TTipoOcorrencia::toRetornoOutrasOcorrencias},
    };
    for (const auto &c : casos) {
        QList<QByteArray> l = linhasFixture("748_retorno.ret");
        poe(l[1], 109, c.ocorrencia);
        poe(l[1], 50, c.byte);
        TRLBRemessa r;
        ASSERT_TRUE(r.LerRetornoDados(juntaLinhas(l))) << c.ocorrencia << c.byte;
        ASSERT_EQ(r.Titulos.Count(), c.lido ? 5 : 4) << c.ocorrencia << c.byte;
        const TRLBTitulo &t = r.Titulos.Items(0);
        // With the first title passed over, 200002 moves up to index 0. This shows that the
        // changed line is the one that dropped out, and not another.
        if (!c.lido) {
            EXPECT_EQ(t.NossoNumero, QStringLiteral("200002"));
            continue;
        }
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(c.texto)) << c.ocorrencia;
        EXPECT_EQ(t.TipoOcorrencia, c.tipo) << c.ocorrencia;
        EXPECT_EQ(t.Liquidado, QByteArray(c.ocorrencia) == "06") << c.ocorrencia;
    }
}

// Reading does not stop at the first fault. The missing trailer is reported first, then each bad
// line in file order, and the call returns false with no titles, even though other lines were
// good.
TEST_F(Retorno748, ArquivoDefeituosoDizCadaLinhaENaoDaTitulos)
{
    QList<QByteArray> l = linhasFixture("748_retorno.ret");
    poe(l[1], 254, "000000001X890");
    l[4].truncate(240);
    poe(l[5], 50, "X");
    // Lines passed over are not read: their fields cannot refuse the file.
    poe(l[2], 254, "LETRAS");
    l.removeLast();
    TRLBRemessa r;
    EXPECT_FALSE(r.LerRetornoDados(juntaLinhas(l)));
    EXPECT_EQ(r.Titulos.Count(), 0);
    EXPECT_EQ(rejeicoes(r), (QStringList{QStringLiteral("Arquivo incompleto: falta o registro trailer"),
                                         QStringLiteral("Linha 2: valor pago (254-266) não numérico"),
                                         QStringLiteral("Linha 5: tamanho 240, esperado 400"),
                                         QStringLiteral("Linha 6: byte do nosso número (50) não numérico")}));

    confereCamposRuins("748_retorno.ret", {
        {2, 109, "0X", "Linha 2: código de ocorrência (109-110) não numérico"},
        {2, 111, "310299", "Linha 2: data da ocorrência (111-116) inválida"},
        {2, 329, "20261399", "Linha 2: data de crédito (329-336) inválida"},
        {5, 153, "            A", "Linha 5: valor do título (153-165) não numérico"},
        {6, 319, "6X", "Linha 6: código de rejeição (319-320) não numérico"},
        {1, 95, "20260230", "Linha 1: data do arquivo (95-102) inválida"},
    });
    // Blank amounts are zero, a blank credit date none.
    TRLBRemessa b;
    ASSERT_TRUE(b.LerRetornoDados(fixtureAlterada("748_retorno.ret", 2, 329, "        ")));
    EXPECT_EQ(b.Titulos.Items(0).DataCredito, QDate());
    ASSERT_TRUE(b.LerRetornoDados(fixtureAlterada("748_retorno.ret", 2, 189, QByteArray(13, ' '))));
    // The same object is read a second time. If the titles of the first reading had stayed, index
    // 0 would still show the 1,90 of the unchanged fixture instead of zero.
    EXPECT_EQ(b.Titulos.Items(0).ValorDespesaCobranca, Money());
}

// Faults that concern the file as a whole (no lines, wrong record size, another bank, not a
// return) come out as a message, while a bad field makes LerRetornoDados return false and list the
// lines.
TEST_F(Retorno748, LayoutPeloTamanhoDaPrimeiraLinha)
{
    const TRLBanco748 b;
    TRLBRemessa r;
    r.NomeArquivo = QStringLiteral("RET.CRT");
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, {}); }), QStringLiteral("O retorno está vazio. Não há dados para processar"));
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, {QString(240, u' '), QString(240, u' '), QString(240, u' ')}); }),
              QStringLiteral("Tamanho de registro inválido: 240"));
    // The refused reading still changes the object: the layout is left as laOutro, so it does not
    // pass for one of the known layouts.
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laOutro);
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, {QString(399, u' ')}); }), QStringLiteral("Tamanho de registro inválido: 399"));

    // Through the container a 240-character return of bank 748 is refused the same way.
    QByteArray h240 = QByteArray("748").leftJustified(240, ' ');
    // Index 142 is column 143, which in a CNAB 240 file header is 1 for a remittance and 2 for a
    // return. With it the text has the header of a return and is refused for its size.
    h240[142] = '2';
    TRLBRemessa c;
    EXPECT_EQ(mensagemDe([&] { c.LerRetornoDados(h240 + "\r\n" + h240 + "\r\n" + h240 + "\r\n"); }),
              QStringLiteral("Tamanho de registro inválido: 240"));
    EXPECT_EQ(c.Titulos.Count(), 0);

    const QStringList linhas = textoFixture("748_retorno.ret");
    QStringList outro = linhas;
    // Index 76 is column 77, where the header carries the bank code, the same place as in the
    // remittance header.
    outro[0].replace(76, 3, QStringLiteral("237"));
    EXPECT_EQ(mensagemDe([&] { b.LerRetornoCNAB400(r, outro); }),
              QStringLiteral("Este não é um retorno de cobrança do banco 748 - BANSICREDI"));
    QStringList remessa = linhas;
    remessa[0].replace(0, 9, QStringLiteral("01REMESSA"));
    EXPECT_EQ(mensagemDe([&] { b.LerRetornoCNAB400(r, remessa); }),
              QStringLiteral("RET.CRT não é um arquivo de retorno de cobrança com layout CNAB400"));
    // A header and a trailer with nothing between them are a valid return: the call succeeds with
    // no titles and no rejected lines.
    EXPECT_TRUE(b.LerRetornoCNAB400(r, {linhas.front(), linhas.back()}));
    EXPECT_EQ(r.Titulos.Count(), 0);
    EXPECT_TRUE(r.LinhasRejeitadas.isEmpty());
}

TEST_F(Retorno748, TextosDeRejeicao)
{
    // Blanks and codes without a text (66, 67 and 85 stand beside the ends of the known ranges)
    // give an empty string, while 00 gives "00-", a code with nothing after it.
    confereTextos({
        {"  ", ""},
        {"00", "00-"},
        {"01", "01-Identificação inválida"},
        {"45", "45-Carteira"},
        {"65", "65-Título com ordem de não protestar-não pode ser encaminhado a cartorio"},
        {"66", ""},
        {"67", ""},
        {"80", "80-Nosso número inválido"},
        {"84", "84-Título não localizado na existencia"},
        {"85", ""},
        {"99", "99-Outros motivos"},
    }, TRLBanco748::VerificaMotivoRejeicaoComando);
    EXPECT_EQ(textosComCodigo(TRLBanco748::VerificaMotivoRejeicaoComando), 72);  // 00 to 65, 80 to 84 and 99
}

// From the account editor to the bank's return: a new Sicredi account numbers
// its first slip 200001, the slip scans, the remittance carries it, and the
// return pays it once.
class Sicredi748DePontaAPonta : public ComModulosBanco<ComBanco> {};

TEST_F(Sicredi748DePontaAPonta, TituloNumeradoEnviadoEPago)
{
    TInfoCta info;
    QString numero;
    // An ASSERT that fails inside the helper leaves only the helper. This wrapper stops the test
    // as well, before info and numero are used half filled.
    ASSERT_NO_FATAL_FAILURE(
        ContaNovaDoEditor(dm(), {"SICREDI", 8, "0101-05", "12345-0", "01", "12345", ContaCnab400}, info, numero));
    EXPECT_EQ(info.cta_banco, QStringLiteral("748"));

    // The title as the remittance screen fills it from the account entry.
    TRLBTitulo t = tituloSicredi(numero);
    EXPECT_EQ(t.NossoNumero, QStringLiteral("200001"));
    // Replaces the account that tituloSicredi wrote with the one saved by the editor, so the digit
    // and typed line below depend on the editor's data and not on the constants above.
    PreencheCedenteConta(t, info);
    const TRLContaBancaria &cb = t.Cedente.ContaBancaria;
    // The return carries the document number with ten digits, and the comparison at the end is
    // between texts, so a plain 12345 would not match.
    t.NumeroDocumento = QStringLiteral("0000012345");
    EXPECT_EQ(t.DigitoNossoNumero(), QStringLiteral("8"));
    EXPECT_EQ(t.CodigoBarra().LinhaDigitavel(), QStringLiteral("74891.12628 00001.801018 05123.451097 8 13220000015990"));

    QTemporaryDir pasta;
    TRLBRemessa remessa;
    remessa.LayoutArquivo = info.cta_cnab == ContaCnab400 ? TLayoutArquivo::laCNAB400 : TLayoutArquivo::laCNAB240;
    remessa.NomeArquivo = pasta.filePath(info.cta_convenio + QStringLiteral("D14.CRM"));
    remessa.NumeroArquivo = 1;
    remessa.Titulos.Add(t);
    QList<QByteArray> enviadas;
    ASSERT_NO_FATAL_FAILURE(gravaRemessa(remessa, enviadas));
    // Header, one detail and trailer are the least a remittance can have here; without them the
    // next line would index past the end.
    ASSERT_GE(enviadas.size(), 3);
    // Index 47 is column 48: the year 26, the number 200001 and the digit 8, exactly as in the bar
    // code.
    EXPECT_EQ(enviadas[1].mid(47, 9), QByteArray("262000018"));

    TRLBRemessa retorno;
    // The return is the stored fixture, not something built from the remittance. The two meet
    // through the number, agency, document and amount, so the fixture and the values above must
    // stay in step.
    ASSERT_TRUE(retorno.LerRetornoDados(fixtureBoleto("748_retorno.ret")));
    int pagos = 0;
    for (int i = 0; i < retorno.Titulos.Count(); ++i) {
        const TRLBTitulo &x = retorno.Titulos.Items(i);
        if (x.NossoNumero != t.NossoNumero) continue;
        EXPECT_TRUE(x.Liquidado);
        EXPECT_EQ(x.Cedente.ContaBancaria.CodigoAgencia, cb.CodigoAgencia);
        EXPECT_EQ(x.NumeroDocumento, t.NumeroDocumento);
        EXPECT_EQ(x.ValorDocumento, t.ValorDocumento);
        EXPECT_EQ(x.ValorRecebido, dinheiro(u"158,90"));
        ++pagos;
    }
    // Counting the matches guards against both failures: 0 would mean that the slip was never
    // found and none of the checks in the loop ran, 2 that it would be paid twice.
    EXPECT_EQ(pagos, 1);
}
