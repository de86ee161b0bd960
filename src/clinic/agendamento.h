#pragma once
// A booking's states (agm_status) and the fixed texts of its history
// (agmedicaevento), shared by the agenda's actions and the booking forms.

#include <QString>

namespace velkor {

namespace situacaoagenda {
constexpr int Desmarcado = -1;  // always with agm_desmarcado 1
constexpr int Pendente = 0;
constexpr int Aguardando = 1;
constexpr int EmAtendimento = 2;
constexpr int Finalizado = 4;
}  // namespace situacaoagenda

namespace eventoagenda {
inline const QString Inclusao = QStringLiteral("INCLUSÃO DE AGENDAMENTO");
inline const QString Alteracao = QStringLiteral("ALTERAÇÃO DE AGENDAMENTO");
inline const QString Desmarcado = QStringLiteral("AGENDAMENTO DESMARCADO");
inline const QString Chegada = QStringLiteral("CHEGADA DO PACIENTE");
inline const QString CancelaChegada = QStringLiteral("CANCELAMENTO DA CHEGADA DO PACIENTE");
inline const QString Finalizacao = QStringLiteral("FINALIZAÇÃO DO ATENDIMENTO PELA AGENDA");
inline const QString Sms = QStringLiteral("ENVIO DE SMS");
}  // namespace eventoagenda

}  // namespace velkor
