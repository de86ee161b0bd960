/*
 * Checks the wait window: the text chosen by number, the single window that later calls reuse with
 * a new text, and its closing.
 */
#include "core/shell/aguarde.h"

#include <gtest/gtest.h>

#include <QApplication>

using namespace velkor;

TEST(JanelaAguarde, UmaJanelaSoQueTrocaOTexto)
{
    EXPECT_EQ(TextoAguarde(1), QStringLiteral("Aguarde, consultando mensalidades . . ."));
    EXPECT_EQ(TextoAguarde(71), QStringLiteral("Aguarde, Gerando gráfico . . ."));
    EXPECT_EQ(TextoAguarde(73), QStringLiteral("Aguarde, Efetuando reabertura de convênio . . ."));
    EXPECT_TRUE(TextoAguarde(74).isEmpty());

    MostraAguarde(1);
    TFrmWait *janela = JanelaAguarde();
    ASSERT_NE(janela, nullptr);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(janela->size(), QSize(480, 41));
    MostraAguarde(16);
    EXPECT_EQ(JanelaAguarde(), janela);
    EXPECT_EQ(janela->texto(), QStringLiteral("Aguarde, carregando mensalidades reagendadas . . ."));
    MostraAguarde(999);  // no text for it: keeps the current one
    EXPECT_EQ(janela->texto(), TextoAguarde(16));
    FechaAguarde();
    EXPECT_EQ(JanelaAguarde(), nullptr);
    // Closing again with no window open must not fail.
    FechaAguarde();

    // Built directly with a number that has no text, the window starts with text 3; it has no
    // current text to keep.
    TFrmWait semTexto(nullptr, 500);
    EXPECT_EQ(semTexto.texto(), TextoAguarde(3));
}
