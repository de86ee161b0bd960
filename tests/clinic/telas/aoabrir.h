#pragma once
// Driving the modal windows a click opens, from the test's side.

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace velkor::teste {

// Once the next modal window shows, `age` runs on it when it is a `Tela`;
// another one is closed so the test never hangs.
template <class Tela>
void aoAbrir(std::function<void(Tela &)> age)
{
    QTimer::singleShot(0, [age] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *t = qobject_cast<Tela *>(modal)) {
            age(*t);
        } else if (auto *outro = qobject_cast<QDialog *>(modal)) {
            ADD_FAILURE() << "janela inesperada: " << outro->metaObject()->className();
            outro->reject();
        }
    });
}

}  // namespace velkor::teste
