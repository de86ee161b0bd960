#pragma once
// Numeric edit: digits and the decimal comma only (Ctrl+V pastes, read as
// typed); with MostraTexto the value is shown formatted ("1.234,50") on enter,
// exit and when a screen fills it, and a text that is no number is refused on
// exit instead of becoming 0,00. An emptied field stays empty unless it may
// be empty.

#include "core/components/comportamento.h"

#include <QLineEdit>

namespace velkor {

class TeditNumerico : public QLineEdit {
    Q_OBJECT
public:
    explicit TeditNumerico(QWidget *parent = nullptr);

    int CasaDecimal = 2;
    bool MostraTexto = false;
    bool ComSinal = false;     // takes a negative amount
    bool AceitaVazio = false;  // empty reads as 0,00; otherwise refused before a save
    RegraValor regraValor() const { return {CasaDecimal, ComSinal, AceitaVazio}; }
    bool focado() const { return m_foco; }
    // Why the field refuses what it holds, as it says so on leaving; empty
    // when it takes it.
    QString recusa() const { return TextoValorInvalido(this, regraValor()); }

signals:
    // The user left the field (not for the window's cancel) and its check
    // took what it holds.
    void saiu();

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
