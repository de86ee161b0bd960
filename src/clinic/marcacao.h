#pragma once
// Saving a booking from the booking form: priced by the installation's rule
// (the agreement's price list or the procedure's matrix), one live booking per
// doctor, day and time (the database refuses a second one; fit-ins stay
// outside), and the booking event in the same transaction.

#include "clinic/acoesagenda.h"
#include "clinic/agendamento.h"
#include "clinic/procedimentos.h"
#include "core/base/desfecho.h"
#include "core/base/modocadastro.h"
#include "core/base/money.h"

#include <optional>

namespace velkor {

class TDm;

struct PrecoConsulta {
    Money valor;
    Money repasse;  // the doctor's share
};

// The agreement's price for the procedure; none when it has no row or a row
// nobody priced (a typed 0 is a free follow-up).
std::optional<PrecoConsulta> PrecoPorConvenio(TDm &dm, int convenio, int procedimento);
// The procedure's matrix cell; an empty price is 0.
PrecoConsulta PrecoPorMatriz(TDm &dm, int procedimento, bool especialista, bool particular);
// The doctor's specialist flag in the speciality; 0 without a set-up row.
int EspecialistaAgenda(TDm &dm, int medico, int especialidade);

// The revenue account of a saved booking; 0 when the procedure names none.
// A booking priced by an agreement goes to the procedure's general account
// (the plan's clinician account when it has none).
qint64 ContaReceitaAgendamento(TDm &dm, qint64 agendamento);

// The price the booking will be charged by the installation's rule (the
// doctor's specialist flag counts only for the matrix); none when the
// agreement has not priced the procedure.
std::optional<PrecoConsulta> PrecoDaMarcacao(TDm &dm, PrecoAgendamento forma, const Agendamento &a, int especialista);
// The booking form's "Valor": the price, a free follow-up said as such, or
// why there is none; empty while procedure (or agreement) is missing or
// unknown.
QString TextoPrecoMarcacao(TDm &dm, PrecoAgendamento forma, const Agendamento &a, int especialista);

inline const QString HorarioOcupado = QStringLiteral("Horário já ocupado para esse médico.");
// The refusal of a procedure the agreement has not priced, naming both.
QString AgendamentoSemPreco(TDm &dm, int convenio, int procedimento);
inline const QString AgendamentoValorNegativo =
    QStringLiteral("O valor desse procedimento está negativo, por isso não pode ser agendado.");
// A charged booking keeps the price, patient and procedure of its title.
QString AgendamentoJaRecebido(qint64 titulo);

// Include (a new code into `a.codigo`) or alter a pending booking. A price
// of 0 is a free consultation (a follow-up). Refuses empty mandatory fields,
// an agreement that has not priced the procedure, a slot another desk has
// just taken (HorarioOcupado: the screen rebuilds the day) and a booking that
// is no longer pending (AgendamentoMudou). A charged booking keeps its price,
// patient, procedure and payer: only its phone, note and time are written,
// and a change to those others is refused (AgendamentoJaRecebido).
Desfecho GravaAgendamento(TDm &dm, PrecoAgendamento forma, ModoCadastro modo, Agendamento &a, const QString &tela);

}  // namespace velkor
