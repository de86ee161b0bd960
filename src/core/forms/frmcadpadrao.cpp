#include "core/forms/frmcadpadrao.h"

#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/forms/abreformulario.h"
#include "core/forms/teclado.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeView>
#include <QVBoxLayout>

namespace velkor {

namespace {
bool controleDeBotao(const QWidget *w) { return qobject_cast<const QAbstractButton *>(w) != nullptr; }
// Panels and trees carry no hint.
bool semAviso(const QWidget *w)
{
    if (!w || qobject_cast<const QTreeView *>(w)) return true;
    const QString classe = QString::fromLatin1(w->metaObject()->className());
    return classe == QStringLiteral("QWidget") || classe == QStringLiteral("QFrame") ||
           classe == QStringLiteral("QGroupBox") || classe == QStringLiteral("QTabWidget");
}
}  // namespace

TFrmCadPadrao::TFrmCadPadrao(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmCadPadrao"));
    setWindowTitle(QStringLiteral("Cadastro Padrão"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(607, 482);
    auto *layout = new QVBoxLayout(this);
    corpo = new QWidget(this);
    layout->addWidget(corpo, 1);
    pnBotoes = new QWidget(this);
    pnBotoes->setFixedHeight(41);
    auto *barra = new QHBoxLayout(pnBotoes);
    imAviso = new QLabel(pnBotoes);
    imAviso->setText(QStringLiteral("ⓘ"));
    imAviso->hide();
    lbAviso = new QLabel(QStringLiteral("Aviso padrão"), pnBotoes);
    lbAviso->setObjectName(QStringLiteral("lbAviso"));
    lbAviso->setStyleSheet(QStringLiteral("font-weight: bold; color: rgb(56,56,56);"));
    lbAviso->hide();
    btGravar = new QPushButton(QStringLiteral("Gravar"), pnBotoes);
    btGravar->setObjectName(QStringLiteral("btGravar"));
    btGravar->setToolTip(QStringLiteral("Confirmar informações do cadastro."));
    btCancelar = new QPushButton(QStringLiteral("Cancelar"), pnBotoes);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    btCancelar->setToolTip(QStringLiteral("Sair do formulário de cadastro."));
    for (QPushButton *b : {btGravar, btCancelar}) {
        b->setAutoDefault(false);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    barra->addWidget(imAviso);
    barra->addWidget(lbAviso, 1);
    barra->addWidget(btGravar);
    barra->addWidget(btCancelar);
    layout->addWidget(pnBotoes);
    connect(btGravar, &QPushButton::clicked, this, [this] { btGravarClick(); });
    connect(btCancelar, &QPushButton::clicked, this, [this] { btCancelarClick(); });

    InstalaRodaMouse();
    new PreVisualizacaoTeclas(this, [this](QWidget *alvo, QKeyEvent *e) { return FormKeyDown(alvo, e); });
    connect(qApp, &QApplication::focusChanged, this, &TFrmCadPadrao::aoMudarFoco);
}

TFrmCadPadrao::~TFrmCadPadrao()
{
    // The focus moves while the children go: the handler must not see it.
    disconnect(qApp, nullptr, this, nullptr);
}

void TFrmCadPadrao::DefineModo(int modo, qint64 chave)
{
    sAcao = modo;
    sCodigo = chave;
}

void TFrmCadPadrao::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_mostrado) return;
    m_mostrado = true;
    FormataFormulario(this);
    // Padroes: one font for edits, memos and buttons; combos drop twelve lines.
    for (QWidget *w : findChildren<QWidget *>()) {
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w) ||
            qobject_cast<QAbstractButton *>(w)) {
            QFont f = w->font();
            f.setFamily(QStringLiteral("tahoma"));
            w->setFont(f);
        }
    }
    for (QComboBox *c : findChildren<QComboBox *>()) c->setMaxVisibleItems(12);
    FormShow();
}

void TFrmCadPadrao::FormShow() { MostraModo(); }

void TFrmCadPadrao::MostraModo()
{
    switch (sAcao) {
    case 1: setWindowTitle(windowTitle() + QStringLiteral(" - modo de inclusão")); break;
    case 2: setWindowTitle(windowTitle() + QStringLiteral(" - modo de alteração")); break;
    case 3: setWindowTitle(windowTitle() + QStringLiteral(" - modo somente leitura")); break;
    default: break;
    }
}

void TFrmCadPadrao::btCancelarClick()
{
    if (sAcao == 1 || sAcao == 2) {
        if (!Pergunta(QStringLiteral("Deseja cancelar a operação "))) return;
        bConfirmou = false;
    }
    m_fechando = true;
    QDialog::reject();
}

void TFrmCadPadrao::reject()
{
    // The window's own close goes through the cancel question too.
    if (m_fechando) {
        QDialog::reject();
        return;
    }
    btCancelarClick();
}

bool TFrmCadPadrao::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    if (TeclaEnter(e)) {
        ProximoControle(this, alvo);
        return true;
    }
    switch (e->key()) {
    case Qt::Key_Escape: btCancelar->click(); return true;
    case Qt::Key_F4: return true;
    case Qt::Key_F5:
        if (btGravar->isEnabled()) btGravar->click();
        return true;
    default: return false;
    }
}

void TFrmCadPadrao::OcultaAviso()
{
    imAviso->hide();
    lbAviso->hide();
}

void TFrmCadPadrao::MostraAviso(QWidget *controle)
{
    if (semAviso(controle)) return;
    auto mostra = [this](const QString &texto) {
        lbAviso->setText(texto);
        imAviso->show();
        lbAviso->show();
    };
    switch (Tag(controle)) {
    case 1: mostra(QStringLiteral("Pressione F2 para efetuar a consulta.")); break;
    case 2: mostra(controle->toolTip()); break;
    case 3: mostra(QStringLiteral("Pressione F2 para buscar o cep.")); break;
    case 4: mostra(lbAviso->text()); break;
    default:
        if (auto *e = qobject_cast<QLineEdit *>(controle);
            e && e->displayText() == QStringLiteral("  :  ") && (e->focusPolicy() & Qt::TabFocus))
            e->setText(QStringLiteral("00:00"));
        break;
    }
}

void TFrmCadPadrao::aoMudarFoco(QWidget *, QWidget *novo)
{
    if (!novo) {
        ultimoFocus = nullptr;
        return;
    }
    if (novo->window() != this) return;
    if (ultimoFocus && !controleDeBotao(ultimoFocus)) OcultaAviso();
    ultimoFocus = novo;
    if (!controleDeBotao(novo)) MostraAviso(novo);
}

void TFrmCadPadrao::somenteLeituraFrm()
{
    auto realca = [](QWidget *w) {
        w->setEnabled(false);
        QFont f = w->font();
        f.setBold(true);
        w->setFont(f);
        QPalette p = w->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Button));
        w->setPalette(p);
    };
    for (QLabel *l : corpo->findChildren<QLabel *>()) l->setEnabled(false);
    for (QLineEdit *e : corpo->findChildren<QLineEdit *>()) realca(e);
    for (QPlainTextEdit *m : corpo->findChildren<QPlainTextEdit *>()) realca(m);
    for (QTextEdit *m : corpo->findChildren<QTextEdit *>()) realca(m);
    for (QAbstractItemView *g : corpo->findChildren<QAbstractItemView *>()) g->setEnabled(false);
}

}  // namespace velkor
