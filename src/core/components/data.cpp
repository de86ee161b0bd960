#include "core/components/data.h"

#include "core/components/comportamento.h"
#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/components/funcoescomponentes.h"

#include <QKeyEvent>

namespace velkor {

namespace {
QDate g_hoje;

QString completa(const QString &parte, int largura) { return parte.rightJustified(largura, u'0'); }
}  // namespace

void TData::DefineHoje(const QDate &hoje) { g_hoje = hoje; }
QDate TData::Hoje() { return g_hoje.isValid() ? g_hoje : QDate::currentDate(); }

TData::TData(QWidget *parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("00/00/0000"));
    setToolTip(QStringLiteral("Pressione a tecla F2 para preencher com a data do dia."));
}

QDate TData::data() const { return lerData(displayText()); }

void TData::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F2) {
        setText(formataData(Hoje()));
        focusNextChild();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TData::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    if (!SaidaDoUsuario(e) && m_foco) return;
    m_foco = true;
    selectAll();
}

void TData::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    if (!SaidaDoUsuario(e)) return;
    const QDate hoje = Hoje();
    bool recusada = false;
    const QString t = displayText();
    if (t != mascara::DataVazia) {
        QString dia = t.mid(0, 2).trimmed(), mes = t.mid(3, 2).trimmed(), ano = t.mid(6, 4).trimmed();
        if (!dia.isEmpty()) dia = completa(dia, 2);
        mes = mes.isEmpty() ? completa(QString::number(hoje.month()), 2) : completa(mes, 2);
        ano = CompletaAnoDigitado(ano, hoje);
        const QString completo = dia + u'/' + mes + u'/' + ano;
        if (dia.isEmpty() || !lerData(completo).isValid()) {
            // Named with its caption: a save that leaves the field stops on it.
            const QString campo = RotuloDoCampo(this);
            clear();
            Mensagem(campo.isEmpty() ? QStringLiteral("Data inválida.") : MensagemDataInvalida(campo, t), MsgInformacao);
            recusada = true;
        } else {
            setText(completo);
        }
    }
    m_foco = false;
    if (recusada) {
        VoltaFoco(this);
        return;
    }
    const QDate d = data();
    if (!d.isValid()) return;
    if (AvisoAno) {
        if (d.year() > hoje.year())
            Mensagem(QStringLiteral("O ano da data é maior do que o ano atual"), MsgInformacao);
        else if (d.year() < hoje.year())
            Mensagem(QStringLiteral("O ano da data é menor do que o ano atual"), MsgInformacao);
    }
    if (BloqAnoSuperior >= 0 && d.year() > hoje.year() + BloqAnoSuperior) {
        Mensagem(QStringLiteral("Somente é permitido lançar uma diferença superior a %1 ano(s)").arg(BloqAnoSuperior),
                 MsgInformacao);
        clear();
        VoltaFoco(this);
        return;
    }
    if (BloqAnoInferior >= 0 && d.year() < hoje.year() - BloqAnoInferior) {
        Mensagem(QStringLiteral("Somente é permitido lançar uma diferença inferior a %1 ano(s)").arg(BloqAnoInferior),
                 MsgInformacao);
        clear();
        VoltaFoco(this);
    }
}

}  // namespace velkor
