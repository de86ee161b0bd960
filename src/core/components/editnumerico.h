#pragma once
// Numeric edit: digits and the decimal comma only; with MostraTexto the value
// is shown formatted ("1.234,50") on enter, exit and when a screen fills it,
// and a text that is no number is refused on exit instead of becoming 0,00.

#include "core/components/comportamento.h"

#include <QLineEdit>

namespace velkor {

class TeditNumerico : public QLineEdit {
    Q_OBJECT
public:
    explicit TeditNumerico(QWidget *parent = nullptr);

    int CasaDecimal = 2;
    bool MostraTexto = false;
    bool focado() const { return m_foco; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    void aplicaFormato();
    bool m_foco = false;
    bool m_formatando = false;
    SelecaoNoClique m_clique;
};

}  // namespace velkor
