/*
 * Checks the small conversions a bank slip is built from: the bank's code and digit, the modulo 10
 * and 11 check digits, the due date factor and the fixed-width or masked text of a field. The
 * tests share no state and can run in any order; where one walks a table, the failure message
 * carries the row's input. The field tests hold two opposite rules apart: plain text too wide for
 * its field is cut, while a number or an amount too wide is refused with an exception.
 */
#include "bankslips/calculos.h"
#include "bankslips/erroboleto.h"
#include "bankslips/titulo.h"
#include "core/base/sqlliterals.h"

#include <gtest/gtest.h>

using namespace velkor;

TEST(BancoDoTitulo, CodigoFicaComTresDigitos)
{
    // The last three digits are kept and short codes are filled with zeros, so "1234" gives "234".
    // A code of zeros alone counts as no bank and is stored empty.
    const struct {
        const char *escrito, *guardado;
    } casos[] = {{"1", "001"}, {"1234", "234"}, {"341", "341"}, {"0", ""}, {"000", ""}, {"", ""}};
    for (const auto &c : casos) {
        TRLBanco b;
        b.setCodigo(QString::fromLatin1(c.escrito));
        EXPECT_EQ(b.Codigo(), QString::fromLatin1(c.guardado)) << c.escrito;
    }
}

TEST(BancoDoTitulo, DigitoDoBanco)
{
    // With weights 2, 3, 4 from the right, 237 sums 14 + 9 + 8 = 31, remainder 9, digit 11 - 9 =
    // 2. Both 748 (sum 56) and 104 (sum 12) leave remainder 1, yet 748 must give "X" and 104 "0",
    // so the general rule alone does not cover 748.
    const struct {
        const char *codigo, *digito;
    } casos[] = {{"748", "X"}, {"001", "9"}, {"104", "0"}, {"237", "2"}, {"341", "7"}, {"", ""}};
    for (const auto &c : casos) {
        TRLBanco b;
        b.setCodigo(QString::fromLatin1(c.codigo));
        EXPECT_EQ(b.Digito(), QString::fromLatin1(c.digito)) << c.codigo;
    }
}

TEST(DigitosVerificadores, Modulo10EModulo11)
{
    EXPECT_EQ(Modulo10(u"123"), QStringLiteral("0"));
    // Weights 2 and 1 alternate from the right and the digits of each product are added: 5 + 3 + 5
    // + 3 + 9 + 1 = 26, and 4 more reach 30.
    EXPECT_EQ(Modulo10(u"0019373700"), QStringLiteral("4"));
    EXPECT_EQ(Modulo10(u"9"), QStringLiteral("1"));  // 18 counts as 1 + 8
    EXPECT_EQ(Modulo11(u"001", 9, false), QStringLiteral("9"));
    // The sum 12 leaves 1, and 11 - 1 = 10 does not fit one digit, so it becomes 0.
    EXPECT_EQ(Modulo11(u"104", 9, false), QStringLiteral("0"));
    // Raw remainders: 10 comes back as two characters; weights stop at the maximum.
    EXPECT_EQ(Modulo11(u"5", 9, true), QStringLiteral("10"));
    // The leading 1 is the eighth digit from the right. With maximum 7 the weights run 2 to 7 and
    // start again, so it gets 3; with maximum 9 it gets 9.
    EXPECT_EQ(Modulo11(u"10000000", 7, true), QString::number((1 * 3) % 11));
    EXPECT_EQ(Modulo11(u"10000000", 9, true), QString::number((1 * 9) % 11));
    EXPECT_THROW(Modulo10(u"12a"), ErroConversao);
    EXPECT_THROW(Modulo11(u"1 2"), ErroConversao);
}

TEST(FatorDeVencimento, RecomecaEm1000DepoisDe9999)
{
    // The factor grows by one a day and has 9000 values, 1000 to 9999, before it starts again.
    // 2026-01-01 is 313 days after the restart of 2025-02-22, hence 1313. A null date gives "0".
    const struct {
        QDate data;
        const char *fator;
    } casos[] = {{QDate(2000, 7, 3), "1000"},  {QDate(2025, 2, 21), "9999"}, {QDate(2025, 2, 22), "1000"},
                 {QDate(2026, 1, 1), "1313"},  {QDate(2049, 10, 13), "9999"}, {QDate(2049, 10, 14), "1000"},
                 {QDate(1997, 10, 8), "1"},    {QDate(), "0"}};
    for (const auto &c : casos)
        EXPECT_EQ(CalcularFatorVencimento(c.data), QString::fromLatin1(c.fator)) << c.data.toString().toStdString();
}

TEST(CamposDosArquivos, FormatarCampoAlinhaCortaELimpa)
{
    const struct {
        QString valor;
        int largura;
        // Chooses both the side that is filled and the end that survives a cut: true keeps the
        // start ("ABC" of "abcdef"), false keeps the end ("456" of "123456").
        bool esquerda;
        // The filler goes through the same cleaning as the value: '*' comes out as a blank and 'z'
        // as 'Z'.
        QChar preenche;
        QString esperado;
    } casos[] = {
        {QStringLiteral("12"), 5, false, u'0', QStringLiteral("00012")},
        {QStringLiteral("123456"), 3, false, u'0', QStringLiteral("456")},
        {QStringLiteral("joão"), 6, true, u' ', QStringLiteral("JOAO  ")},
        {QStringLiteral("  ação  "), 5, true, u' ', QStringLiteral("ACAO ")},
        {QStringLiteral("abcdef"), 3, true, u' ', QStringLiteral("ABC")},
        {QStringLiteral("A?Å"), 3, true, u' ', QStringLiteral("A  ")},
        {QStringLiteral("ÑÜÇÉ"), 4, true, u' ', QStringLiteral("NUCE")},
        {QStringLiteral("R$ 1,00-"), 8, true, u' ', QStringLiteral("R$ 1,00-")},
        {QStringLiteral("1"), 3, false, u'*', QStringLiteral("  1")},
        {QStringLiteral("x"), 3, true, u'z', QStringLiteral("XZZ")},
        // A name stored with "ß" (its capital is two letters) goes as its capital.
        {QStringLiteral("WEIß"), 6, true, u' ', QStringLiteral("WEISS ")},
        {QStringLiteral("STRAßE"), 6, true, u' ', QStringLiteral("STRASS")},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FormatarCampo(c.valor, c.largura, c.esquerda, c.preenche), c.esperado) << c.valor.toStdString();
}

TEST(CamposDosArquivos, NumeroLargoDemaisERecusadoComTituloECampo)
{
    EXPECT_EQ(FormatarNumero(QStringLiteral("12"), 5, QStringLiteral("1"), QStringLiteral("Dias")), QStringLiteral("00012"));
    // Leading zeros are dropped before the width is judged, so six characters fit in three.
    EXPECT_EQ(FormatarNumero(QStringLiteral("000123"), 3, QStringLiteral("1"), QStringLiteral("Dias")),
              QStringLiteral("123"));
    EXPECT_EQ(FormatarNumero(0, 4, QStringLiteral("1"), QStringLiteral("Dias")), QStringLiteral("0000"));
    // Caught by hand because the message must name both the title and the field; without the FAIL,
    // a call that did not throw would pass unnoticed.
    try {
        FormatarNumero(QStringLiteral("123456"), 5, QStringLiteral("00001234"), QStringLiteral("Quantidade"));
        FAIL() << "aceitou um número largo demais";
    } catch (const ErroBoleto &e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("00001234"))) << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Quantidade"))) << e.mensagem().toStdString();
    }
    EXPECT_THROW(FormatarNumero(QStringLiteral("12a"), 5, {}, QStringLiteral("Dias")), ErroBoleto);
    EXPECT_THROW(FormatarNumero(-1, 5, {}, QStringLiteral("Dias")), ErroBoleto);

    // Amounts are written in cents: this one is exactly ten digits, and one cent more, tried
    // below, needs eleven and is refused.
    EXPECT_EQ(FormatarValor(*Money::fromBr(u"99.999.999,99"), 10, {}, QStringLiteral("Valor")),
              QStringLiteral("9999999999"));
    EXPECT_EQ(FormatarValor(*Money::fromBr(u"123,45"), 13, {}, QStringLiteral("Valor")), QStringLiteral("0000000012345"));
    EXPECT_THROW(FormatarValor(*Money::fromBr(u"100.000.000,00"), 10, {}, QStringLiteral("Valor")), ErroBoleto);
    EXPECT_THROW(FormatarValor(*Money::fromBr(u"-0,01"), 10, {}, QStringLiteral("Valor")), ErroBoleto);
}

TEST(CamposDosArquivos, FormatarMascaraDeCnpjCepECpf)
{
    // The leading "!" makes a short value fill the mask from its end; the masks without it fill
    // from the start.
    const QString cnpj = QStringLiteral("!##\\.###\\.###\\/####\\-##;0; ");
    EXPECT_EQ(FormatarMascara(cnpj, QStringLiteral("12345678000195")), QStringLiteral("12.345.678/0001-95"));
    // Missing characters go to the front and show as blanks.
    EXPECT_EQ(FormatarMascara(cnpj, QStringLiteral("8000195")), QStringLiteral("  .   .  8/0001-95"));
    const QString cep = QStringLiteral("#####\\-###;0; ");
    EXPECT_EQ(FormatarMascara(cep, QStringLiteral("14800000")), QStringLiteral("14800-000"));
    EXPECT_EQ(FormatarMascara(cep, QStringLiteral("148")), QStringLiteral("148  -   "));
    // A value longer than the mask loses what does not fit.
    EXPECT_EQ(FormatarMascara(QStringLiteral("#####\\-##;0; "), QStringLiteral("14800000")), QStringLiteral("14800-00"));
    // The eleven digits take every place, so the "_" filler does not show.
    EXPECT_EQ(FormatarMascara(QStringLiteral("###\\.###\\.###\\-##;0;_"), QStringLiteral("12345678909")),
              QStringLiteral("123.456.789-09"));
}
