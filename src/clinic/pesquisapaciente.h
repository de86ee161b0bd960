#pragma once
// Bookings found by the patient's name, and the cancel offered on them: the
// agenda's own cancel (only a pending booking not yet received, with its
// event), checked on the booking as it stands when cancelled.

#include "core/base/desfecho.h"
#include "core/database/linhas.h"

namespace velkor {

class TDm;

enum class FiltroStatusPaciente { Todos = 0, Pendente = 1, Finalizado = 2 };

// Columns AGM_DATA, AGM_HORA, AGM_PESSOA, COL_NOME, PTO_DESCRICAO,
// AGM_STATUS, TIPO ("AGENDADO"/"ENCAIXE"), AGM_CODIGO; by date, time and
// name. `nome` is found anywhere in the patient's name, in any case, and
// taken as typed ("%" and "_" included).
Linhas BuscaAgendamentosPaciente(TDm &dm, const QString &nome, FiltroStatusPaciente filtro);

// Cancels the booking when it is still pending and not received; otherwise
// the agenda's reason, and nothing changes.
Desfecho DesmarcaAgendamentoPaciente(TDm &dm, qint64 agendamento);

}  // namespace velkor
