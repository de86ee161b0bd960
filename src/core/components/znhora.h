#pragma once
// Time edit hh:mm: exit fills a blank hour with 08 and blank minutes with 00
// and caps the hour at 24 and the minutes at 59.

#include <QLineEdit>

namespace velkor {

class TZNHora : public QLineEdit {
    Q_OBJECT
public:
    explicit TZNHora(QWidget *parent = nullptr);
    QString texto() const { return displayText(); }
    bool focado() const { return m_foco; }

    // The completion applied on exit ("  :  " stays as it is).
    static QString NormalizaHora(const QString &texto);

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    bool m_foco = false;
};

}  // namespace velkor
