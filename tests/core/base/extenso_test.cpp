/*
 * Checks how amounts are spelled out in Portuguese, from one centavo up to the 999.999.999,99
 * limit, and what happens beyond it. ValorExtenso returns only the text, empty for zero or above
 * the limit, while AvisoValorExtenso separately supplies the warning.
 */
#include "core/base/extenso.h"

#include "core/base/mensagem.h"

#include <gtest/gtest.h>

using namespace velkor;

TEST(ValorExtenso, Casos)
{
    struct {
        const char *valor, *texto;
    } casos[] = {
        {"1,00", "um real "},
        {"2,50", "dois reais e cinquenta centavos "},
        {"0,25", "vinte e cinco centavos "},
        {"0,01", "um centavo "},
        {"0,15", "quinze centavos "},
        {"101,00", "cento e um reais "},
        {"100,00", "cem reais "},
        {"115,10", "cento e quinze reais e dez centavos "},
        {"1.000,00", "um mil reais "},
        {"1.000.000,00", "um milhão de reais "},
        {"2.500.000,00", "dois milhões , quinhentos mil reais "},
        {"2.001,00", "dois mil , um real "},
        {"3,05", "tres reais e cinco centavos "},
        {"999.999.999,99",
         "novecentos e noventa e nove milhões , novecentos e noventa e nove mil , novecentos e noventa e nove reais e "
         "noventa e nove centavos "},
        {"0,00", ""},
    };
    // The dereference needs every valor to parse. The comparison is exact, including the trailing
    // space and the " , " between groups.
    for (const auto &c : casos)
        EXPECT_EQ(ValorExtenso(*Money::fromBr(QString::fromLatin1(c.valor))), QString::fromUtf8(c.texto)) << c.valor;
}

TEST(ValorExtenso, AcimaDoLimiteRetornaVazioEOAvisoDizPorQue)
{
    // Collects any message box raised during the calls; it must still be empty at the end.
    std::vector<QString> mensagens;
    DefineCapturaMensagem([&](const QString &t, int) {
        mensagens.push_back(t);
        return 0;
    });
    EXPECT_EQ(ValorExtenso(Money::fromInt(1000000000)), QString());
    EXPECT_EQ(AvisoValorExtenso(Money::fromInt(1000000000)),
              QStringLiteral("VALOR SUPERIOR A R$ 999.999.999,99 MILHÕES,OU BASE PARA DESCRIÇÃO É NULO."
                             "EXTENSO IMPOSSÍVEL DE SER GERADO.FAVOR PROCEDER A CORREÇÃO."));
    EXPECT_TRUE(AvisoValorExtenso(*Money::fromBr(u"999.999.999,99")).isEmpty());
    // The handler holds a reference to the local mensagens, so it has to be removed before the
    // test returns.
    DefineCapturaMensagem({});
    EXPECT_TRUE(mensagens.empty()) << "a base routine shows no box";
}
