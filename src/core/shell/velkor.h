#pragma once
// The main window: banner, icon bar, menu, status bar and the one-second
// timer. It starts the session on its first show, opens every screen from its
// menu and icons, gates the cash-desk screens and ends the session on close.

#include "core/shell/menuprincipal.h"

#include <QDate>
#include <QMainWindow>

#include <exception>
#include <functional>

class QLabel;
class QMenu;
class QTimer;

namespace velkor {

class TFrmVelkor;

// Where other subsystems plug into the main window. Unset hooks leave the
// window's own default (named on each).
struct GanchosPrincipal {
    // The login window, shown modally on the first show when staff members
    // have login names. It fills the session, applies the permissions and
    // calls CarregaConf and CarregaEmp. Unset: the program cannot let anyone
    // in, says so and ends.
    std::function<void(TFrmVelkor &)> login;
    // Each second, after the clock: the working-hours watch.
    std::function<void(TFrmVelkor &)> relogio;
    // Clears the logged-in mark of a staff member. Unset: col_logado = 0 here.
    std::function<void(int usrCodigo)> gravaLogoff;
};
GanchosPrincipal &ganchosPrincipal();

// The cash-desk gate of the menu items: true when the screen may open.
bool PassaPortao(PortaoItem portao);
// Loads the configuration row into the session (no window needed); returns
// the module switches that have no place in the session record.
struct ModulosConfig {
    bool funeral = false;
    bool convenio = false;
    bool venda = false;
};
ModulosConfig CarregaConfSessao();
// Loads the user's company into the session; returns its trade name.
QString CarregaEmpSessao();
// The user's cash desks still open (the reminder on close).
bool ExisteCaixaAberto(int usrCodigo);
// Clears col_logado where this connection holds it; a failure goes to the error log only.
void MarcaDeslogado(int usrCodigo);
// Where the configured requisition picture is kept.
QString ArquivoImagemRequisicao();

class TFrmVelkor : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmVelkor(QWidget *parent = nullptr);
    ~TFrmVelkor() override;

    // The session start of the first show (login or support session), then
    // the screen profiles and the companies the user may see.
    void FormShow();
    void CarregaConf();
    void CarregaEmp();
    void VerPclReagendada();
    // Runs a menu row: the gate, then its screen or handler.
    void EscolheItem(const ItemMenu &item);
    // Runs the item with this object name (icons, "same as" items).
    void ExecutaItem(const QString &nome);
    // False (after telling the user) when the session could not be written down.
    bool AbreSessaoSuporte();
    // Enables the items and icons whose screens were registered since.
    void AtualizaItens();
    // Disables again what the permissions enabled but this build cannot open.
    void RestringeIndisponiveis();
    void imSairClick();
    // The session asked the program to end (SIGTERM/SIGINT): the log-off mark
    // and the screen profiles are written, nothing is asked, the engine closes.
    void EncerraPorSinal();
    // The logged-out mark and the screen profiles, written whenever the program ends in order.
    void GravaSaida();
    void SuporteRemoto();
    void Sobre1Click();
    void imCobrancaClick();
    void Image8Click();
    void imLogoClick();
    // The application-wide handler of an exception no screen caught.
    void ApplicationEvents1Exception(const std::exception &e);
    // Christmas decorations in December.
    void AplicaEnfeites(const QDate &hoje);

    QLabel *lbUsuario;
    QLabel *lbEmpresa;
    QLabel *lbRegistro;
    QLabel *lbTitCobHoje;
    QLabel *lbrotulo;
    QLabel *lbRotuloSombra;
    QLabel *imLogo;
    QLabel *imLogoNatal;
    QLabel *imBolas;
    QLabel *imCaixa;
    QLabel *imAtendimento;
    QStatusBar *sbPrincipal;
    QLabel *painelStatus[3];
    QMenu *pmFinanceiro;
    QTimer *tmPrincipal;

    static const QString UsuarioNaoLogado;

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *criaBanner();
    QWidget *criaBarraIcones();
    QLabel *criaIcone(QWidget *pai, const QString &nome, const QString &icone, int tag, const QString &dica,
                      const QString &rotulo, const QString &item);
    void mostraRotulo(QLabel *icone);
    void tmPrincipalTimer();
    void aposLogin();
    void atualizaIcones();

    QWidget *m_barraIcones = nullptr;
    bool m_mostrada = false;
    bool m_carnesPendentesVistos = false;  // once a run, after the login
};

// The program's main window, or null.
TFrmVelkor *FrmVelkor();

}  // namespace velkor
