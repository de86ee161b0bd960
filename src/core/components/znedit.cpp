/*
 * Filters keys as they are typed, then judges the whole text when the user leaves. regraValor() is
 * the one source of the number rule: the validator, recusa() and the exit check all ask it, so
 * they agree. m_foco separates the program's texts, formatted on arrival, from the user's typing,
 * left alone until exit. saiu() comes last, once no check has returned early.
 */
#include "core/components/znedit.h"

#include "core/base/validacoes.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace velkor {

TZNEdit::TZNEdit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &TZNEdit::aoMudarTexto);
    // Passed as a function because the flags it reads are public fields, set after construction.
    setValidator(new ValorAceitavel(this, [this] { return regraValor(); }));
}

std::optional<RegraValor> TZNEdit::regraValor() const
{
    if (formataDecimal()) return RegraValor{QtdeCasaDec, ComSinal, AceitaVazio};
    // setText() clears isModified(), so a stored "-5" passes until the user edits it; from then on
    // the sign needs ComSinal.
    if (SomenteNumero && !Digitos) return RegraValor{BloqueiaVirgula ? 0 : 6, ComSinal || !isModified(), true};
    return std::nullopt;
}

QString TZNEdit::recusa() const
{
    const auto regra = regraValor();
    return regra ? TextoValorInvalido(this, *regra) : QString();
}

// Call only when formataDecimal() holds: that guarantees regraValor() has a rule to dereference.
void TZNEdit::aplicaFormato()
{
    if (!ValorLegivel(text(), *regraValor())) return;  // left for the user to correct
    if (text().trimmed().isEmpty() && !AceitaVazio) return;  // refused at the save, never a silent 0,00
    // setText() emits textChanged at once, which leads back to aoMudarTexto(); the flag stops it
    // formatting again.
    m_formatando = true;
    setText(FormataDecimal(text(), QtdeCasaDec));
    m_formatando = false;
}

void TZNEdit::aoMudarTexto()
{
    if (!m_foco && !m_formatando && formataDecimal() && !text().isEmpty()) aplicaFormato();
}

void TZNEdit::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F2 && btConsulta) btConsulta->click();

    if (Digitacao(e) && e->key() != Qt::Key_Backspace && !TeclaDeCopia(e)) {
        const QString t = e->text();
        if (SomenteNumero) {
            if (e->modifiers() & Qt::ControlModifier) return;
            if (t == QLatin1String(",") || t == QLatin1String(".")) {
                if (BloqueiaVirgula) return;
                // A typed dot goes in as a comma ("12.5" becomes "12,5"), sent straight to the
                // base class to skip this filter.
                QKeyEvent virgula(e->type(), Qt::Key_Comma, e->modifiers(), QStringLiteral(","));
                QLineEdit::keyPressEvent(&virgula);
                return;
            }
            if (t.size() != 1 || t[0] < u'0' || t[0] > u'9') return;
        } else if (BloqueiaVirgula) {
            if (e->modifiers() & Qt::ControlModifier) return;
            // A text that is not exactly one character becomes a null QChar and fails every range
            // below.
            const QChar c = t.size() == 1 ? t[0] : QChar();
            const bool ok = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
            if (!ok) return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void TZNEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    if (!SaidaDoUsuario(e) && m_foco) return;
    m_foco = true;
    // Formatting comes before selectAll(), since setText() drops the selection.
    if (formataDecimal()) aplicaFormato();
    selectAll();
    if (inputMask().isEmpty()) m_clique.entrou(e);  // a masked one takes the cursor to its first blank
}

void TZNEdit::mouseReleaseEvent(QMouseEvent *e)
{
    QLineEdit::mouseReleaseEvent(e);
    m_clique.soltou(this);
}

void TZNEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    if (!SaidaDoUsuario(e)) return;
    // Cleared before the checks, so coming back after a refusal counts as a new entry and selects
    // the text.
    m_foco = false;
    const bool confere = ConfereAoSair(this, e);
    // Read as every amount is: a dot only between whole groups of thousands;
    // what is no number at all is emptied, as it always was.
    if (SomenteNumero && !Digitos && !formataDecimal() && !ValorLegivel(text(), 6)) clear();
    if (const auto regra = regraValor()) {
        if (!ValorLegivel(text(), *regra)) {
            if (confere) RecusaValorInvalido(this, *regra);
            return;
        }
        if (formataDecimal()) aplicaFormato();
    }
    // The qualified name is needed: the member ValidaEmail hides the function.
    if (ValidaEmail && !text().isEmpty() && !velkor::ValidaEmail(text())) {
        if (!confere) return;
        DizRecusa(this, QStringLiteral("Email inválido, por favor verifique"));
        VoltaFoco(this);
        return;
    }
    if (confere) emit saiu();  // a leave for the cancel is none
}

}  // namespace velkor
