#pragma once
// Time edit hh:mm: exit fills a blank hour with 08 and blank minutes with 00,
// caps the minutes at 59 and refuses an hour above 23 ("Hora inválida em
// "<caption>": 25:00.", or "Hora inválida." without a caption; the edit
// emptied and the focus back).

#include <QLineEdit>

namespace velkor {

class TZNHora : public QLineEdit {
    Q_OBJECT
public:
    explicit TZNHora(QWidget *parent = nullptr);
    QString texto() const { return displayText(); }
    bool focado() const { return m_foco; }

    // The completion applied on exit ("  :  " stays as it is); empty for an
    // hour above 23.
    static QString NormalizaHora(const QString &texto);

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    bool m_foco = false;
};

}  // namespace velkor
