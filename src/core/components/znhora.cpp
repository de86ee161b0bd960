#include "core/components/znhora.h"

#include "core/components/comportamento.h"
#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/components/funcoescomponentes.h"

#include <QFocusEvent>

namespace velkor {

TZNHora::TZNHora(QWidget *parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("00:00"));
    setText(QString());
    // Enter on a refused hour, like leaving it, finishes no editing.
    setValidator(new TextoAceitavel(
        this, [](const QString &t) { return t == mascara::HoraVazia || !NormalizaHora(t).isEmpty(); }));
}

QString TZNHora::NormalizaHora(const QString &texto)
{
    if (texto == mascara::HoraVazia) return texto;
    const QString h = texto.mid(0, 2).trimmed(), m = texto.mid(3, 2).trimmed();
    QString hora, minuto;
    const int vh = h.toInt();
    if (h.isEmpty() || vh < 0)
        hora = QStringLiteral("08");
    else if (vh <= 23)
        hora = h.rightJustified(2, u'0');
    else
        return {};  // no hour of the day
    const int vm = m.toInt();
    if (m.isEmpty())
        minuto = QStringLiteral("00");
    else if (vm < 60)
        minuto = m.rightJustified(2, u'0');
    else
        minuto = QStringLiteral("59");
    return hora + u':' + minuto;
}

void TZNHora::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    if (!SaidaDoUsuario(e) && m_foco) return;
    m_foco = true;
    selectAll();
}

QString TZNHora::recusa() const
{
    if (!NormalizaHora(displayText()).isEmpty()) return {};
    // Named with its caption: a save that leaves the field stops on it.
    const QString campo = RotuloDoCampo(this);
    return campo.isEmpty() ? QStringLiteral("Hora inválida.") : MensagemHoraInvalida(campo, displayText());
}

void TZNHora::focusOutEvent(QFocusEvent *e)
{
    if (!SaidaDoUsuario(e)) {
        QLineEdit::focusOutEvent(e);
        return;
    }
    m_foco = false;
    if (SaidaMascarada(this, e, NormalizaHora(displayText()), recusa(), [&] { QLineEdit::focusOutEvent(e); }))
        emit saiu();
}

}  // namespace velkor
