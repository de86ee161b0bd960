#pragma once
// A click as the user makes it: the press, then whatever the press set off
// (a focus change, the field's exit check, a layout that follows) runs before
// the button is released at the same point of the screen.

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QTest>

namespace velkor::teste {

// Shows the window as the active one, the way the user finds a screen he
// opened; false when it never became active.
inline bool MostraAtiva(QWidget *janela)
{
    janela->show();
    QApplication::setActiveWindow(janela);
    return QTest::qWaitForWindowActive(janela);
}

inline void CliqueDoUsuario(QAbstractButton *botao)
{
    const QPoint tela = botao->mapToGlobal(botao->rect().center());
    QTest::mousePress(botao, Qt::LeftButton, {}, botao->rect().center());
    // The events the press posted (layout requests, queued calls) run while
    // the finger is still down.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    QTest::mouseRelease(botao, Qt::LeftButton, {}, botao->mapFromGlobal(tela));
}

}  // namespace velkor::teste
