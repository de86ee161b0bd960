#pragma once
// The permission levels on the live widgets: the main window's menus, icons
// and cash-desk popup at login, the toolbar of a list screen when it opens,
// and the menu tree the level editor shows. An element's level line comes
// from its "Tag" dynamic property (see admin/permissao.h).

#include "admin/nivelpermissao.h"

#include <vector>

class QMenu;
class QMenuBar;
class QObject;
class QWidget;

namespace velkor {

// The "Tag" dynamic property of a QAction or QWidget; 0 when missing.
int TagDe(const QObject *objeto);

// At login: menu items (first level and two levels below, with Tag above 0),
// every widget below the main window with a Tag above 0 (the icons) and every
// item of the cash-desk popup are enabled by their access flag.
void AplicaPermissoesMenu(QMenuBar *menu, QWidget *janela, QMenu *popup);

// After the menus: the cash-desk elements by the user's cash mode (position 5
// of the flag string): 0 none, 1 cash desk, 2 account movement; another digit
// changes nothing; ModoCaixaLivre (support) shows both. An item is enabled
// only when its mode and the level both allow it.
void HabilitaMenusCaixa(int modoCaixa, QMenuBar *menu, QWidget *janela);

// The toolbar of a list screen, gated by its Tag when it opens.
struct BotoesLista {
    QWidget *btIncluir = nullptr;
    QWidget *btAlterar = nullptr;
    QWidget *btLeitura = nullptr;
    QWidget *tbexcluir = nullptr;
    QWidget *btImprimir = nullptr;
    QWidget *btAux1 = nullptr;
};
// Nothing for a Tag of 0 or less and in the support session. Without access
// (position 1 not 1: the list was opened as a lookup, where only choosing a
// row is allowed) every button is disabled, the auxiliary one too; with it,
// positions 2 to 7 enable include, alter, read-only, delete, print, auxiliary.
void AplicaPermissoesLista(const BotoesLista &botoes, int tag);


// The level editor's tree: first-level items with a Tag above 0, then,
// recursively, every sub-item that is no separator and has a Tag above 0.
// Items without a node take their sub-items out with them. Items hidden now
// (a module or setting not on yet) are in the tree, marked: a level keeps
// their rights for the day they are shown.
std::vector<NoMenuNivel> MontaArvoreMenu(const QMenuBar *menu);

}  // namespace velkor
