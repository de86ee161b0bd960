#pragma once
// The login window: user, password and "ENTRAR". It closes only after an
// accepted login; Esc or F4 end the program.

#include "admin/login.h"
#include "core/shell/dialogopadrao.h"

class QLabel;
class QLineEdit;

namespace velkor {

class TDm;

class TFrmLogin : public TDialogoPadrao {
    Q_OBJECT
public:
    explicit TFrmLogin(QWidget *owner, TDm &dm);

    // The gate and logic behind the window (tests swap its password-change hook).
    TLogin &login() { return m_login; }
    // The last answer of the gate.
    ResultadoLogin resultado() const { return m_resultado; }

    // "ENTRAR".
    void imEntrarClick();

    QLineEdit *EdUsuario;
    QLineEdit *EdSenha;
    QLabel *imEntrar;
    QLabel *lbVersao;
    QLabel *imBolas;

protected:
    void showEvent(QShowEvent *e) override;
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    TLogin m_login;
    ResultadoLogin m_resultado = ResultadoLogin::Recusado;
    bool m_fechando = false;
    bool m_naPorta = false;
};

}  // namespace velkor

namespace velkor {

// The main window's first show (when ExisteUsuarioComLogin()) and the
// log-off: the login window, modal over the owner. True when a session
// (staff or support) started.
bool AbreLogin(QWidget *owner);
// "Efetuar LogOff": the user's mark is cleared, then the login shows again.
void mmLogoffClick(QWidget *owner);
// "Exigir troca de senha de todos usuários".
void Exigirtrocadesenhadetodosusurios1Click();

}  // namespace velkor
