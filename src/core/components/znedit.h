#pragma once
// The program's edit: numeric and decimal input, letters-and-digits input,
// e-mail check on exit and F2 clicking its lookup button. A decimal one
// refuses on exit a text that is no number instead of showing 0,00, and
// gives no editingFinished for it (ValorAceitavel).

#include "core/components/comportamento.h"

#include <QLineEdit>
#include <QPointer>

class QAbstractButton;

namespace velkor {

class TZNEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TZNEdit(QWidget *parent = nullptr);

    bool Obrigatorio = false;
    bool MostraAjuda = false;
    bool FormataDec = false;   // with SomenteNumero: shown as "1.234,50"
    int QtdeCasaDec = 0;
    bool ComSinal = false;     // decimal: takes a negative amount
    bool AceitaVazio = false;  // decimal: empty reads as 0,00; otherwise refused before a save
    bool SomenteNumero = false;
    bool ValidaEmail = false;  // checked on exit
    bool MostrajvHint = false;
    bool BloqueiaVirgula = false;  // no decimal comma; alone: letters and digits only
    bool SomenteLetra = false;
    QString OldValue;
    int IdLog = 0;
    QPointer<QAbstractButton> btConsulta;  // clicked by F2

    bool focado() const { return m_foco; }
    // What the decimal field takes; nothing for any other edit.
    std::optional<RegraValor> regraValor() const;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    bool formataDecimal() const { return FormataDec && SomenteNumero; }
    void aplicaFormato();
    void aoMudarTexto();

    bool m_foco = false;
    bool m_formatando = false;
    SelecaoNoClique m_clique;
};

}  // namespace velkor
