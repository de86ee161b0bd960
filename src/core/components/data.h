#pragma once
// Date edit dd/mm/yyyy: F2 puts today, exit completes a partial date with the
// current month and year (a two-digit year slides around the current one) and
// refuses an invalid one (named with its caption when it has one: "Data
// inválida em "Vencimento": 31/02/2020.") or a year out of bounds.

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

    // The text with its mask ("  /  /    " when empty).
    QString texto() const { return displayText(); }
    // The date shown; null when empty or incomplete.
    QDate data() const;
    bool focado() const { return m_foco; }

    // Today, for the completion and the year checks; tests fix it.
    static void DefineHoje(const QDate &hoje);
    static QDate Hoje();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    bool m_foco = false;
};

}  // namespace velkor
