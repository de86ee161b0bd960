/*
 * Completes and checks a date typed into a masked edit. The work is in confere, which fills in the
 * missing parts and returns the text with its refusal, without touching the field; recusa,
 * completo and confereNaSaida build on it and differ in how they treat a date the program showed.
 * On a user's exit, focusOutEvent hands that result to SaidaMascarada and emits saiu only when the
 * date was taken. Today's date is one value shared by all the fields.
 */
#include "core/components/data.h"

#include "core/components/comportamento.h"
#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/components/funcoescomponentes.h"

#include <QKeyEvent>

namespace velkor {

namespace {
// Null until DefineHoje sets it; while it is not valid, Hoje reads the system clock.
QDate g_hoje;

QString completa(const QString &parte, int largura) { return parte.rightJustified(largura, u'0'); }

}  // namespace

void TData::DefineHoje(const QDate &hoje) { g_hoje = hoje; }
QDate TData::Hoje() { return g_hoje.isValid() ? g_hoje : QDate::currentDate(); }

TData::TData(QWidget *parent) : QLineEdit(parent)
{
    // In a Qt mask "0" permits a digit without requiring it, so a partial date can be typed and
    // reach confere.
    setInputMask(QStringLiteral("00/00/0000"));
    setToolTip(QStringLiteral("Pressione a tecla F2 para preencher com a data do dia."));
    // Enter on a refused date, like leaving it, finishes no editing.
    setValidator(new TextoAceitavel(this, [this](const QString &t) {
        // Both forms of an empty field pass: the text as displayed, with its blanks, and the one
        // text() gives, where only the separators are left.
        return t == mascara::DataVazia || t.trimmed() == QLatin1String("//") ||
               (lerData(t).isValid() && confereNaSaida(t).recusa.isEmpty());
    }));
}

QDate TData::data() const { return lerData(displayText()); }

TData::Conferencia TData::confere(const QString &t) const
{
    if (t == mascara::DataVazia) return {t, {}};
    const QDate hoje = Hoje();
    // Parts are cut by position, so `t` must be the displayed text with its blanks. With today at
    // 10/03/2024, "5 /  /    " becomes 05/03/2024.
    QString dia = t.mid(0, 2).trimmed(), mes = t.mid(3, 2).trimmed(), ano = t.mid(6, 4).trimmed();
    if (!dia.isEmpty()) dia = completa(dia, 2);
    mes = mes.isEmpty() ? completa(QString::number(hoje.month()), 2) : completa(mes, 2);
    ano = Nascimento ? CompletaAnoNoPassado(ano, dia.toInt(), mes.toInt(), hoje) : CompletaAnoDigitado(ano, hoje);
    const QString completo = dia + u'/' + mes + u'/' + ano;
    const QDate d = lerData(completo);
    // A missing day is never filled in. This refusal returns the text as typed, while those below
    // return the completed date; guardadaIntacta tells the two kinds apart by that.
    if (dia.isEmpty() || !d.isValid()) {
        // Named with its caption: a save that leaves the field stops on it.
        const QString campo = RotuloDoCampo(this);
        return {t, campo.isEmpty() ? QStringLiteral("Data inválida.") : MensagemDataInvalida(campo, t)};
    }
    if (Nascimento && d > hoje) {
        const QString campo = RotuloDoCampo(this);
        return {completo, campo.isEmpty() ? QStringLiteral("Data posterior a hoje: %1.").arg(completo)
                                          : MensagemDataFutura(campo, d)};
    }
    if (Nascimento && d.year() < PrimeiroAnoNascimento) {
        const QString campo = RotuloDoCampo(this);
        return {completo, campo.isEmpty()
                              ? QStringLiteral("Data anterior a %1: %2.").arg(PrimeiroAnoNascimento).arg(completo)
                              : MensagemNascimentoAntigo(campo, d)};
    }
    // Only years are compared, and a negative bound turns the check off. With a bound of 1 and
    // today in 2024, 31/12/2025 passes and 01/01/2026 is refused.
    if (BloqAnoSuperior >= 0 && d.year() > hoje.year() + BloqAnoSuperior)
        return {completo,
                QStringLiteral("Somente é permitido lançar uma diferença superior a %1 ano(s)").arg(BloqAnoSuperior)};
    if (BloqAnoInferior >= 0 && d.year() < hoje.year() - BloqAnoInferior)
        return {completo,
                QStringLiteral("Somente é permitido lançar uma diferença inferior a %1 ano(s)").arg(BloqAnoInferior)};
    return {completo, {}};
}

namespace {
// A whole date the program showed, refused only by the bounds of today.
bool guardadaIntacta(const TData &campo, const TData::Conferencia &c)
{
    // QLineEdit sets its modified flag on the user's edits and setText clears it, which is how a
    // stored date is told from a typed one.
    return !c.recusa.isEmpty() && !campo.isModified() && lerData(c.texto).isValid();
}
}  // namespace

TData::Conferencia TData::confereNaSaida(const QString &texto) const
{
    Conferencia c = confere(texto);
    if (Nascimento && guardadaIntacta(*this, c)) c.recusa.clear();
    return c;
}

QString TData::recusa() const
{
    const Conferencia c = confere(displayText());
    // A stored date the bounds of today refuse is no typing of the user's.
    return guardadaIntacta(*this, c) ? QString() : c.recusa;
}

QString TData::completo() const
{
    // A stored date that recusa lets through is still refused by confere, so it comes back as
    // displayed and ConfereValor has nothing to rewrite.
    const Conferencia c = confere(displayText());
    return c.recusa.isEmpty() ? c.texto : displayText();
}

void TData::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F2) {
        setText(formataData(Hoje()));
        // Moving on makes the field lose the focus, so the date put in goes through the same exit
        // check as a typed one.
        focusNextChild();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TData::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    // After an exit that was not the user's, m_foco is still true: coming back then keeps the
    // cursor and selection as they were.
    if (!SaidaDoUsuario(e) && m_foco) return;
    m_foco = true;
    selectAll();
}

void TData::focusOutEvent(QFocusEvent *e)
{
    if (!SaidaDoUsuario(e)) {
        QLineEdit::focusOutEvent(e);
        return;
    }
    // Cleared before the check, so a focus given back after a refusal selects the whole text
    // again.
    m_foco = false;
    const Conferencia c = confereNaSaida(displayText());
    // The base handler is passed along, not called first, because it is what emits
    // editingFinished. On false the exit ends here, with no notice and no saiu.
    if (!SaidaMascarada(this, e, c.texto, c.recusa, [&] { QLineEdit::focusOutEvent(e); })) return;
    const QDate d = data();
    // The notice refuses nothing: saiu follows it. An empty field has no valid date and gets none.
    if (AvisoAno && d.isValid()) {
        const QDate hoje = Hoje();
        if (d.year() > hoje.year())
            Mensagem(QStringLiteral("O ano da data é maior do que o ano atual"), MsgInformacao);
        else if (d.year() < hoje.year())
            Mensagem(QStringLiteral("O ano da data é menor do que o ano atual"), MsgInformacao);
    }
    emit saiu();
}

}  // namespace velkor
