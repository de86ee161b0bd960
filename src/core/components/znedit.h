#pragma once
// The program's edit: numeric and decimal input, letters-and-digits input,
// e-mail check on exit and F2 clicking its lookup button. A number one
// refuses on exit a text that is no number instead of showing 0,00 (and a
// pasted sign), and gives no editingFinished for it (ValorAceitavel).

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
    // With SomenteNumero: a code of digits, however many (a slip number, a
    // slip's bar code), no amount: no value rule reads or empties it.
    bool Digitos = false;
    bool ValidaEmail = false;  // checked on exit
    bool MostrajvHint = false;
    bool BloqueiaVirgula = false;  // no decimal comma; alone: letters and digits only
    bool SomenteLetra = false;
    QString OldValue;
    int IdLog = 0;
    QPointer<QAbstractButton> btConsulta;  // clicked by F2

    bool focado() const { return m_foco; }
    // What a number field takes: a decimal one as declared; a whole or plain
    // number any empty text and no sign, typed or pasted (ComSinal aside),
    // but a stored one the program shows as it is until the user edits it.
    // Nothing for any other edit.
    std::optional<RegraValor> regraValor() const;
    // Why a number field refuses what it holds, as it says so on leaving;
    // empty when it takes it (and for any other edit).
    QString recusa() const;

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
    bool formataDecimal() const { return FormataDec && SomenteNumero; }
    void aplicaFormato();
    void aoMudarTexto();

    bool m_foco = false;
    bool m_formatando = false;
    SelecaoNoClique m_clique;
};

}  // namespace velkor
