/*
 * Table-driven checks of the document, e-mail and barcode helpers. Each test walks an array of
 * literals and compares the helper's answer with the expected one, printing the input on a
 * mismatch; since EXPECT does not stop the test, one run reports every wrong row. The validators
 * answer false to malformed text, while DigitoEan13 throws ErroConversao.
 */
#include "core/base/validacoes.h"

#include "core/base/sessao.h"
#include "core/base/sqlliterals.h"

#include <gtest/gtest.h>


using namespace velkor;

TEST(Validacoes, Cpf)
{
    struct {
        const char *texto;
        bool valido;
    } casos[] = {
        {"52998224725", true},     {"52998224724", false}, {"11111111111", true},  // repeated digits pass
        {"529.982.247-25", false},  // callers strip the punctuation first
        {"5299822472", false},     {"529982247250", false}, {"5299822472a", false},  // no exception
        {"", false},               {"00000000000", true},
    };
    for (const auto &c : casos) EXPECT_EQ(ValidaCpf(QString::fromLatin1(c.texto)), c.valido) << c.texto;
}

// Unlike the CPF, a CNPJ may come punctuated, but only with each mark in its usual place. Fourteen
// zeros satisfy the check-digit arithmetic, so their refusal needs a rule of its own.
TEST(Validacoes, Cnpj)
{
    struct {
        const char *texto;
        bool valido;
    } casos[] = {
        {"11222333000181", true},      {"11.222.333/0001-81", true}, {"11.222.333/0001-82", false},
        {"11222333000182", false},     {"11111111111111", false},     {"00000000000000", false},
        {"11-222.333/0001.81", false}, {"1122233300018", false},      {"1122233300018a", false},
    };
    for (const auto &c : casos) EXPECT_EQ(ValidaCnpj(QString::fromLatin1(c.texto)), c.valido) << c.texto;
}

TEST(Validacoes, Email)
{
    struct {
        const char *texto;
        bool valido;
    } casos[] = {
        {"joao.silva@empresa.com.br", true},
        {"a_b-c@x.com", true},
        {"joao@a.br", false},       // domain of four characters
        {"joao@abc.d", false},      // only dot second-to-last
        {"joao@abcd.ef", true},
        {"joao@abcdef", false},     // no dot
        {"@empresa.com", false},
        {"jo ao@empresa.com", false},
        {"joão@empresa.com", false},
        {"joao@emp@resa.com", false},
        {"joao.empresa.com", false},
    };
    // Read as UTF-8 so that "joão" arrives with one accented letter; Latin-1 would turn it into
    // two other characters.
    for (const auto &c : casos) EXPECT_EQ(ValidaEmail(QString::fromUtf8(c.texto)), c.valido) << c.texto;
}

// Weights alternate 1 and 3 from the left: 987000000101 sums 16 + 3 * 10 = 46, and 4 brings it to
// 50. A sum already a multiple of ten, as with all zeros, must give "0", not "10".
TEST(Validacoes, DigitoEan13)
{
    struct {
        const char *texto, *digito;
    } casos[] = {
        {"400638133393", "1"},
        {"987000000101", "4"},     // title barcode: series 1, instalment 1 -> 9870000001014
        {"9870000001014", "4"},    // only the first twelve count
        {"789100031550", "7"},
        {"000000000000", "0"},
    };
    for (const auto &c : casos) EXPECT_EQ(DigitoEan13(QString::fromLatin1(c.texto)), QString::fromLatin1(c.digito)) << c.texto;
    // Twelve characters long, so the letter alone causes the throw; the next case has only digits
    // but too few.
    EXPECT_THROW(DigitoEan13(QStringLiteral("98700000010A")), ErroConversao);
    EXPECT_THROW(DigitoEan13(QStringLiteral("123")), ErroConversao);
}
