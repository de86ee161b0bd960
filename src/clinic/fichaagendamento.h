#pragma once
// What the booking form reads: the doctor's line, a saved booking with its
// member's contract, and the patient's earlier consultations with the doctor.

#include "clinic/agendamento.h"
#include "core/base/money.h"
#include "core/database/linhas.h"

#include <optional>

namespace velkor {

class TDm;

struct FichaAgendamento {
    Agendamento agendamento;
    qint64 contrato = 0;  // the member's contract; 0 without a member
    int status = situacaoagenda::Pendente;
    // Charged: its price, patient, procedure and payer are those of its title.
    bool recebido = false;
    Money valor;  // the price it was booked at
};

// "DR. MARCOS - CLINICA GERAL".
QString DescricaoMedicoAgenda(TDm &dm, int medico, int especialidade);
std::optional<FichaAgendamento> LeAgendamento(TDm &dm, qint64 codigo);
// Columns TIPO (the procedure), DIAS ("HOJE" or the days since), DATA
// ("dd/mm/yyyy"), OBS: the patient's bookings with the doctor up to `hoje`,
// newest first, leaving out the pending and cancelled ones.
Linhas HistoricoPaciente(TDm &dm, qint64 associado, int dependente, int medico, const QDate &hoje);

}  // namespace velkor
