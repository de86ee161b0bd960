#pragma once
// A shown, active window holding a column of line edits, as the code fields of
// a screen sit: the tests of lookups type in one and see where the focus goes.

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <initializer_list>
#include <vector>

namespace velkor::teste {

class JanelaCampos {
public:
    // The fields top to bottom (the window takes them); `focado` gets the focus.
    explicit JanelaCampos(std::initializer_list<QLineEdit *> campos, int focado = 0) : m_campos(campos)
    {
        auto *l = new QVBoxLayout(&janela);
        for (QLineEdit *e : m_campos) l->addWidget(e);
        janela.show();
        QApplication::setActiveWindow(&janela);
        if (focado >= 0) m_campos.at(focado)->setFocus();
    }
    // Two plain fields: the code and the one after it.
    JanelaCampos() : JanelaCampos({new QLineEdit, new QLineEdit}) {}

    QLineEdit *operator[](int i) const { return m_campos.at(i); }

    QWidget janela;

private:
    std::vector<QLineEdit *> m_campos;
};

}  // namespace velkor::teste
