#pragma once
// "Nível de Permissão": the list of levels (lookup kind 10, permission line
// 1036) with include, alter, read-only and delete; its editor builds the menu
// tree from the main window's menu.

#include "core/forms/frmpadrao.h"

class QMenuBar;

namespace velkor {

class TFrmNivelPermissao : public TFrmPadrao {
    Q_OBJECT
public:
    // The editor builds its tree from this menu (the main window's).
    TFrmNivelPermissao(QWidget *owner, const QMenuBar *menu);
};

// The main window's menu bar, for the editor opened from a lookup.
const QMenuBar *MenuJanelaPrincipal();

}  // namespace velkor
