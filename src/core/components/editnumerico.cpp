/*
 * Filters the keys of an amount field and rewrites its text in decimal format when it gains the
 * focus, loses it or is filled by the program. m_foco separates the user's typing, left alone
 * until the exit, from a text set by a screen.
 */
#include "core/components/editnumerico.h"

#include <QKeyEvent>

namespace velkor {

TeditNumerico::TeditNumerico(QWidget *parent) : QLineEdit(parent)
{
    // The rule is asked for at each check, not copied, since the public flags are set after
    // construction.
    setValidator(new ValorAceitavel(this, [this] { return std::optional<RegraValor>(regraValor()); }));
    // aplicaFormato's own setText fires this signal again; m_formatando stops it from recursing.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_foco && !m_formatando && MostraTexto && !text().isEmpty()) aplicaFormato();
    });
}

void TeditNumerico::aplicaFormato()
{
    if (!ValorLegivel(text(), regraValor())) return;  // left for the user to correct
    if (text().trimmed().isEmpty() && !AceitaVazio) return;  // refused at the save, never a silent 0,00
    m_formatando = true;
    setText(FormataDecimal(text(), CasaDecimal));
    m_formatando = false;
}

void TeditNumerico::keyPressEvent(QKeyEvent *e)
{
    const QString t = e->text();
    if (Digitacao(e) && e->key() != Qt::Key_Backspace && !TeclaDeCopia(e)) {
        if (t == QLatin1String(",") || t == QLatin1String(".")) {
            // The point becomes a comma through a new event, as the base class inserts the event's
            // own text. Ctrl is taken off so that it counts as plain typing.
            QKeyEvent virgula(e->type(), Qt::Key_Comma, e->modifiers() & ~Qt::ControlModifier, QStringLiteral(","));
            QLineEdit::keyPressEvent(&virgula);
            return;
        }
        if ((e->modifiers() & Qt::ControlModifier) || t.size() != 1 || t[0] < u'0' || t[0] > u'9') return;
    }
    QLineEdit::keyPressEvent(e);
}

void TeditNumerico::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    if (!SaidaDoUsuario(e) && m_foco) return;
    m_foco = true;
    if (MostraTexto) aplicaFormato();
    selectAll();
    // The mouse press that gave the focus goes on to drop this selection, so m_clique is told of
    // the entry here and of the release later.
    m_clique.entrou(e);
}

void TeditNumerico::mouseReleaseEvent(QMouseEvent *e)
{
    QLineEdit::mouseReleaseEvent(e);
    m_clique.soltou(this);
}

void TeditNumerico::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    if (!SaidaDoUsuario(e)) return;
    m_foco = false;
    const bool confere = ConfereAoSair(this, e);
    // An unreadable text is neither formatted nor announced with saiu.
    if (!ValorLegivel(text(), regraValor())) {
        // Cancelling leaves the text as it is, unjudged.
        if (confere) RecusaValorInvalido(this, regraValor());
        return;
    }
    if (MostraTexto) aplicaFormato();
    if (confere) emit saiu();  // a leave for the cancel is none
}

}  // namespace velkor
