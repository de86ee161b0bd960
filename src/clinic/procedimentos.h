#pragma once
// Procedures: what a booking is for, with the price and the doctor's share for
// a plan member or a private patient seen by a clinician or a specialist, and
// the revenue account of each case. Deleted procedures are only marked, since
// old bookings still name them.

#include "core/base/desfecho.h"
#include "core/base/modocadastro.h"
#include "core/database/registros.h"

namespace velkor {

class TDm;

inline constexpr int ConsultaProcedimento = 15;  // F2 kind
inline constexpr int PermissaoProcedimento = 1075;

// How the installation prices its bookings (cfg_tpagendamento): by the
// procedure's own matrix, or by the partner agreements' price lists, where
// the general revenue account takes the matrix's place.
enum class PrecoAgendamento { Matriz = 0, Convenio = 1 };

DescricaoRegistro DescricaoProcedimento();

// The account columns of a procedure, the general one first.
const QStringList &ContasProcedimento();

// The stored row as the editor shows it (LeRegistro: money "1.234,56",
// empty accounts empty), by column; empty when the code is unknown.
ValoresRegistro LeProcedimento(TDm &dm, qint64 codigo);

// Saves a procedure: the description is mandatory, and so is the general
// account when prices come from the agreements (tipoAgendamento 1); every
// account given must exist in the chart of accounts. One transaction; an
// include priced by the agreements also gives the procedure its price rows.
// `lidos`: the texts as the editor loaded them (GravaRegistro).
Desfecho GravaProcedimento(TDm &dm, ModoCadastro modo, qint64 &codigo, const ValoresRegistro &valores,
                           int tipoAgendamento, const QString &tela, const ValoresRegistro &lidos = {});
// In the caller's transaction: a price row for the procedure in every
// agreement, numbered after that agreement's highest row, without a price
// (the booking refuses it until the agreement's price is typed).
void PrecosConveniosProcedimento(TDm &dm, qint64 procedimento);

}  // namespace velkor
