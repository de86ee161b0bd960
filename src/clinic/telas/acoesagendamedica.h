#pragma once
// The agenda's actions on the booking of the current row: cancel, arrival
// and its undo, finish, the invoice flag, the SMS reminder, charging and the
// cash desk. Each gathers the row, asks the user and calls the clinic's rule.

namespace velkor {

// Registers them under the names AcoesAgendaMedica gives.
void RegistraAcoesAgendaMedica();

}  // namespace velkor
