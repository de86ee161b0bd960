#include "core/base/money.h"
#include "core/base/erros.h"

#include <gtest/gtest.h>

#include <functional>

using velkor::ErroDivisaoPorZero;
using velkor::Money;
using velkor::Taxa;

TEST(Money, LeEEscreveNoFormatoBrasileiro)
{
    struct Caso {
        const char *texto;
        int64_t centavos;
        const char *formatado;
    } casos[] = {
        {"0,29", 29, "0,29"},
        {"0,07", 7, "0,07"},
        {"-150,25", -15025, "-150,25"},
        {"999.999.999,99", 99999999999, "999.999.999,99"},
        {"1.234,5", 123450, "1.234,50"},
        {"1234,56", 123456, "1.234,56"},
        {"12", 1200, "12,00"},
        {",5", 50, "0,50"},
        {"  7,00 ", 700, "7,00"},
        {"9.999.999.999.999,99", 999999999999999, "9.999.999.999.999,99"},
    };
    for (const auto &c : casos) {
        const auto m = Money::fromBr(QString::fromUtf8(c.texto));
        ASSERT_TRUE(m.has_value()) << c.texto;
        EXPECT_EQ(m->units(), c.centavos) << c.texto;
        EXPECT_EQ(m->toBr().toStdString(), c.formatado) << c.texto;
    }
}

// A value that is kept is never rounded: more decimals than the scale holds
// are no value, unless they are zeros; the SQL form the same.
TEST(Money, RecusaCasasAlemDasQueGuarda)
{
    for (const char *t : {"1,234", "0,005", "-2,674", "10,5551", "1.234,567"})
        EXPECT_FALSE(Money::fromBr(QString::fromUtf8(t)).has_value()) << t;
    EXPECT_EQ(Money::fromBr(u"1,2300")->units(), 123);
    EXPECT_FALSE(Money::fromSql(u"50.005").has_value());
    EXPECT_EQ(Money::fromSql(u"50.010")->units(), 5001);
    EXPECT_FALSE(Taxa::fromBr(u"1,23456").has_value());
    // A stored value read as text is not typed: it rounds as a stored double does.
    EXPECT_EQ(Money::fromVariant(QVariant(QStringLiteral("12.345"))).units(), 1235);
}

TEST(Money, RecusaTextoQueNaoEValor)
{
    for (const char *t : {"", "abc", "12.34", "1,2,3", "1.23.456,00", "R$ 5,00", "--1", "1e5"})
        EXPECT_FALSE(Money::fromBr(QString::fromUtf8(t)).has_value()) << t;
}

// An amount typed where none is negative takes no sign: with Sinal::Recusa a
// leading "-" or "+" is no value; the same texts unsigned read as usual.
TEST(Money, SinalRecusadoOndeNenhumValorENegativo)
{
    using velkor::decimal_detail::Sinal;
    for (const char *t : {"-300,00", "+5,00", "- 55,90", "-0,00"})
        EXPECT_FALSE(Money::fromBr(QString::fromUtf8(t), Sinal::Recusa).has_value()) << t;
    EXPECT_EQ(Money::fromBr(u"-300,00")->units(), -30000);
    EXPECT_EQ(Money::fromBr(u"1.234,56", Sinal::Recusa)->units(), 123456);
}

// Where a value is only shown (a field formatted as it is left), the extra
// decimals round half away from zero.
TEST(Money, ArredondaMetadeParaLongeDoZero)
{
    struct Caso {
        const char *texto;
        int64_t centavos;
    } casos[] = {{"0,005", 1}, {"0,004", 0}, {"-0,005", -1}, {"2,675", 268}, {"-2,674", -267}};
    using velkor::decimal_detail::Excesso;
    for (const auto &c : casos)
        EXPECT_EQ(*velkor::decimal_detail::parse(QString::fromUtf8(c.texto), 2, true, Excesso::Arredonda), c.centavos)
            << c.texto;

    EXPECT_EQ(*velkor::decimal_detail::parse(u"1,23456", 4, true, Excesso::Arredonda), 12346);
    EXPECT_EQ(Taxa::fromBr(u"0,0000")->to<2>().units(), 0);
    EXPECT_EQ(Taxa::fromBr(u"0,0050")->to<2>().units(), 1);
    EXPECT_EQ(Money::fromBr(u"100,00")->mulDiv(1, 3).units(), 3333);
    EXPECT_EQ(Money::fromBr(u"-100,00")->mulDiv(2, 3).units(), -6667);
    // 2,5% of 10,10 = 0,2525 -> 0,25
    EXPECT_EQ(Money::fromBr(u"10,10")->times(*Taxa::fromBr(u"0,025")).units(), 25);
}

TEST(Money, SomaSemPerderCentavos)
{
    Money total;
    for (int i = 0; i < 1000; ++i) total += *Money::fromBr(u"0,10");
    EXPECT_EQ(total, Money::fromInt(100));
    EXPECT_EQ((*Money::fromBr(u"0,29") - *Money::fromBr(u"0,07")).toBr(), QStringLiteral("0,22"));
}

TEST(Money, DivisaoPorZeroEErroComMensagemNaoFimDoPrograma)
{
    const Money valor = *Money::fromBr(u"10,00");
    const std::function<void()> divisoes[] = {
        [&] { valor.mulDiv(1, 0); },
        [] { velkor::decimal_detail::mulDiv(100, 3, 0); },
    };
    for (const auto &divide : divisoes) {
        try {
            divide();
            ADD_FAILURE() << "dividiu por zero";
        } catch (const ErroDivisaoPorZero &e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("Impossível dividir número por zero."));
        }
    }
    EXPECT_EQ(valor.mulDiv(1, 3).toBr(), QStringLiteral("3,33"));
}

TEST(Money, ValorDoBancoComoDoubleVoltaExato)
{
    // The driver hands NUMERIC(15,2) over as value * 0.01 in double precision.
    for (int64_t c : {int64_t(29), int64_t(7), int64_t(57), int64_t(-15025), int64_t(99999999999),
                      int64_t(999999999999999), int64_t(-999999999999999)}) {
        const double comoDriver = double(c) * 0.01;
        EXPECT_EQ(Money::fromDouble(comoDriver).units(), c);
        EXPECT_EQ(Money::fromVariant(QVariant(comoDriver)).units(), c);
    }
    EXPECT_EQ(Money::fromVariant(QVariant()).units(), 0);
    EXPECT_EQ(Money::fromVariant(QVariant(QStringLiteral("1234.56"))).units(), 123456);
    EXPECT_EQ(Money::fromBr(u"1.234,56")->toSql(), QStringLiteral("1234.56"));
    EXPECT_EQ(Money::fromBr(u"-0,07")->toSql(), QStringLiteral("-0.07"));
}
