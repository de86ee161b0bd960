#include "core/components/znhora.h"

#include "core/components/comportamento.h"
#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/components/funcoescomponentes.h"

#include <QFocusEvent>
#include <QStringList>

namespace velkor {

TZNHora::TZNHora(QWidget *parent, Formato formato) : QLineEdit(parent)
{
    setInputMask(formato == ComSegundos ? QStringLiteral("00:00:00") : QStringLiteral("00:00"));
    setText(QString());
    // Enter on a refused hour, like leaving it, finishes no editing.
    setValidator(new TextoAceitavel(this, [](const QString &t) { return !NormalizaHora(t).isEmpty(); }));
}

QString TZNHora::NormalizaHora(const QString &texto)
{
    const QStringList partes = texto.split(u':');
    bool vazio = true;
    for (const QString &p : partes) vazio = vazio && p.trimmed().isEmpty();
    if (vazio) return texto;
    QStringList saida;
    for (int i = 0; i < partes.size(); ++i) {
        const QString p = partes.at(i).trimmed();
        const int v = p.toInt();
        if (i == 0) {
            if (v > 23) return {};  // no hour of the day
            saida << (p.isEmpty() ? QStringLiteral("08") : p.rightJustified(2, u'0'));
        } else {
            saida << (p.isEmpty() ? QStringLiteral("00") : v < 60 ? p.rightJustified(2, u'0') : QStringLiteral("59"));
        }
    }
    return saida.join(u':');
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
    // Named with its caption: a save that leaves the field stops on it. The
    // parts left blank after what was typed are no part of it ("25:70").
    const QString campo = RotuloDoCampo(this);
    QString digitado = displayText();
    while (digitado.endsWith(u' ') || digitado.endsWith(u':')) digitado.chop(1);
    return campo.isEmpty() ? QStringLiteral("Hora inválida.") : MensagemHoraInvalida(campo, digitado);
}

QString TZNHora::completo() const
{
    const QString c = NormalizaHora(displayText());
    return c.isEmpty() ? displayText() : c;
}

void TZNHora::focusOutEvent(QFocusEvent *e)
{
    if (!SaidaDoUsuario(e)) {
        QLineEdit::focusOutEvent(e);
        return;
    }
    m_foco = false;
    if (SaidaMascarada(this, e, completo(), recusa(), [&] { QLineEdit::focusOutEvent(e); })) emit saiu();
}

}  // namespace velkor
