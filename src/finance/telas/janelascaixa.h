#pragma once
// What the cash-desk screens share: the window with its title panel, the
// Delete key of a grid running the screen's reversal or removal, and who may
// reverse.

#include <QString>

#include <functional>

class QAbstractItemView;
class QVBoxLayout;
class QWidget;

namespace velkor {

class TFrmAuxPadrao;

// Object name, the system's window title and the title panel; the layout of
// the body for the rest.
QVBoxLayout *IniciaJanelaCaixa(TFrmAuxPadrao *f, const QString &nome, const QString &titulo);
void TeclaDeleteNaGrade(QAbstractItemView *grade, std::function<void()> acao);

// The user may reverse receipts: he has "Movimentação de caixa".
bool PodeEstornarCaixa();
// When his line asks for it, a deletion manager's password first; false
// after telling why not. `autorizadoPor` gets the manager who authorised it.
bool AutorizaEstorno(QWidget *owner, QString &autorizadoPor);

}  // namespace velkor
