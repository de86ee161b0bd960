#pragma once
// Month/year edit mm/yyyy: F2 puts the current month, exit completes a blank
// month or year with the current one and refuses an invalid month (named
// with its caption when it has one, as the date edit does).

#include <QLineEdit>

namespace velkor {

class TZNCompetencia : public QLineEdit {
    Q_OBJECT
public:
    explicit TZNCompetencia(QWidget *parent = nullptr);
    QString texto() const { return displayText(); }
    bool focado() const { return m_foco; }
    // Why the field refuses what it holds (no month of a year), as it says so
    // on leaving; empty when it takes it.
    QString recusa() const;
    // The text as leaving the field completes it; the text itself when refused.
    QString completo() const;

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
