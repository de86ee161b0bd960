/*
 * Connects the main window to the admin subsystem. LigaJanelaPrincipal fills the login hooks,
 * which act on the window, and the main window's own hooks, which start login, timer and logoff
 * work. RegistraTelasAdmin maps menu names to the code that opens each screen or runs each action.
 */
#include "admin/telas/janelaprincipal.h"

#include "admin/expediente.h"
#include "admin/telas/frmcolaborador.h"
#include "admin/telas/frmdeslogarusuario.h"
#include "admin/telas/frmlogin.h"
#include "admin/telas/frmnivelpermissao.h"
#include "admin/ganchos.h"
#include "admin/telas/ganchosadmin.h"
#include "admin/logoff.h"
#include "admin/telas/permissaomenu.h"
#include "admin/telas/telasconfiguracao.h"
#include "admin/telas/frmtrocasenha.h"
#include "core/shell/acoesmenu.h"
#include "core/forms/abreformulario.h"
#include "core/base/programa.h"
#include "core/shell/velkor.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>

namespace velkor {

void LigaJanelaPrincipal(TFrmVelkor &janela)
{
    JanelaPrincipal() = &janela;
    GanchosLogin &g = ganchosLogin();
    // Nothing to enable once the window is gone.
    const QPointer<TFrmVelkor> j(&janela);
    g.AplicaPermissoes = [j] {
        if (j) AplicaPermissoesMenu(j->menuBar(), j, j->pmFinanceiro);
    };
    g.HabilitaCaixa = [j](int modoCaixa) {
        if (j) HabilitaMenusCaixa(modoCaixa, j->menuBar(), j);
    };
    // From here on the window is captured by plain reference, without the null test of the two
    // hooks above, so these hooks may only be called while the window lives.
    g.CarregaConf = [&janela] { janela.CarregaConf(); };
    g.CarregaEmp = [&janela] { janela.CarregaEmp(); };
    g.MostraUsuario = [&janela](const QString &texto) { janela.lbUsuario->setText(texto); };
    g.MostraSupervisor = [&janela](bool visivel) {
        if (QAction *a = AcaoDoItem(&janela, QStringLiteral("Supervisor1"))) a->setVisible(visivel);
    };
    g.MostraCobrancasHoje = [&janela](int titulos, bool visivel) {
        // Pads to at least two digits: 5 shows "05", 12 stays "12" and 123 is not cut.
        janela.lbTitCobHoje->setText(QStringLiteral("%1").arg(titulos, 2, 10, QLatin1Char('0')));
        janela.lbTitCobHoje->setVisible(visivel);
        if (auto *im = janela.findChild<QLabel *>(QStringLiteral("imCobranca"))) im->setVisible(visivel);
    };
    g.Encerra = [] { PedeEncerramento(0); };

    GanchosPrincipal &p = ganchosPrincipal();
    p.login = [](TFrmVelkor &j) { AbreLogin(&j); };
    p.relogio = [](TFrmVelkor &) { tmPrincipalTimer(); };
    p.gravaLogoff = [](int usuario) { GravaLogoff(usuario); };
}

// Also installs the base form hooks, so it has to run before the first list screen or F2 lookup
// opens.
void RegistraTelasAdmin()
{
    InstalaGanchosAdmin();
    RegistraTelasConfiguracao();
    RegistraAcao(QStringLiteral("TFrmColaborador"), [](QWidget *dono, const QVariant &) { AbreColaboradores(dono); });
    RegistraAcao(QStringLiteral("mmLogoffClick"), [](QWidget *dono, const QVariant &) { mmLogoffClick(dono); });
    RegistraAcao(QStringLiteral("rocarsenha1Click"), [](QWidget *dono, const QVariant &) { rocarsenha1Click(dono); });
    RegistraAcao(QStringLiteral("Deslogarusurio1Click"),
                 [](QWidget *dono, const QVariant &) { Deslogarusurio1Click(dono); });
    RegistraAcao(QStringLiteral("Exigirtrocadesenhadetodosusurios1Click"),
                 [](QWidget *, const QVariant &) { Exigirtrocadesenhadetodosusurios1Click(); });
    // Registered as a screen because the function returns the dialog to its caller, whereas the
    // actions above return nothing. An owner other than the main window gives the editor a null
    // menu.
    RegistraTela(QStringLiteral("TFrmNivelPermissao"), [](QWidget *dono, const QVariant &) -> QDialog * {
        auto *janela = qobject_cast<TFrmVelkor *>(dono);
        return new TFrmNivelPermissao(dono, janela ? janela->menuBar() : nullptr);
    });
}

}  // namespace velkor
