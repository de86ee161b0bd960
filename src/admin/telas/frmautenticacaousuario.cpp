/*
 * Asks for a login and password and reports whether they were accepted. AutenticaUsuario builds
 * the dialog, sets its options and reads bAut after exec(). Enter in the password and a click on
 * the label both lead to Autenticar, which on success puts the authoriser into the session and
 * closes the dialog.
 */
#include "admin/telas/frmautenticacaousuario.h"
#include "core/shell/cores.h"

#include "admin/autenticacao.h"
#include "admin/telas/campos.h"
#include "core/database/dm.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/shell/teclado.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace velkor {

TFrmAutenticacaoUsuario::TFrmAutenticacaoUsuario(QWidget *owner) : TDialogoPadrao(owner)
{
    setObjectName(QStringLiteral("FrmAutenticacaoUsuario"));
    setWindowTitle(constantes::TituloSistema);
    setModal(true);
    // Resetting the authoriser here means that a cancelled dialog leaves no name from an earlier
    // authorisation in the session.
    sessao().NomeAutorizador.clear();
    sessao().CodigoAutorizador = QStringLiteral("0");

    pnBotoes->hide();
    auto *titulo = new QLabel(QStringLiteral("Autenticação de usuário"), corpo);
    titulo->setStyleSheet(QStringLiteral("background:%1; color:%2; padding:8px; font-weight:bold")
                              .arg(constantes::CorTitulo.name(), constantes::CorFonteTitulo.name()));
    EdUsuario = new QLineEdit(corpo);
    EdUsuario->setObjectName(QStringLiteral("EdUsuario"));
    LimitaCaracteres(EdUsuario, 60);
    ForcaMaiusculas(EdUsuario);
    EdSenha = new QLineEdit(corpo);
    EdSenha->setObjectName(QStringLiteral("EdSenha"));
    ConfiguraEditSenha(EdSenha);
    lbAutenticar = new QLabel(QStringLiteral("Autenticar"), corpo);
    lbAutenticar->setObjectName(QStringLiteral("lbAutenticar"));
    lbAutenticar->setAlignment(Qt::AlignCenter);
    lbAutenticar->setCursor(Qt::PointingHandCursor);
    lbAutenticar->setStyleSheet(QStringLiteral("background:%1; color:%2; padding:6px; font-weight:bold")
                                    .arg(constantes::CorTitulo.name(), constantes::CorFonteTitulo.name()));
    // A QLabel has no clicked signal, so eventFilter watches for the mouse release on it.
    lbAutenticar->installEventFilter(this);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Usuário"), EdUsuario);
    form->addRow(QStringLiteral("Senha"), EdSenha);
    auto *layout = new QVBoxLayout(corpo);
    layout->addWidget(titulo);
    layout->addLayout(form);
    layout->addWidget(lbAutenticar);
}

void TFrmAutenticacaoUsuario::fixaUsuario(const QString &login)
{
    EdUsuario->setText(login);
    // The disabled state is also read by Autenticar: after a refusal the focus goes to the
    // password when the login is locked, and to the login otherwise.
    EdUsuario->setEnabled(false);
    QFont f = EdUsuario->font();
    f.setBold(true);
    EdUsuario->setFont(f);
    EdUsuario->setStyleSheet(QStringLiteral("background: palette(button)"));
}

void TFrmAutenticacaoUsuario::Autenticar()
{
    const ResultadoAutenticacao r = AutenticaColaborador(Dm(), EdUsuario->text(), EdSenha->text(), bGerExc);
    if (!r.autenticado) {
        Mensagem(r.mensagem, MsgInformacao);
        (EdUsuario->isEnabled() ? EdUsuario : EdSenha)->setFocus();
        return;
    }
    // Reached only on success, so a refused attempt leaves the dialog open with bAut still false
    // and the user can try again.
    bAut = true;
    sessao().NomeAutorizador = r.nome;
    sessao().CodigoAutorizador = QString::number(r.codigo);
    accept();
}

bool TFrmAutenticacaoUsuario::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == lbAutenticar && evento->type() == QEvent::MouseButtonRelease) {
        Autenticar();
        return true;
    }
    return TDialogoPadrao::eventFilter(objeto, evento);
}

bool TFrmAutenticacaoUsuario::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    // Enter in the password authenticates; elsewhere it moves on.
    if (TeclaEnter(e) && alvo == EdSenha) {
        Autenticar();
        return true;
    }
    return TDialogoPadrao::FormKeyDown(alvo, e);
}

bool AutenticaUsuario(QWidget *owner, bool fixaUsuario, bool gerenteExclusao)
{
    TFrmAutenticacaoUsuario dlg(owner);
    if (fixaUsuario) dlg.fixaUsuario(sessao().InfoUsuario.Usr_Nome);
    // Setting this after construction is early enough, because Autenticar reads bGerExc at each
    // attempt.
    dlg.bGerExc = gerenteExclusao;
    dlg.exec();
    // Closing the window without a successful attempt returns false, the initial value of bAut.
    return dlg.bAut;
}

}  // namespace velkor
