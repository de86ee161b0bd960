/*
 * Edits a month and year under a mask and completes the missing parts when the user leaves. The
 * validator tests the text without completing it, whereas recusa completes it first, so a partly
 * typed month can still pass on leaving. focusOutEvent hands the completed text and the refusal to
 * SaidaMascarada and emits saiu only if that returns true.
 */
#include "core/components/zncompetencia.h"

#include "core/components/comportamento.h"
#include "core/components/data.h"
#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/components/funcoescomponentes.h"

#include <QKeyEvent>

namespace velkor {

TZNCompetencia::TZNCompetencia(QWidget *parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("00/0000"));
    setToolTip(QStringLiteral("Pressione a tecla F2 para preencher com a data do dia."));
    // Enter on a refused month, like leaving it, finishes no editing.
    setValidator(new TextoAceitavel(this, [](const QString &t) {
        // The first day is put in front so that the date reader can judge the month: "13/2026"
        // becomes "01/13/2026", which is no date.
        return t == mascara::CompetenciaVazia || lerData(QStringLiteral("01/") + t).isValid();
    }));
}

void TZNCompetencia::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F2) {
        setText(TData::Hoje().toString(QStringLiteral("MM/yyyy")));
        focusNextChild();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TZNCompetencia::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    // A return from a focus loss that was not the user's keeps the cursor and selection as they
    // were.
    if (!SaidaDoUsuario(e) && m_foco) return;
    m_foco = true;
    selectAll();
}

namespace {
QString completa(const QString &t)
{
    if (t == mascara::CompetenciaVazia) return t;
    const QDate hoje = TData::Hoje();
    // The mask fixes the positions: month at 0 and 1, year from 3. "3 /2026" gives "3", padded to
    // "03"; a blank month takes the current one.
    QString mes = t.mid(0, 2).trimmed(), ano = t.mid(3, 4).trimmed();
    mes = mes.isEmpty() ? QStringLiteral("%1").arg(hoje.month(), 2, 10, QLatin1Char('0')) : mes.rightJustified(2, u'0');
    ano = CompletaAnoDigitado(ano, hoje);
    return mes + u'/' + ano;
}
}  // namespace

QString TZNCompetencia::recusa() const
{
    const QString t = displayText();
    if (t == mascara::CompetenciaVazia || lerData(QStringLiteral("01/") + completa(t)).isValid()) return {};
    const QString campo = RotuloDoCampo(this);
    return campo.isEmpty() ? QStringLiteral("Data inválida.") : MensagemDataInvalida(campo, t);
}

QString TZNCompetencia::completo() const
{
    // A refused text comes back as typed, not half completed.
    return recusa().isEmpty() ? completa(displayText()) : displayText();
}

void TZNCompetencia::focusOutEvent(QFocusEvent *e)
{
    if (!SaidaDoUsuario(e)) {
        QLineEdit::focusOutEvent(e);
        return;
    }
    m_foco = false;
    if (SaidaMascarada(this, e, completo(), recusa(), [&] { QLineEdit::focusOutEvent(e); }))
        emit saiu();
}

}  // namespace velkor
