#pragma once
// The main menu and the cash-desk popup as one table: caption, permission Tag,
// object name and what each item does. The main window builds its menus from
// it; the permission code reads the Tag of each action (property "Tag").

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class QMenu;
class QMenuBar;
class QObject;
class QAction;
class QWidget;

namespace velkor {

enum class AcaoItem {
    Submenu,       // holds the items one level below it
    Lista,         // list screen, opened in list mode
    Tela,          // screen created, shown modally and freed
    ComArgumento,  // screen whose constructor takes `argumento`
    MesmoQue,      // runs the item named in `alvo`
    SemAcao,       // shown, does nothing
    Propria,       // handler of the main window itself
    Produto,       // sets TipoProduto to `argumento`, then the product list
};

enum class PortaoItem {
    Nenhum,
    Caixa,       // only with the user's cash desk of the day open
    CaixaModo1,  // the same, for users of cash-desk mode 1 only
    Abertura,    // no desk of an earlier day open and none today
};

struct ItemMenu {
    int nivel;  // 0 a menu of the bar, 1 its item, 2 an item of a submenu, 3 one level deeper
    QString caption;
    int tag;  // 0: never restricted
    QString nome;
    AcaoItem acao;
    QString alvo;       // screen class or handler; for MesmoQue the object name of the other item
    QString argumento;  // for ComArgumento / Produto: a number, or "caixa:F" (current desk and "F")
    PortaoItem portao = PortaoItem::Nenhum;
};

const QList<ItemMenu> &TabelaMenuPrincipal();
const QList<ItemMenu> &TabelaPmFinanceiro();

// Every action carries the properties "Tag" (int), "Alvo" (text) and
// "Disponivel" (bool: its target exists in this build). Items whose target is
// missing, and the items that have nothing to open, are disabled; the
// permission code must leave them so.
using EscolhaItem = std::function<void(const ItemMenu &)>;
void MontaMenuPrincipal(QMenuBar *barra, const EscolhaItem &aoEscolher);
QMenu *MontaPmFinanceiro(QWidget *dono, const EscolhaItem &aoEscolher);
// Whether the item's target exists in this build: submenus always, items
// without an action never.
bool ItemDisponivel(const ItemMenu &item);
// False for a menu item or icon whose "Disponivel" property says it has
// nothing to open; true for every element without the property.
bool DisponivelNestaVersao(const QObject *elemento);
// Re-reads the registered targets: enables the items that became available.
void AtualizaDisponibilidade(QWidget *janela);
// The item of a table row, found by object name in the window's menus.
QAction *AcaoDoItem(QWidget *janela, const QString &nome);
// The value the item's screen receives: the number of `argumento`, or for
// "caixa:F" the user's desk of the session and "F".
QVariant ArgumentoDoItem(const ItemMenu &item);
// The row of an item by object name (main menu first, then the popup).
const ItemMenu *ItemPorNome(const QString &nome);
// The permission Tag of the main menu's item that opens the screen `alvo`
// (0 when no item opens it): other screens that reach the same work follow it.
int TagDoAlvo(const QString &alvo);

}  // namespace velkor
