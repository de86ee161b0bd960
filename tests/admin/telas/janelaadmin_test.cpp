// The main window with the login's parts plugged in.

#include "bancoteste.h"

#include "admin/ganchos.h"
#include "admin/telas/janelaprincipal.h"
#include "admin/telas/permissaomenu.h"
#include "core/shell/acoesmenu.h"
#include "core/base/programa.h"
#include "core/base/sessao.h"
#include "core/shell/velkor.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>

using namespace velkor;

// Tests the main window with the login hooks attached. The hooks live in shared tables reached
// through functions, so they outlast the window a test creates on its stack.
class JanelaComLogin : public velkor::teste::ComBanco {
protected:
    void TearDown() override
    {
        // Fresh tables replace hooks that worked on a window already destroyed by now, and the
        // request to end the program is cleared, so that the next test starts without either.
        ganchosLogin() = GanchosLogin();
        ganchosPrincipal() = GanchosPrincipal();
        LimpaEncerramento();
        ComBanco::TearDown();
    }
};

TEST_F(JanelaComLogin, GanchosDoLoginMexemNaJanela)
{
    TFrmVelkor j;
    LigaJanelaPrincipal(j);
    // The permission hooks work on this window's menu bar, icons and cash-desk popup.
    const auto primeiroComTag = [](const QList<QAction *> &acoes) -> QAction * {
        // Looks only at the actions handed in, not at submenus. Items without a positive tag are
        // skipped.
        for (QAction *a : acoes)
            if (TagDe(a) > 0) return a;
        return nullptr;
    };
    QAction *doMenu = primeiroComTag(j.menuBar()->actions());
    QAction *doPopup = primeiroComTag(j.pmFinanceiro->actions());
    ASSERT_TRUE(doMenu && doPopup);
    // Both are switched on first, so that finding them off afterwards can only come from the
    // permission hook.
    doMenu->setEnabled(true);
    doPopup->setEnabled(true);
    // A row of thirty zeros denies everything in it.
    sessao().TabelaPermissao.fill(QString(30, u'0'));
    ganchosLogin().AplicaPermissoes();
    EXPECT_FALSE(doMenu->isEnabled());
    EXPECT_FALSE(doPopup->isEnabled());
    // 2 hides the cash-desk icon and 1 brings it back. isHidden() is used because the window
    // itself is never shown, which would make isVisible() false in both cases.
    ganchosLogin().HabilitaCaixa(2);
    EXPECT_TRUE(j.findChild<QLabel *>(QStringLiteral("imCaixa"))->isHidden());
    ganchosLogin().HabilitaCaixa(1);
    EXPECT_FALSE(j.findChild<QLabel *>(QStringLiteral("imCaixa"))->isHidden());
    ganchosLogin().MostraUsuario(QStringLiteral("MARIA"));
    EXPECT_EQ(j.lbUsuario->text(), QStringLiteral("MARIA"));
    ganchosLogin().MostraCobrancasHoje(3, true);
    // A count below ten is padded to two digits, so 3 becomes 03.
    EXPECT_EQ(j.lbTitCobHoje->text(), QStringLiteral("03"));
    ganchosLogin().MostraSupervisor(false);
    EXPECT_FALSE(AcaoDoItem(&j, QStringLiteral("Supervisor1"))->isVisible());
    EncerraPrograma();
    EXPECT_TRUE(EncerramentoPedido());
}

TEST_F(JanelaComLogin, PermissaoNaoLigaItemSemTela)
{
    RegistraTelasAdmin();
    TFrmVelkor j;
    LigaJanelaPrincipal(j);
    j.AtualizaItens();
    // All ones grant everything, so an item that ends up disabled is off for lack of a screen and
    // not for lack of permission.
    sessao().TabelaPermissao.fill(QString(30, u'1'));
    AplicaPermissoesMenu(j.menuBar(), &j, j.pmFinanceiro);
    // This has to follow the permissions, which may enable an item that has nothing to open.
    j.RestringeIndisponiveis();
    EXPECT_FALSE(AcaoDoItem(&j, QStringLiteral("Associado1"))->isEnabled());  // no member list in this build
    EXPECT_TRUE(AcaoDoItem(&j, QStringLiteral("mmLogoff"))->isEnabled());
    EXPECT_FALSE(j.findChild<QLabel *>(QStringLiteral("imAssociado"))->isEnabled());
    // Registered actions are not tied to the window, so they are taken out again to keep later
    // tests from finding them.
    for (const char *alvo : {"mmLogoffClick", "rocarsenha1Click", "Deslogarusurio1Click",
                             "Exigirtrocadesenhadetodosusurios1Click", "TFrmNivelPermissao"})
        RemoveAcao(QLatin1String(alvo));
}

TEST_F(JanelaComLogin, PermissaoTotalNaoLigaItemNemIconeSemNadaParaAbrir)
{
    RegistraTelasAdmin();
    TFrmVelkor j;
    LigaJanelaPrincipal(j);
    j.AtualizaItens();
    sessao().TabelaPermissao.fill(QString(30, u'1'));
    AplicaPermissoesMenu(j.menuBar(), &j, j.pmFinanceiro);
    // RestringeIndisponiveis is not called in this test: the permission and cash-desk functions
    // must by themselves leave off what opens nothing.
    HabilitaMenusCaixa(1, j.menuBar(), &j);
    // Finds an item by its caption. An unknown caption is reported as a failure of its own, so a
    // renamed item cannot pass as a disabled one.
    const auto item = [&](const QString &texto) {
        for (QAction *a : j.findChildren<QAction *>())
            if (a->text() == texto) return a->isEnabled();
        ADD_FAILURE() << qPrintable(texto);
        return true;
    };
    for (const char *texto : {"Medicamento", "Tabela AMB", "Fluxo de caixa", "Movimentação de caixa"})
        EXPECT_FALSE(item(QString::fromUtf8(texto))) << texto;
    // The counterpart to the loop above: an item with a screen is enabled, so the permissions did
    // take effect.
    EXPECT_TRUE(item(QStringLiteral("Cidade")));
    EXPECT_FALSE(AcaoDoItem(&j, QStringLiteral("pmPagamento"))->isEnabled());
    // The cash-desk icon stays disabled even though state 1 was passed above.
    for (const char *icone : {"imPagamento", "imCaixa", "imCobranca"})
        EXPECT_FALSE(j.findChild<QLabel *>(QLatin1String(icone))->isEnabled()) << icone;
    for (const char *alvo : {"mmLogoffClick", "rocarsenha1Click", "Deslogarusurio1Click",
                             "Exigirtrocadesenhadetodosusurios1Click", "TFrmNivelPermissao"})
        RemoveAcao(QLatin1String(alvo));
}
