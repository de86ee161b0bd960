#pragma once
// What the cash-desk screens share: the window with its title panel, and the
// Delete key of a grid running the screen's reversal or removal.

#include <QString>

#include <functional>

class QAbstractItemView;
class QVBoxLayout;

namespace velkor {

class TFrmAuxPadrao;

// Object name, the system's window title and the title panel; the layout of
// the body for the rest.
QVBoxLayout *IniciaJanelaCaixa(TFrmAuxPadrao *f, const QString &nome, const QString &titulo);
void TeclaDeleteNaGrade(QAbstractItemView *grade, std::function<void()> acao);

}  // namespace velkor
