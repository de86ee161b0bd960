#pragma once
// The slip printing windows' tests wait for a modal window of the shell.

#include <QApplication>
#include <QDialog>

namespace velkor::teste {

// A modal window the test did not expect must not hold it forever.
inline void fechaJanelaModal()
{
    if (auto *janela = qobject_cast<QDialog *>(QApplication::activeModalWidget())) janela->reject();
}

}  // namespace velkor::teste
