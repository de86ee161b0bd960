/*
 * Shows the login window and closes it according to the answer of the TLogin gate. A click on the
 * button, Enter in the password and leaving the password by hand all lead to imEntrarClick, which
 * keeps the answer in m_resultado. AbreLogin runs the window modally and turns that answer into a
 * yes or no. The log-off saves the current user's state first and then opens the same window
 * again.
 */
#include "admin/telas/frmlogin.h"
#include "core/shell/cores.h"

#include "admin/telas/campos.h"
#include "admin/telas/frmtrocasenha.h"
#include "core/shell/teclado.h"
#include "core/forms/apresenta.h"
#include "admin/ganchos.h"
#include "admin/relogio.h"
#include "core/base/carimbos.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace velkor {

namespace {
// December's decoration: a row of coloured balls.
QPixmap bolas()
{
    QPixmap p(90, 24);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    const QColor cores[] = {QColor(200, 30, 30), QColor(230, 180, 20), QColor(30, 130, 60)};
    for (int i = 0; i < 3; ++i) {
        pintor.setBrush(cores[i]);
        pintor.setPen(Qt::NoPen);
        // The centres fall at x = 15, 45 and 75; with radius 10 the three balls fit the 90 by 24
        // pixmap with a gap of 10 between them.
        pintor.drawEllipse(QPointF(15 + i * 30, 12), 10, 10);
    }
    return p;
}
}  // namespace

TFrmLogin::TFrmLogin(QWidget *owner, TDm &dm) : TDialogoPadrao(owner), m_login(dm)
{
    setObjectName(QStringLiteral("FrmLogin"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    pnBotoes->hide();
    // The gate calls this in the middle of a login, when the password has to be changed. The
    // nested dialog blocks until it closes, and bConfirmou tells the gate whether the change was
    // made.
    m_login.TrocaSenhaObrigatoria = [this](const PedidoTrocaSenha &p) {
        TFrmTrocaSenha dlg(this, true, p.hashAtual, p.login, p.colCodigo);
        dlg.exec();
        return dlg.bConfirmou;
    };
    setModal(true);
    setFixedSize(340, 300);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, constantes::CorTitulo);
    setPalette(pal);

    imBolas = new QLabel(corpo);
    imBolas->setObjectName(QStringLiteral("imBolas"));
    imBolas->setPixmap(bolas());
    imBolas->setVisible(Agora().date().month() == 12);

    auto *logo = new QLabel(QStringLiteral("VELKOR"), corpo);
    logo->setAlignment(Qt::AlignCenter);
    logo->setStyleSheet(QStringLiteral("color:white; font-size:28px; font-weight:bold"));

    EdUsuario = new QLineEdit(corpo);
    EdUsuario->setObjectName(QStringLiteral("EdUsuario"));
    EdUsuario->setPlaceholderText(QStringLiteral("USUÁRIO"));
    ForcaMaiusculas(EdUsuario);
    EdSenha = new QLineEdit(corpo);
    EdSenha->setObjectName(QStringLiteral("EdSenha"));
    EdSenha->setPlaceholderText(QStringLiteral("SENHA"));
    ConfiguraEditSenha(EdSenha);
    EdSenha->installEventFilter(this);

    imEntrar = new QLabel(QStringLiteral("ENTRAR"), corpo);
    imEntrar->setObjectName(QStringLiteral("imEntrar"));
    imEntrar->setAlignment(Qt::AlignCenter);
    imEntrar->setCursor(Qt::PointingHandCursor);
    imEntrar->setStyleSheet(QStringLiteral("background:white; color:%1; padding:8px; font-weight:bold")
                                .arg(constantes::CorTitulo.name()));
    // A QLabel has no click signal, so the event filter turns the mouse release into one.
    imEntrar->installEventFilter(this);

    lbVersao = new QLabel(QStringLiteral("Versão: ") + VersaoArquivo() + QStringLiteral(" - 9"), corpo);
    lbVersao->setObjectName(QStringLiteral("lbVersao"));
    lbVersao->setStyleSheet(QStringLiteral("color:white"));
    lbVersao->setAlignment(Qt::AlignRight);

    // This is the dialog's own layout. It must come before the next line, where the local variable
    // hides the layout() method.
    layout()->setContentsMargins(0, 0, 0, 0);
    auto *layout = new QVBoxLayout(corpo);
    layout->setContentsMargins(30, 16, 30, 12);
    layout->addWidget(imBolas, 0, Qt::AlignHCenter);
    layout->addWidget(logo);
    layout->addStretch();
    layout->addWidget(EdUsuario);
    layout->addWidget(EdSenha);
    layout->addWidget(imEntrar);
    layout->addStretch();
    layout->addWidget(lbVersao);
    // The password comes before the user in the tab order.
    setTabOrder(EdSenha, EdUsuario);

    // A remembered user lets showEvent put the cursor straight in the password.
    EdUsuario->setText(UltimoUsuario());
}

void TFrmLogin::resizeEvent(QResizeEvent *e)
{
    TDialogoPadrao::resizeEvent(e);
    QPainterPath contorno;
    contorno.addRoundedRect(rect(), 8, 8);
    // The window has no frame, so the mask gives it rounded corners. A mask does not scale with
    // the widget and is rebuilt at each resize.
    setMask(QRegion(contorno.toFillPolygon().toPolygon()));
}

void TFrmLogin::showEvent(QShowEvent *e)
{
    TDialogoPadrao::showEvent(e);
    (EdUsuario->text().isEmpty() ? EdUsuario : EdSenha)->setFocus();
}

void TFrmLogin::imEntrarClick()
{
    // The message and password-change dialogs run their own event loops and move the focus, so
    // another trigger could arrive while the gate is still working. The flag drops it.
    if (m_naPorta) return;
    m_naPorta = true;
    try {
        const RespostaLogin r = m_login.imEntrarClick(EdUsuario->text(), EdSenha->text());
        m_resultado = r.resultado;
        if (!r.mensagem.isEmpty()) Mensagem(r.mensagem, MsgInformacao);
        if (r.foco == FocoLogin::Usuario) EdUsuario->setFocus();
        if (r.foco == FocoLogin::Senha) EdSenha->setFocus();
    } catch (const std::exception &e) {
        // An exception from the gate counts as a refusal: the message is shown and the window
        // stays open for another try.
        m_resultado = ResultadoLogin::Recusado;
        Mensagem(QString::fromUtf8(e.what()), MsgErro);
    }
    m_naPorta = false;
    if (m_resultado == ResultadoLogin::Suporte || m_resultado == ResultadoLogin::Concluido) {
        // Set before accept or reject, since closeEvent ignores a close while the flag is false.
        // Results not named here leave the window open.
        m_fechando = true;
        accept();
    } else if (m_resultado == ResultadoLogin::Encerrado) {
        m_fechando = true;
        reject();
    }
}

bool TFrmLogin::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == imEntrar && evento->type() == QEvent::MouseButtonRelease) {
        imEntrarClick();
        return true;
    }
    if (objeto == EdSenha && evento->type() == QEvent::FocusOut) {
        // Leaving the password by the user's hand runs the gate; the gate's
        // own focus moves do not.
        const auto motivo = static_cast<QFocusEvent *>(evento)->reason();
        // Switching to another program or opening a popup also takes the focus, but with other
        // reasons, so neither starts a login.
        const bool pelaMao = motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason ||
                             motivo == Qt::MouseFocusReason;
        if (pelaMao && !EdUsuario->text().trimmed().isEmpty() && !EdSenha->text().trimmed().isEmpty())
            imEntrarClick();
    }
    return TDialogoPadrao::eventFilter(objeto, evento);
}

bool TFrmLogin::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    // Enter goes to the gate only from the password and with both fields filled; otherwise the
    // base class handles it. Trimming serves the test alone, as the gate receives the texts as
    // typed.
    if (TeclaEnter(e) && alvo == EdSenha && !EdUsuario->text().trimmed().isEmpty() &&
        !EdSenha->text().trimmed().isEmpty()) {
        imEntrarClick();
        return true;
    }
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_F4) {
        EncerraPrograma();
        return true;
    }
    return TDialogoPadrao::FormKeyDown(alvo, e);
}

void TFrmLogin::closeEvent(QCloseEvent *e)
{
    if (m_fechando) {
        TDialogoPadrao::closeEvent(e);
        return;
    }
    e->ignore();  // only an accepted login closes the window
}

}  // namespace velkor

#include "admin/logoff.h"
#include "core/database/cfglista.h"
#include "core/database/dm.h"

namespace velkor {

bool AbreLogin(QWidget *owner)
{
    TFrmLogin login(owner, Dm());
    login.exec();
    // The answer of the gate decides, not the return of exec. Ending with Encerrado gives false.
    return login.resultado() == ResultadoLogin::Concluido || login.resultado() == ResultadoLogin::Suporte;
}

void mmLogoffClick(QWidget *owner)
{
    // The screen layouts changed in this session are its user's: written now,
    // before the next login loads its own.
    AplicaCfgLista();
    // The code must be read before AbreLogin, because the next login puts another user in the
    // session.
    GravaLogoff(sessao().InfoUsuario.Usr_Codigo);
    AbreLogin(owner);
}

void Exigirtrocadesenhadetodosusurios1Click() { ExecutaRegra(ExigeTrocaSenhaTodos); }

}  // namespace velkor
