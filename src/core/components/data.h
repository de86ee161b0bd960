#pragma once
// Date edit dd/mm/yyyy: F2 puts today, exit completes a partial date with the
// current month and year (a two-digit year slides around the current one) and
// refuses an invalid one (named with its caption when it has one: "Data
// inválida em "Vencimento": 31/02/2020.") or a year out of bounds, keeping
// the text for the user to correct and the focus. The check runs before
// anything else hears of the exit: editingFinished and saiu come only for a
// date the field took, so no handler reads a refused text (nor an emptied one).

#include <QDate>
#include <QLineEdit>

namespace velkor {

class TData : public QLineEdit {
    Q_OBJECT
public:
    explicit TData(QWidget *parent = nullptr);

    bool DataPadrao = false;
    QString OldValue;
    bool AvisoAno = false;      // warns when the year is not the current one
    int BloqAnoSuperior = -1;   // from 0: most years after the current one
    int BloqAnoInferior = -1;   // from 0: most years before the current one
    // A birth date: a one- or two-digit year is read in the past
    // (CompletaAnoNoPassado), and a date after today or before
    // PrimeiroAnoNascimento is refused, named with the caption.
    bool Nascimento = false;

    // The text with its mask ("  /  /    " when empty).
    QString texto() const { return displayText(); }
    // The date shown; null when empty or incomplete.
    QDate data() const;
    bool focado() const { return m_foco; }
    // Why the field refuses what it holds (an impossible date, a year out of
    // its bounds the user typed), as it says so on leaving; empty when it
    // takes it (an empty field included, and a whole date the program showed).
    QString recusa() const;
    // A text as leaving the field completes it, and its refusal (empty when taken).
    struct Conferencia {
        QString texto;
        QString recusa;
    };
    Conferencia confere(const QString &texto) const;
    // The same on leaving the field: a birth date the program showed and the
    // user left as it was is taken, though its bounds refuse it (one an
    // earlier version stored before 1900 is no typing of his).
    Conferencia confereNaSaida(const QString &texto) const;
    // The text as leaving the field completes it; the text itself when refused.
    QString completo() const;

    // Today, for the completion and the year checks; tests fix it.
    static void DefineHoje(const QDate &hoje);
    static QDate Hoje();

signals:
    // The user left the field (not for the window's cancel) and its check
    // took what it holds.
    void saiu();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    bool m_foco = false;
};

}  // namespace velkor
