#pragma once
// Memo that works with the form's key handling: while it has the focus the
// form's key preview (Enter = next field, Esc = cancel) is off, entering it
// opens a fresh line, Enter on an empty last line moves on, and typed letters
// may be forced to upper case.
//
// The key preview is the window's dynamic property "KeyPreview" (bool), which
// the base forms read before handling Enter and Esc themselves.

#include <QPlainTextEdit>

namespace velkor {

class TMemoFormatado : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemoFormatado(QWidget *parent = nullptr);

    bool TextoMaiusculo = false;
    QString OldValue;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void defineKeyPreview(bool ligado);
    bool m_foco = false;
};

}  // namespace velkor
