#pragma once
// A shown, active window with a control between two plain edits, and the
// message boxes recorded instead of shown.

#include "core/base/mensagem.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace velkor::teste {

class JanelaTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        DefineCapturaMensagem([this](const QString &t, int tipo) {
            mensagens.emplace_back(t, tipo);
            return 0x400;
        });
        janela = std::make_unique<QWidget>();
        layout = new QVBoxLayout(janela.get());
        antes = new QLineEdit(janela.get());
        layout->addWidget(antes);
    }
    void TearDown() override
    {
        janela.reset();
        DefineCapturaMensagem({});
    }

    // Adds the control under test and the edit after it, shows the window.
    template <typename T>
    T *monta(T *controle)
    {
        layout->addWidget(controle);
        depois = new QLineEdit(janela.get());
        layout->addWidget(depois);
        janela->show();
        QApplication::setActiveWindow(janela.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela.get()));
        return controle;
    }

    void entra(QWidget *w)
    {
        antes->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(antes, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w);
    }
    // Leaves with Tab, as the user does.
    void sai(QWidget *w) { QTest::keyClick(w, Qt::Key_Tab); }

    QStringList textos() const
    {
        QStringList r;
        for (const auto &m : mensagens) r << m.first;
        return r;
    }

    std::unique_ptr<QWidget> janela;
    QVBoxLayout *layout = nullptr;
    QLineEdit *antes = nullptr;
    QLineEdit *depois = nullptr;
    std::vector<std::pair<QString, int>> mensagens;
};

}  // namespace velkor::teste
