#pragma once
// "Autenticação de usuário": user and password typed again before a guarded action.

#include "core/shell/dialogopadrao.h"

class QLabel;
class QLineEdit;

namespace velkor {

class TFrmAutenticacaoUsuario : public TDialogoPadrao {
    Q_OBJECT
public:
    explicit TFrmAutenticacaoUsuario(QWidget *owner);

    // The logged user, locked in the user edit.
    void fixaUsuario(const QString &login);
    // "Autenticar".
    void Autenticar();

    bool bGerExc = false;
    bool bAut = false;

    QLineEdit *EdUsuario;
    QLineEdit *EdSenha;
    QLabel *lbAutenticar;

protected:
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};

// Shows TFrmAutenticacaoUsuario over the owner; with fixaUsuario the
// session's login is put in the user edit and locked. True when authenticated;
// NomeAutorizador and CodigoAutorizador then name the authoriser.
bool AutenticaUsuario(QWidget *owner, bool fixaUsuario, bool gerenteExclusao);

}  // namespace velkor
