#pragma once
// The doctor marks an attendance finished when he leaves the record, or
// reopens it. Each write changes the booking only from the state it needs, so
// a booking another workstation changed meanwhile is refused, not rewritten.
// Neither writes a booking event nor touches the booking's charging.

#include "core/base/desfecho.h"

#include <QString>
#include <QTime>

namespace velkor {

class TDm;

// The booking's status now (Pendente when the booking is gone).
int SituacaoAtendimento(TDm &dm, qint64 agendamento);
// Finished bookings offer the undo and a plain leave; the others the finish.
inline bool PermiteEstorno(int situacao) { return situacao > 3; }

// 1 → 4 stamped with `agora` (hh:mm).
Desfecho FinalizaAtendimento(TDm &dm, qint64 agendamento, const QTime &agora);
// The question before the undo, or why there is none.
Desfecho ConfereEstornoFinalizacao(TDm &dm, qint64 agendamento);
// 4 → 1, the finishing time cleared.
Desfecho EstornaFinalizacao(TDm &dm, qint64 agendamento);

inline const QString AtendimentoJaFinalizado = QStringLiteral("Esse atendimento já foi finalizado.");
inline const QString AtendimentoNaoFinalizado = QStringLiteral("Esse atendimento não foi finalizado.");
inline const QString PerguntaEstornoFinalizacao = QStringLiteral("Deseja cancelar finalização do atendimento ?");
inline const QString ErroFinalizacaoAtendimento = QStringLiteral("Erro ao finalizar atendimento");

}  // namespace velkor
