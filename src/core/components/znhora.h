#pragma once
// Time edit hh:mm (or hh:mm:ss where the field keeps seconds): exit fills a
// blank hour with 08 and blank minutes or seconds with 00, caps minutes and
// seconds at 59 and refuses an hour above 23 ("Hora inválida em "<caption>":
// 25:00.", or "Hora inválida." without a caption; the text kept for
// correction and the focus back). Entering it fills nothing: an empty field
// stays empty until the user types.

#include <QLineEdit>

namespace velkor {

class TZNHora : public QLineEdit {
    Q_OBJECT
public:
    enum Formato { HorasMinutos, ComSegundos };
    explicit TZNHora(QWidget *parent = nullptr, Formato formato = HorasMinutos);
    QString texto() const { return displayText(); }
    bool focado() const { return m_foco; }

    // The completion applied on exit, for either shape ("  :  " and
    // "  :  :  " stay as they are); empty for an hour above 23.
    static QString NormalizaHora(const QString &texto);
    // Why the field refuses what it holds, as it says so on leaving; empty
    // when it takes it.
    QString recusa() const;
    // The text as leaving the field completes it; the text itself when refused.
    QString completo() const;

signals:
    // The user left the field (not for the window's cancel) and its check
    // took what it holds.
    void saiu();

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    bool m_foco = false;
};

}  // namespace velkor
