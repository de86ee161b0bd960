#pragma once
// Bookings found by the patient's name, and the cancel offered on them: the
// same rule as the agenda's (only a pending booking not yet received, with
// its event), checked on the booking as it stands when cancelled.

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

inline const QString SoDesmarcaPendente = QStringLiteral("Só é possível desmarcar uma consulta pendente.");
inline const QString ConsultaJaRecebidaNaoDesmarca =
    QStringLiteral("A consulta já foi recebida, por isso não é permitido desmarcar.");
inline const QString EventoDesmarcado = QStringLiteral("AGENDAMENTO DESMARCADO");

// Cancels the booking when it is still pending and not received; otherwise
// the reason, and nothing changes.
Desfecho DesmarcaAgendamentoPaciente(TDm &dm, qint64 agendamento, const QString &tela);

}  // namespace velkor
