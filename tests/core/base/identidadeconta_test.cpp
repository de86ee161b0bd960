// The one rule by which a bank file's account is compared with an account:
// digits without leading zeros, the check digit compared when both give
// one, a file that names nothing telling nothing, and an account that names
// nothing matching nothing.

#include "core/base/identidadeconta.h"

#include <gtest/gtest.h>

using namespace velkor;

TEST(IdentidadeConta, NumeroIdentidade)
{
    const std::pair<const char *, const char *> casos[] = {
        {"001234567", "1234567"}, {" 0057 ", "57"}, {"12.345-6", "123456"}, {"0001/55667", "155667"},
        {"000000", ""},           {"", ""},         {"   ", ""},            {"12A45", ""},
    };
    for (const auto &[texto, esperado] : casos)
        EXPECT_EQ(NumeroIdentidade(QString::fromLatin1(texto)), QString::fromLatin1(esperado)) << texto;
}

TEST(IdentidadeConta, NumeroConfere)
{
    const struct {
        const char *numero, *digito, *conta;
        bool confere;
    } casos[] = {
        {"001234567", "8", "1234567-8", true},
        {"001234567", "9", "1234567-8", false},  // the digit tells another account
        {"001300123", "4", "1234567-8", false},
        {"001234567", " ", "1234567-8", true},   // no digit in the file
        {"001234567", "9", "1234567", true},     // none in the account
        {"000000012345", "X", "12345-x", true},  // a letter digit, either case
        {"12345678", "", "1234567-8", true},     // the digit written on
        {"12345679", "", "1234567-8", false},
        {"12345678", "", "1234567", false},
        {"000000000", "0", "1234567-8", true},   // the file names no account
        {"1234567", "8", "", false},             // the account has no number: nothing tells it apart
        {"1234567", "8", " - ", false},
        {"000000000", "0", "", true},            // neither names one: the file tells nothing
    };
    for (const auto &c : casos) {
        const NumeroComDigito conta = SeparaDigito(QString::fromLatin1(c.conta));
        EXPECT_EQ(NumeroConfere({QString::fromLatin1(c.numero), QString::fromLatin1(c.digito)}, conta), c.confere)
            << c.numero << " " << c.digito << " / " << c.conta;
    }
}
