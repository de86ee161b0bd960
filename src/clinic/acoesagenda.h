#pragma once
// The desk's actions on a booking from the agenda grid: cancel, arrival and
// its undo, finish, the service-invoice flag and the SMS reminder. The grid
// is a snapshot: each write changes the booking only while it is still as the
// row showed, else the desk is told and the day is built again.

#include "clinic/diaagenda.h"
#include "core/base/desfecho.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace velkor {

class TDm;

enum class AcaoAgenda { Desmarcar, Chegada, CancelaChegada, Finalizar, EmitiuNfse, NaoEmitiuNfse };

// Checks on the row as shown; a question when it may go on, with the action
// it leads to in `acao`.
Desfecho ConfereDesmarcar(const LinhaAgenda &linha, AcaoAgenda &acao);
Desfecho ConfereChegada(const LinhaAgenda &linha, AcaoAgenda &acao);
Desfecho ConfereFinalizar(const LinhaAgenda &linha, AcaoAgenda &acao);
Desfecho ConfereNfse(const LinhaAgenda &linha, AcaoAgenda &acao);

// The write of the action, in one transaction with its booking event (none
// for the invoice flag). Refused with AgendamentoMudou when the booking is
// no longer as the row showed; `agora` stamps arrival and finish.
Desfecho ExecutaAcaoAgenda(TDm &dm, AcaoAgenda acao, qint64 agendamento, const QTime &agora);

// A row whose booking an action needs to know again once the day is rebuilt.
inline bool RecompoeAgenda(const Desfecho &d) { return d.ok() || d.recusou(); }

// The SMS reminder: a phone with digits, and a question before sending again.
Desfecho ConfereSms(const LinhaAgenda &linha);
QString TextoSmsConsulta(const QString &medico, const QDate &dia, const QString &hora);
// Sends first, outside any transaction; only a message the gateway took
// marks the booking and writes its event.
Desfecho EnviaSmsConsulta(TDm &dm, qint64 agendamento, const QString &fone, const QString &texto);

inline const QString AgendamentoMudou =
    QStringLiteral("Esse agendamento foi alterado em outra estação. A agenda será atualizada.");
inline const QString SoDesmarcaPendente = QStringLiteral("Só é possível desmarcar uma consulta pendente.");
inline const QString ConsultaRecebidaNaoDesmarca =
    QStringLiteral("A consulta já foi recebida, por isso não é permitido desmarcar.");
inline const QString PacienteSemCadastro = QStringLiteral("Esse paciente não possui cadastro.");
inline const QString ChegadaDeFinalizado =
    QStringLiteral("Não é possível cancelar a chegada de um paciente finalizado.");
inline const QString HorarioVazio = QStringLiteral("Esse horário está vazio , ou o paciente não possui cadastro.");
inline const QString AtendimentoFinalizado = QStringLiteral("Atendimento finalizado com sucesso.");
inline const QString ErroFinalizarAtendimento = QStringLiteral("Erro ao finalizar atendimento.");
inline const QString ErroAtualizarNfse = QStringLiteral("Erro ao atualizar situação da nfs-e.");
inline const QString CelularInvalido =
    QStringLiteral("É preciso ter um número válido de celular para o envio do sms.");
inline const QString SmsEnviado = QStringLiteral("SMS enviado com sucesso.");
inline const QString SmsNaoEnviado =
    QStringLiteral("O SMS não foi enviado: o serviço de SMS não respondeu ou recusou a mensagem.");
inline const QString ErroEnviarSms = QStringLiteral("Erro ao enviar SMS");
inline const QString SelecionePaciente = QStringLiteral("Selecione um paciente.");

}  // namespace velkor
