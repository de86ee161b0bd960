/*
 * Turns the window's key preview off and on as a memo gains and loses the focus, and handles the
 * keys typed in between. m_foco links the two focus handlers: it stays true through a loss that
 * SaidaDoUsuario does not count, so coming back adds no second fresh line. The space put in on
 * entry is trimmed by the Enter test, so an untouched fresh line still counts as empty.
 */
#include "core/components/memoformatado.h"

#include "core/base/textos.h"
#include "core/components/comportamento.h"
#include "core/shell/teclado.h"

#include <QKeyEvent>
#include <QTextBlock>

namespace velkor {

TMemoFormatado::TMemoFormatado(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
}

void TMemoFormatado::defineKeyPreview(bool ligado)
{
    if (QWidget *w = window()) w->setProperty(PropriedadeKeyPreview, ligado);
}

void TMemoFormatado::focusInEvent(QFocusEvent *e)
{
    QPlainTextEdit::focusInEvent(e);
    if (!SaidaDoUsuario(e) && m_foco) return;
    m_foco = true;
    defineKeyPreview(false);
    if (!toPlainText().isEmpty()) {
        // Typing goes on in a fresh line below what is there.
        QTextCursor c = textCursor();
        c.movePosition(QTextCursor::End);
        c.insertText(QStringLiteral("\n "));
        setTextCursor(c);
        ensureCursorVisible();
    }
}

void TMemoFormatado::focusOutEvent(QFocusEvent *e)
{
    QPlainTextEdit::focusOutEvent(e);
    if (!SaidaDoUsuario(e)) return;
    m_foco = false;
    defineKeyPreview(true);
}

void TMemoFormatado::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        // The focus is still here, so focusOutEvent has not yet turned the preview back on; the
        // form needs it on before the ignored key reaches it.
        defineKeyPreview(true);
        e->ignore();  // the form handles the cancel
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        const QTextBlock ultima = document()->lastBlock();
        if (textCursor().block() == ultima && ultima.text().trimmed().isEmpty()) {
            focusNextChild();
            return;
        }
        QPlainTextEdit::keyPressEvent(e);
        return;
    }
    if (TextoMaiusculo && !e->text().isEmpty() && e->text() != EmMaiusculas(e->text())) {
        // Only the text of the event changes, "a" to "A"; the base class then inserts it as
        // ordinary typing.
        QKeyEvent maiuscula(e->type(), e->key(), e->modifiers(), EmMaiusculas(e->text()), e->isAutoRepeat(),
                            ushort(e->count()));
        QPlainTextEdit::keyPressEvent(&maiuscula);
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

}  // namespace velkor
