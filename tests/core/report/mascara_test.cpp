/*
 * Checks how masks turn values into Brazilian number text, how the printed amount in words reacts
 * above its limit, and how a doctor's signature is filled from the session. The message handler
 * and the session are shared by the whole process, so tests that change them restore them at the
 * end.
 */
#include "core/report/figuras.h"
#include "core/report/mascara.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"

#include <gtest/gtest.h>

using namespace velkor;
using namespace velkor::relatorio;

namespace {
struct Caso {
    const char *mascara;
    const char *valor;  // pt-BR
    const char *esperado;
};
}  // namespace

TEST(Mascaras, FormatamNoPadraoBrasileiro)
{
    // Mask "0" rounds 12,50 up to 13. Zeros pad to a minimum width but don't cut longer numbers. A
    // leading comma turns on the thousands separator, which "0.00" leaves out. Literal text stays
    // around the number, and the minus sign goes before it: "-R$ 5,00".
    const Caso casos[] = {
        {"0", "12", "12"},
        {"0", "12,50", "13"},
        {"0000", "7", "0007"},
        {"0000", "12345", "12345"},
        {"0.00", "1234,5", "1234,50"},
        {",0.00", "1234567,89", "1.234.567,89"},
        {",0.00", "0,29", "0,29"},
        {",0.00", "-1500", "-1.500,00"},
        {"R$ ,0.00", "73326", "R$ 73.326,00"},
        {"R$ ,0.00", "-5", "-R$ 5,00"},
        {",0.00 %", "2,5", "2,50 %"},
        {"#,##0.00", "1000", "1.000,00"},
        {",0.00", "0", "0,00"},
    };
    for (const auto &c : casos) {
        auto v = Money::fromBr(QString::fromUtf8(c.valor));
        ASSERT_TRUE(v) << c.valor;
        EXPECT_EQ(formataMascara(QString::fromUtf8(c.mascara), *v), QString::fromUtf8(c.esperado))
            << c.mascara << " " << c.valor;
    }
}

TEST(Mascaras, ValoresDeCampo)
{
    EXPECT_EQ(formataValor(QDate(2026, 12, 13)), QStringLiteral("13/12/2026"));
    // The double sum is 0.30000000000000004; the mask brings it to two places.
    EXPECT_EQ(formataValor(0.1 + 0.2, QStringLiteral(",0.00")), QStringLiteral("0,30"));
    EXPECT_EQ(formataValor(QVariant(42), QStringLiteral("0000")), QStringLiteral("0042"));
    // Numeric text uses a point for decimals and is formatted like a number.
    EXPECT_EQ(formataValor(QStringLiteral("1234.5"), QStringLiteral(",0.00")), QStringLiteral("1.234,50"));
    EXPECT_EQ(formataValor(QStringLiteral("texto")), QStringLiteral("texto"));
    EXPECT_EQ(formataValor(QVariant()), QString());
}

TEST(Mascaras, ExtensoDoImpressoAvisaAcimaDoLimiteEContinuaSemAsPalavras)
{
    std::vector<std::pair<QString, int>> mensagens;
    DefineCapturaMensagem([&](const QString &t, int k) {
        mensagens.emplace_back(t, k);
        return 0;
    });
    EXPECT_EQ(ValorPorExtensoImpresso(*Money::fromBr(u"2,50")), QStringLiteral("dois reais e cinquenta centavos"));
    EXPECT_TRUE(mensagens.empty());
    // One billion is a single cent above the limit.
    EXPECT_EQ(ValorPorExtensoImpresso(Money::fromInt(1000000000)), QString());
    // Cleared before the first ASSERT, which would leave the test early with the handler still
    // pointing at the local list.
    DefineCapturaMensagem({});
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("VALOR SUPERIOR A R$ 999.999.999,99 MILHÕES,OU BASE PARA DESCRIÇÃO É NULO."
                                                 "EXTENSO IMPOSSÍVEL DE SER GERADO.FAVOR PROCEDER A CORREÇÃO."));
    EXPECT_EQ(mensagens[0].second, MsgAlerta);
}

TEST(Assinatura, NomeCompletoECrmDoMedicoLogado)
{
    reiniciaSessao();
    sessao().InfoUsuario.Usr_nomeCompleto = QStringLiteral("DRA. MARIA SOUZA");
    sessao().InfoUsuario.Usr_crm = QStringLiteral("12345-SP");
    Controle nome, crm;
    CarregaAssinaturaMedico(nome, crm);
    EXPECT_EQ(nome.texto, QStringLiteral("DRA. MARIA SOUZA"));
    EXPECT_EQ(crm.texto, QStringLiteral("CRM 12345-SP"));
    reiniciaSessao();
}
