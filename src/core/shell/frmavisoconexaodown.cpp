/*
 * Asks what to do once the database connection is lost and holds the user until one of two labels
 * is clicked. The labels act as buttons through an event filter, which calls Label4Click or
 * Label2Click. Both store the answer in bDesejaReconectar, set m_escolheu and accept the dialog,
 * so the answer has to be read from that field: the dialog result is Accepted either way. Until
 * m_escolheu is set, closeEvent refuses to close the window.
 */
#include "core/shell/frmavisoconexaodown.h"

#include "core/shell/titulopainel.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace velkor {

namespace {
QLabel *botaoRotulo(const QString &texto, const QColor &fundo, QWidget *parent)
{
    auto *l = new QLabel(texto, parent);
    l->setAlignment(Qt::AlignCenter);
    l->setCursor(Qt::PointingHandCursor);
    l->setMinimumHeight(36);
    // QColor::name() gives the "#rrggbb" form that a style sheet takes: QColor(0, 159, 80) becomes
    // "#009f50".
    l->setStyleSheet(QStringLiteral("background-color: %1; color: white; font-family: Tahoma; font-weight: bold;"
                                    " font-size: 13px; padding: 6px 16px;")
                         .arg(fundo.name()));
    return l;
}
}  // namespace

TFrmAvisoConexaoDown::TFrmAvisoConexaoDown(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAvisoConexaoDown"));
    setWindowTitle(QStringLiteral("Dornix"));
    // No close button: only the two choices leave the dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 12);
    raiz->addWidget(CriaTituloPainel(QStringLiteral("Conexao com banco de dados perdida "), this));

    auto *meio = new QHBoxLayout;
    meio->setContentsMargins(12, 12, 12, 0);
    auto *imTriste = new QLabel(this);
    imTriste->setObjectName(QStringLiteral("imTriste"));
    imTriste->setPixmap(QIcon::fromTheme(QStringLiteral("network-error")).pixmap(64, 64));
    meio->addWidget(imTriste);
    auto *botoes = new QVBoxLayout;
    Label4 = botaoRotulo(QStringLiteral("TENTAR RECONEXÃO"), QColor(0, 159, 80), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label2 = botaoRotulo(QStringLiteral("SAIR DO SISTEMA"), QColor(255, 140, 0), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    botoes->addWidget(Label4);
    botoes->addWidget(Label2);
    meio->addLayout(botoes, 1);
    raiz->addLayout(meio);
    // QLabel has no clicked signal, so without these filters the two labels would look like
    // buttons and do nothing.
    Label4->installEventFilter(this);
    Label2->installEventFilter(this);
}

void TFrmAvisoConexaoDown::Label4Click()
{
    bDesejaReconectar = true;
    // Set before accept(), so that closeEvent lets through a close that follows the choice.
    m_escolheu = true;
    accept();
}

void TFrmAvisoConexaoDown::Label2Click()
{
    bDesejaReconectar = false;
    m_escolheu = true;
    accept();
}

bool TFrmAvisoConexaoDown::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        if (o == Label4) Label4Click();
        if (o == Label2) Label2Click();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TFrmAvisoConexaoDown::keyPressEvent(QKeyEvent *e)
{
    // Enter, Esc and Alt+F4 must not pick a choice for the user.
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_F4:
        // Accepting the key and returning keeps it from QDialog::keyPressEvent, where Esc would
        // reject the dialog.
        e->accept();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

void TFrmAvisoConexaoDown::closeEvent(QCloseEvent *e)
{
    // A close asked for by the window system arrives here rather than as a key press, so it needs
    // its own refusal.
    if (!m_escolheu) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

}  // namespace velkor
