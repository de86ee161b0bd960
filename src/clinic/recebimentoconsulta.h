#pragma once
// Charging a consultation: the booking becomes one receivable title of the
// member (nature and origin 5, one instalment of the price on the cost
// centre of his company) and is marked received, in one transaction. The
// mark comes first and only takes a booking still live and not received, so
// two desks charging it at once make one title.

#include "clinic/diaagenda.h"
#include "core/base/desfecho.h"
#include "core/base/money.h"

#include <QDate>
#include <QString>

#include <optional>

namespace velkor {

class TDm;

// The booking as the charging dialog shows it.
struct ConsultaACobrar {
    qint64 agendamento = 0;
    QString paciente;
    QString medico;
    QDate data;
    QString hora;
    int procedimento = 0;
    QString descricaoProcedimento;
    Money valor;
    qint64 associado = 0;  // 0: a name only
    QString contrato;      // the member's contract; empty when none
    int empresa = 0;
    int diaAssociado = 0;  // the member's billing day (DiaDeCobranca); 0 when none
    int especialista = 0;
    int convenio = 0;  // 0 plan patient, other private
};

// Reads the booking with its doctor and procedure; none when it is gone.
std::optional<ConsultaACobrar> LeConsultaACobrar(TDm &dm, qint64 agendamento);

// "Vencimento" shows the member's billing day in this month when it is not
// before today's day, else in the next (ProximoVencimentoNoDia, parcelas.h).

// The procedure's column of the revenue account for the booking's flags; a
// booking priced by an agreement takes the general account.
QString ColunaContaReceita(bool porConvenio, int especialista, int convenio);

// The checks on the row before the dialog opens.
Desfecho ConfereRecebimento(const LinhaAgenda &linha);

// Marks the booking received and writes its title and share; the new
// title's code in `titulo`. A consultation of 0 (a free follow-up) is only
// marked received: `titulo` 0 and the text ConsultaSemTitulo.
Desfecho CobraConsulta(TDm &dm, qint64 agendamento, qint64 &titulo);

// Undoing a charge made by mistake: the row must show a received booking,
// and its title, when it has one, must still be unpaid (one with a
// settlement is the cash desk's to reverse, and the refusal says so). The
// question names the title it will cancel.
Desfecho ConfereEstornoRecebimento(TDm &dm, const LinhaAgenda &linha);
// In one transaction: the booking's unpaid title is deleted with its
// cost-centre shares (recorded in logsql), the booking is no longer received
// nor linked to it, and its event names who authorised it, when someone did.
// Refused, with nothing written, when the title was paid, renegotiated, put
// in an agreement closing or given a bank slip, or when the booking is not
// received any more.
Desfecho EstornaRecebimento(TDm &dm, qint64 agendamento, const QString &autorizadoPor);

// "REC. DO PACIENTE  " and the patient: the history of the receipt.
QString HistoricoRecebimentoConsulta(const QString &paciente);

inline const QString ConsultaJaRecebida = QStringLiteral("Essa consulta já foi recebida.");
inline const QString PacienteNaoCadastrado = QStringLiteral(
    "Esse paciente ainda não possui cadastro no sistema,\r cadastre o cliente e depois altere no agendamento.");
inline const QString ConsultaValorNegativo =
    QStringLiteral("Essa consulta está com valor negativo: corrija o valor no agendamento antes de receber.");
inline const QString ConsultaSemTitulo = QStringLiteral(
    "Consulta sem valor (retorno): marcada como recebida, nenhum título foi gerado. Se foi por engano, quem "
    "pode estornar no caixa desfaz com \"Estornar recebimento\" no menu da agenda.");
inline const QString ConsultaNaoRecebida = QStringLiteral("Essa consulta não está recebida.");
inline const QString RecebimentoEstornado = QStringLiteral("Recebimento da consulta estornado com sucesso.");
// The unpaid title it cancelled, after RecebimentoEstornado.
QString TituloCancelado(qint64 titulo);
// A title with a settlement: its receipt is the cash desk's to reverse.
QString EstornoPeloCaixa(qint64 titulo);
// A title that can no longer be cancelled from the agenda, and why.
QString TituloNaoCancelavel(qint64 titulo, const QString &motivo);
inline const QString ErroFinalizarConsulta = QStringLiteral("Erro ao finalizar consulta");

}  // namespace velkor
