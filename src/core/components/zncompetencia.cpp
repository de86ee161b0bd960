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
    if (!SaidaDoUsuario(e) && m_foco) return;
    m_foco = true;
    selectAll();
}

void TZNCompetencia::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    if (!SaidaDoUsuario(e)) return;
    const QString t = displayText();
    if (t != mascara::CompetenciaVazia) {
        const QDate hoje = TData::Hoje();
        QString mes = t.mid(0, 2).trimmed(), ano = t.mid(3, 4).trimmed();
        mes = mes.isEmpty() ? QStringLiteral("%1").arg(hoje.month(), 2, 10, QLatin1Char('0')) : mes.rightJustified(2, u'0');
        ano = CompletaAnoDigitado(ano, hoje);
        const QString completo = mes + u'/' + ano;
        if (!lerData(QStringLiteral("01/") + completo).isValid()) {
            const QString campo = RotuloDoCampo(this);
            clear();
            m_foco = false;
            Mensagem(campo.isEmpty() ? QStringLiteral("Data inválida.") : MensagemDataInvalida(campo, t), MsgInformacao);
            VoltaFoco(this);
            return;
        }
        setText(completo);
    }
    m_foco = false;
}

}  // namespace velkor
