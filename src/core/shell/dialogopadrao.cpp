#include "core/shell/dialogopadrao.h"

#include "core/shell/teclado.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace velkor {

namespace {
bool botao(const QWidget *w) { return qobject_cast<const QAbstractButton *>(w) != nullptr; }

// Panels (and, on edit forms, trees and tab pages) carry no hint.
bool painel(const QWidget *w, bool tambemArvores)
{
    if (!w) return true;
    if (tambemArvores && qobject_cast<const QTreeView *>(w)) return true;
    const QString classe = QString::fromLatin1(w->metaObject()->className());
    return classe == QStringLiteral("QWidget") || classe == QStringLiteral("QFrame") ||
           (tambemArvores && (classe == QStringLiteral("QGroupBox") || classe == QStringLiteral("QTabWidget")));
}
}  // namespace

std::function<QMargins(const QWidget *)> MargensMoldura = [](const QWidget *janela) {
    const QRect moldura = janela->frameGeometry(), cliente = janela->geometry();
    return QMargins(cliente.left() - moldura.left(), cliente.top() - moldura.top(), moldura.right() - cliente.right(),
                    moldura.bottom() - cliente.bottom());
};

namespace {

bool emoldurada(const QWidget *w)
{
    const Qt::WindowType tipo = w->windowType();
    return w->isWindow() && (tipo == Qt::Window || tipo == Qt::Dialog) && !(w->windowFlags() & Qt::FramelessWindowHint);
}

// The frame to keep room for: the window's own when known, else the largest
// of the program's other framed windows (a window manager frames them alike).
QMargins margensPrevistas(const QWidget *janela)
{
    const QMargins propria = MargensMoldura(janela);
    if (!propria.isNull() || !janela->isVisible() || !emoldurada(janela)) return propria;
    QMargins m;
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        if (w == janela || !w->isVisible() || !emoldurada(w)) continue;
        const QMargins o = MargensMoldura(w);
        m = QMargins(std::max(m.left(), o.left()), std::max(m.top(), o.top()), std::max(m.right(), o.right()),
                     std::max(m.bottom(), o.bottom()));
    }
    return m;
}

void posiciona(QWidget *janela, const QRect &area, const QMargins &margens)
{
    const QSize extra(margens.left() + margens.right(), margens.top() + margens.bottom());
    const QSize maximo = area.size() - extra;
    const QSize tamanho = janela->size().boundedTo(maximo).expandedTo(janela->minimumSize());
    const QRect moldura = janela->geometry().marginsAdded(margens);
    const QSize inteira = tamanho + extra;
    const int x = std::max(area.left(), std::min(moldura.x(), area.right() + 1 - inteira.width()));
    const int y = std::max(area.top(), std::min(moldura.y(), area.bottom() + 1 - inteira.height()));
    // Placed by its inside: a frame not known yet goes around it, not over the edge.
    const QRect cliente(QPoint(x + margens.left(), y + margens.top()), tamanho);
    if (cliente != janela->geometry()) janela->setGeometry(cliente);
}

// Places the window again once the window manager framed it with another
// frame than the one kept free for it, and then watches no more: the user's
// own moves and a maximised window stay as they are.
class VigiaMoldura : public QObject {
public:
    explicit VigiaMoldura(QWidget *janela) : QObject(janela), m_janela(janela)
    {
        setObjectName(QStringLiteral("VigiaMoldura"));
        janela->installEventFilter(this);
    }
    QMargins usadas;

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override
    {
        if (alvo != m_janela || (e->type() != QEvent::Move && e->type() != QEvent::Resize) || !m_janela->isVisible())
            return false;
        const QMargins reais = MargensMoldura(m_janela);
        if (reais.isNull()) return false;
        m_janela->removeEventFilter(this);
        deleteLater();
        if (reais != usadas && m_janela->windowState() == Qt::WindowNoState) CabeNaTela(m_janela);
        return false;
    }

private:
    QWidget *m_janela;
};

}  // namespace

void CabeNaTela(QWidget *janela, const QRect &area)
{
    if (!janela || !area.isValid()) return;
    posiciona(janela, area, margensPrevistas(janela));
}

void CabeNaTela(QWidget *janela)
{
    if (!janela) return;
    // The screen of its owner, over which Qt centred it; else where its corner lies.
    const QScreen *tela = nullptr;
    if (const QWidget *dono = janela->parentWidget()) tela = dono->window()->screen();
    if (!tela) tela = QGuiApplication::screenAt(janela->frameGeometry().topLeft());
    if (!tela) tela = janela->screen();
    if (!tela) return;
    QObject *existente = janela->findChild<QObject *>(QStringLiteral("VigiaMoldura"), Qt::FindDirectChildrenOnly);
    auto *vigia = existente ? static_cast<VigiaMoldura *>(existente) : new VigiaMoldura(janela);
    const QMargins margens = margensPrevistas(janela);
    vigia->usadas = margens;  // before the window moves: its own events do not place it again
    posiciona(janela, tela->availableGeometry(), margens);
}

TDialogoPadrao::TDialogoPadrao(QWidget *owner) : QDialog(owner)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *layout = new QVBoxLayout(this);
    corpo = new QWidget(this);
    layout->addWidget(corpo, 1);
    pnBotoes = new QWidget(this);
    pnBotoes->setObjectName(QStringLiteral("pnBotoes"));
    pnBotoes->setFixedHeight(41);
    m_barra = new QHBoxLayout(pnBotoes);
    // The style's own picture: no font has to carry an information sign.
    imAviso = new QLabel(pnBotoes);
    imAviso->setObjectName(QStringLiteral("imAviso"));
    imAviso->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    imAviso->hide();
    lbAviso = new QLabel(QStringLiteral("Aviso padrão"), pnBotoes);
    lbAviso->setObjectName(QStringLiteral("lbAviso"));
    lbAviso->setStyleSheet(QStringLiteral("font-weight: bold; color: rgb(56,56,56);"));
    lbAviso->hide();
    // The hint comes and goes as the focus moves; its place stays, so a press
    // on a button that hides it is released on the same button.
    for (QWidget *w : {static_cast<QWidget *>(imAviso), static_cast<QWidget *>(lbAviso)}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }
    m_barra->addWidget(imAviso);
    m_barra->addWidget(lbAviso, 1);
    layout->addWidget(pnBotoes);

    InstalaRodaMouse();
    new PreVisualizacaoTeclas(this, [this](QWidget *alvo, QKeyEvent *e) { return FormKeyDown(alvo, e); });
    connect(qApp, &QApplication::focusChanged, this, &TDialogoPadrao::aoMudarFoco);
}

TDialogoPadrao::~TDialogoPadrao()
{
    // The focus moves while the children go: the hint must not follow it.
    disconnect(qApp, nullptr, this, nullptr);
}

void TDialogoPadrao::setVisible(bool visivel)
{
    QDialog::setVisible(visivel);
    if (visivel && isWindow()) CabeNaTela(this);
}

QPushButton *TDialogoPadrao::AdicionaBotao(const QString &texto, const QString &nome, const QString &dica)
{
    auto *b = new QPushButton(texto, pnBotoes);
    if (!nome.isEmpty()) b->setObjectName(nome);
    b->setToolTip(dica);
    b->setAutoDefault(false);
    m_barra->addWidget(b);
    return b;
}

void TDialogoPadrao::AdicionaGravarCancelar(QPushButton *&gravar, QPushButton *&cancelar, bool engoleF4)
{
    gravar = AdicionaBotao(QStringLiteral("Gravar"), QStringLiteral("btGravar"),
                           QStringLiteral("Confirmar informações do cadastro."));
    cancelar = AdicionaBotao(QStringLiteral("Cancelar"), QStringLiteral("btCancelar"),
                             QStringLiteral("Sair do formulário de cadastro."));
    DefineTeclas(gravar, cancelar, engoleF4);
}

void TDialogoPadrao::DefineTeclas(QAbstractButton *salvar, QAbstractButton *sair, bool engoleF4)
{
    m_salvar = salvar;
    m_sair = sair;
    m_engoleF4 = engoleF4;
    if (sair) sair->setProperty(PropriedadeCancela, true);
}

bool TDialogoPadrao::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    if (TeclaEnter(e)) {
        // A text of several lines takes its own line breaks.
        if (const auto *memo = qobject_cast<const QPlainTextEdit *>(alvo); memo && !memo->isReadOnly()) return false;
        ProximoControle(this, alvo);
        return true;
    }
    switch (e->key()) {
    case Qt::Key_Escape:
        if (m_sair)
            m_sair->click();
        else
            reject();
        return true;
    case Qt::Key_F5:
        if (!m_salvar) return false;
        // The button is not pressed, so nothing left the field or the cell.
        if (m_salvar->isEnabled() && ConcluiEdicao() && m_salvar->isEnabled()) m_salvar->click();
        return true;
    case Qt::Key_F4: return m_engoleF4;
    default: return false;
    }
}

bool TDialogoPadrao::ConcluiEdicao()
{
    for (QAbstractItemView *grade : findChildren<QAbstractItemView *>()) {
        const QModelIndex celula = grade->currentIndex();
        QWidget *editor = celula.isValid() ? grade->indexWidget(celula) : nullptr;
        if (!editor || grade->isPersistentEditorOpen(celula)) continue;
        // What the delegate itself does when Tab leaves the cell.
        QAbstractItemDelegate *delegado = grade->itemDelegateForIndex(celula);
        emit delegado->commitData(editor);
        emit delegado->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    QPointer<QWidget> foco = QApplication::focusWidget();
    if (!foco || foco->window() != this || foco == m_salvar) return true;
    // Without a focus to go to, a field that refuses its text can only take
    // it back (VoltaFoco walks back from where the focus went). A field of an
    // entry row is left without its checks: it is no part of the record.
    const bool entrada = EntradaDeLinha(foco);
    if (entrada) foco->setProperty(PropriedadeSemConferencia, true);
    foco->clearFocus();
    if (foco && entrada) foco->setProperty(PropriedadeSemConferencia, QVariant());
    if (QApplication::focusWidget() == foco) return false;
    // Where a click on the button leaves it; the field's exit may have sent it on.
    if (!QApplication::focusWidget()) {
        QWidget *destino = m_salvar && m_salvar->isVisible() && m_salvar->isEnabled() ? m_salvar.data() : foco.data();
        if (destino) destino->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

void TDialogoPadrao::OcultaAviso()
{
    imAviso->hide();
    lbAviso->hide();
}

void TDialogoPadrao::MostraAviso(QWidget *controle)
{
    const bool cadastro = m_dicas == Dicas::Cadastro;
    if (m_dicas == Dicas::Nenhuma || painel(controle, cadastro)) return;
    QString texto;
    const int tag = Tag(controle);
    const bool paradaTab = controle->focusPolicy() & Qt::TabFocus;
    if (tag == 1 && (cadastro || paradaTab))
        texto = cadastro ? QStringLiteral("Pressione F2 para efetuar a consulta.")
                         : QStringLiteral("Pressione F2 para abrir a tela de consulta.");
    else if (tag == 2 && (cadastro || paradaTab))
        texto = controle->toolTip();
    else if (cadastro && tag == 3)
        texto = QStringLiteral("Pressione F2 para buscar o cep.");
    else if (cadastro && tag == 4)
        texto = lbAviso->text();
    if (texto.isNull()) {
        if (!cadastro) OcultaAviso();
        return;
    }
    lbAviso->setText(texto);
    imAviso->show();
    lbAviso->show();
}

void TDialogoPadrao::VoltaAoCampoDeixado()
{
    QWidget *campo = m_deixadoParaSair;
    m_deixadoParaSair = nullptr;
    if (campo && campo->isVisible() && campo->isEnabled()) campo->setFocus(Qt::OtherFocusReason);
}

void TDialogoPadrao::aoMudarFoco(QWidget *antigo, QWidget *novo)
{
    if (novo && novo->window() == this) {
        if (novo != m_sair)
            m_deixadoParaSair = nullptr;
        else if (antigo && antigo->window() == this)
            m_deixadoParaSair = antigo;
    }
    if (m_dicas != Dicas::Cadastro) {
        if (novo && novo->window() == this) MostraAviso(novo);
        return;
    }
    if (!novo) {
        m_ultimoFoco = nullptr;
        return;
    }
    if (novo->window() != this) return;
    if (m_ultimoFoco && !botao(m_ultimoFoco)) OcultaAviso();
    m_ultimoFoco = novo;
    if (!botao(novo)) MostraAviso(novo);
}

}  // namespace velkor
