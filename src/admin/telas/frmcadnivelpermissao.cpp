/*
 * Edits a permission level as two trees: the menu on one side and, for its current node, the
 * rights of that element's type on the other. The access values and flags live in m_editor and the
 * menu's structure in m_arvore; the tree items carry only a tag, an index path or a position. A
 * click on a box, a double-click or the space bar ends in AlternaAcessoMenu or AlternaDireito,
 * which change m_editor first and then redraw the pictures from it. Carrega replaces m_editor with
 * the stored access, and Grava hands it to GravaNivel with the description. m_arvore must be
 * filled before the menu tree is built, because the items point into it by index.
 */
#include "admin/telas/frmcadnivelpermissao.h"

#include "admin/telas/campos.h"
#include "admin/telas/permissaomenu.h"
#include "core/components/funcoescomponentes.h"
#include "core/database/dm.h"
#include "core/base/sessao.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velkor {

namespace {
// PapelTag and PapelPosicao share one role number without clashing, because they sit on items of
// different trees. PapelNo is stored beside the tag on the same menu item, so it needs a number of
// its own.
constexpr int PapelTag = Qt::UserRole;        // menu node: its element's Tag
constexpr int PapelPosicao = Qt::UserRole;    // rights node: its position
constexpr int PapelNo = Qt::UserRole + 1;     // menu node: index path into the tree

// Draws the check box as an ordinary icon, so the trees have no check state of their own and a
// picture changes only when setIcon is called again. The one-pixel outline of a 13 by 13 rectangle
// reaches pixel 13, the last of the 14.
QIcon imagem(bool marcado)
{
    QPixmap p(14, 14);
    p.fill(Qt::white);
    QPainter pintor(&p);
    pintor.setPen(Qt::darkGray);
    pintor.drawRect(0, 0, 13, 13);
    if (marcado) {
        pintor.setPen(QPen(QColor(20, 120, 40), 2));
        pintor.drawLine(3, 7, 6, 10);
        pintor.drawLine(6, 10, 11, 3);
    }
    return QIcon(p);
}

// Where a node's picture (its check box) is drawn, in viewport coordinates.
QRect retanguloMarca(const QTreeWidget *arvore, const QTreeWidgetItem *no)
{
    // Fills in the style option much as the item view does when painting, so that the style itself
    // says where the icon goes. Without HasDecoration the style would reserve no room for it.
    QStyleOptionViewItem opcao;
    opcao.initFrom(arvore);
    opcao.rect = arvore->visualItemRect(no);
    opcao.features = QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasDisplay;
    opcao.text = no->text(0);
    opcao.icon = no->icon(0);
    const int lado = arvore->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, arvore);
    // A tree with no icon size set reports an invalid one; the style's small icon size stands in
    // for it.
    const QSize tamanho = arvore->iconSize().isValid() ? arvore->iconSize() : QSize(lado, lado);
    opcao.decorationSize = opcao.icon.actualSize(tamanho);
    opcao.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    // The rectangle grows by 2 pixels on each side, so a click just beside the box still counts.
    return arvore->style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &opcao, arvore).adjusted(-2, -2, 2, 2);
}

// A node the menu does not show now: the level keeps its right all the same.
void marcaOculto(QTreeWidgetItem *no)
{
    no->setText(0, no->text(0) + SufixoItemOculto);
    no->setToolTip(0, DicaItemOculto);
    QFont fonte = no->font(0);
    fonte.setItalic(true);
    no->setFont(0, fonte);
    no->setForeground(0, QColor(Qt::darkGray));
}

// Follows an index path down from the roots: {2, 0} gives the first child of the third root. An
// empty path or an index out of range gives null; a negative index turns into a huge size_t and
// fails the same test. The pointer leads into arvore and holds only while that vector is
// unchanged.
const NoMenuNivel *noDoCaminho(const std::vector<NoMenuNivel> &arvore, const QList<QVariant> &caminho)
{
    const std::vector<NoMenuNivel> *nivel = &arvore;
    const NoMenuNivel *no = nullptr;
    for (const QVariant &i : caminho) {
        const size_t k = size_t(i.toInt());
        if (k >= nivel->size()) return nullptr;
        no = &(*nivel)[k];
        nivel = &no->filhos;
    }
    return no;
}
}  // namespace

TFrmCadNivelPermissao::TFrmCadNivelPermissao(QWidget *owner, const QMenuBar *menu) : TFrmCadPadrao(owner)
{
    setObjectName(QStringLiteral("FrmCadNivelPermissao"));
    setWindowTitle(QStringLiteral("Cadastro de nível de permissão"));
    resize(760, 560);

    auto *abas = new QTabWidget(corpo);
    auto *geral = new QWidget(abas);
    abas->addTab(geral, QStringLiteral("&1 - Informações gerais"));
    edCodigo = new QLineEdit(geral);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    SomenteLeitura(edCodigo);
    edDescricao = new QLineEdit(geral);
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    LimitaCaracteres(edDescricao, 100);
    ForcaMaiusculas(edDescricao);
    tvMenu = new QTreeWidget(geral);
    tvMenu->setObjectName(QStringLiteral("tvMenu"));
    tvMenu->setHeaderHidden(true);
    tvPermissao = new QTreeWidget(geral);
    tvPermissao->setObjectName(QStringLiteral("tvPermissao"));
    tvPermissao->setHeaderHidden(true);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Código"), edCodigo);
    auto *lbDescricao = new QLabel(QStringLiteral("Descrição"), geral);
    lbDescricao->setBuddy(edDescricao);
    DefineTag(lbDescricao, 1);  // mandatory
    form->addRow(lbDescricao, edDescricao);
    auto *arvores = new QHBoxLayout;
    arvores->addWidget(tvMenu, 3);
    arvores->addWidget(tvPermissao, 2);
    auto *layout = new QVBoxLayout(geral);
    layout->addLayout(form);
    layout->addLayout(arvores, 1);
    (new QVBoxLayout(corpo))->addWidget(abas);

    // The qualifier is needed because the member of the same name hides the free function. The
    // free one turns the menu bar into data, the member turns that data into tree items.
    m_arvore = velkor::MontaArvoreMenu(menu);
    MontaArvoreMenu();

    // Key presses arrive at the tree itself and mouse presses at its viewport, so each tree needs
    // the filter on both.
    tvMenu->installEventFilter(this);
    tvPermissao->installEventFilter(this);
    tvMenu->viewport()->installEventFilter(this);
    tvPermissao->viewport()->installEventFilter(this);
    connect(tvMenu, &QTreeWidget::currentItemChanged, this, &TFrmCadNivelPermissao::MontaDireitos);
    connect(tvMenu, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *no) { AlternaAcessoMenu(no); });
    connect(tvPermissao, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *no) { AlternaDireito(no); });
}

void TFrmCadNivelPermissao::Carrega()
{
    if (const auto dados = CarregaNivel(Dm(), int(codigo()))) {
        // The level as read is kept, because Grava passes it to GravaNivel along with the edited
        // state.
        m_lido = dados;
        edCodigo->setText(QString::number(dados->codigo));
        edDescricao->setText(dados->descricao);
        m_editor = EditorNivel(dados->acesso);
    }
    // The constructor drew the boxes from the initial m_editor, so they must be drawn again after
    // the stored access is in place.
    MontaArvoreMenu();
}

void TFrmCadNivelPermissao::Prepara() { edDescricao->setFocus(); }

Desfecho TFrmCadNivelPermissao::Grava()
{
    int chave = int(codigo());
    const Desfecho d = GravaNivel(Dm(), modo(), chave, edDescricao->text(), m_editor, windowTitle(), m_lido);
    // The form takes its code from chave only after a successful save; a failed one leaves the
    // code as it was.
    if (d.ok()) DefineCodigo(chave);
    return d;
}

void TFrmCadNivelPermissao::MontaArvoreMenu()
{
    tvMenu->clear();
    // The lambda calls itself by name, which needs a declared std::function type instead of auto.
    std::function<void(const std::vector<NoMenuNivel> &, QTreeWidgetItem *, QList<QVariant>)> monta =
        [&](const std::vector<NoMenuNivel> &nos, QTreeWidgetItem *pai, QList<QVariant> caminho) {
            for (size_t i = 0; i < nos.size(); ++i) {
                auto *item = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(tvMenu);
                QList<QVariant> meu = caminho;
                // Each item extends its own copy of the parent's path, so siblings do not disturb
                // one another. The second child of the first root gets {0, 1}, which noDoCaminho
                // later resolves in m_arvore.
                meu << int(i);
                item->setText(0, nos[i].titulo);
                // This must follow setText, since the suffix is appended to the title already on
                // the item.
                if (nos[i].oculto) marcaOculto(item);
                item->setData(0, PapelTag, nos[i].tag);
                item->setData(0, PapelNo, meu);
                item->setIcon(0, imagem(m_editor.acesso(nos[i].tag) == 1));
                monta(nos[i].filhos, item, meu);
            }
        };
    monta(m_arvore, nullptr, {});
}

// Rebuilds the rights list from scratch for the current menu node; with no current node it stays
// empty.
void TFrmCadNivelPermissao::MontaDireitos()
{
    tvPermissao->clear();
    QTreeWidgetItem *atual = tvMenu->currentItem();
    if (!atual) return;
    const int tag = atual->data(0, PapelTag).toInt();
    const QStringList direitos = DireitosDoTipo(TipoDaTag(tag));
    for (int i = 0; i < direitos.size(); ++i) {
        auto *item = new QTreeWidgetItem(tvPermissao);
        item->setText(0, direitos.at(i));
        // Rights are numbered from 2, so the first in the list has position 2 and the third has 4.
        // The flag read below and AlternaDireito use this same number.
        item->setData(0, PapelPosicao, i + 2);
        item->setIcon(0, imagem(m_editor.flag(tag, i + 2) == 1));
    }
}

// Redraws the node and its whole branch from m_editor, so the caller need not know which nodes a
// switch has changed.
void TFrmCadNivelPermissao::atualizaImagens(QTreeWidgetItem *no)
{
    no->setIcon(0, imagem(m_editor.acesso(no->data(0, PapelTag).toInt()) == 1));
    for (int i = 0; i < no->childCount(); ++i) atualizaImagens(no->child(i));
}

void TFrmCadNivelPermissao::AlternaAcessoMenu(QTreeWidgetItem *no)
{
    if (!no) return;
    const NoMenuNivel *dados = noDoCaminho(m_arvore, no->data(0, PapelNo).toList());
    if (!dados) return;
    // The editor receives the data node with its children, not the tree item, which is why the
    // index path had to be resolved first.
    m_editor.AlternaAcessoMenu(*dados);
    atualizaImagens(no);
    // The selection ends on the last node handled, the deepest last one.
    QTreeWidgetItem *ultimo = no;
    while (ultimo->childCount() > 0) ultimo = ultimo->child(ultimo->childCount() - 1);
    tvMenu->setCurrentItem(ultimo);
    // Setting the current item emits currentItemChanged only when it really changes. Switching a
    // leaf that is already current would otherwise leave the old rights on show.
    MontaDireitos();
}

void TFrmCadNivelPermissao::AlternaDireito(QTreeWidgetItem *no)
{
    QTreeWidgetItem *menu = tvMenu->currentItem();
    if (!no || !menu) return;
    // A right belongs to the current menu node, whose tag is read here together with the position
    // stored on the clicked item.
    m_editor.AlternaDireito(menu->data(0, PapelTag).toInt(), no->data(0, PapelPosicao).toInt());
    atualizaImagens(menu);
    // This clears the rights tree and deletes the item in no, so no must not be used after it.
    MontaDireitos();
}

bool TFrmCadNivelPermissao::eventFilter(QObject *objeto, QEvent *evento)
{
    // A click on a node's check box switches it, as a check box does; a
    // double-click on its caption still switches it too.
    if (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<QMouseEvent *>(evento);
        // Matches the viewport to its tree; a mouse event from another object gives null and goes
        // on to the base class.
        QTreeWidget *arvore = objeto == tvMenu->viewport()        ? tvMenu
                              : objeto == tvPermissao->viewport() ? tvPermissao
                                                                  : nullptr;
        if (arvore && mouse->button() == Qt::LeftButton) {
            const QPoint ponto = mouse->position().toPoint();
            QTreeWidgetItem *no = arvore->itemAt(ponto);
            // itemAt also finds the node when the click is on its caption, so the box's rectangle
            // decides. A caption click passes on and selects the node as usual.
            if (no && retanguloMarca(arvore, no).contains(ponto)) {
                if (arvore == tvMenu) {
                    AlternaAcessoMenu(no);
                } else {
                    AlternaDireito(no);
                }
                // The tree never sees this press. If the second press of a double-click on the box
                // went through, itemDoubleClicked would switch the node once more.
                return true;
            }
        }
    }
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Space) {
        if (objeto == tvMenu) {
            // With no current item this passes null, which both switching methods ignore; the key
            // is consumed all the same.
            AlternaAcessoMenu(tvMenu->currentItem());
            return true;
        }
        if (objeto == tvPermissao) {
            AlternaDireito(tvPermissao->currentItem());
            return true;
        }
    }
    return TFrmCadPadrao::eventFilter(objeto, evento);
}

}  // namespace velkor
