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

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    bool m_foco = false;
};

}  // namespace velkor
