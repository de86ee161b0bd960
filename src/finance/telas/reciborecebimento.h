#pragma once
// The receipt of a settlement on the user's receipt printer: the one place
// the monthly-fee receipt (after "Receber" and on "Recibo") prints it, through
// the members' printout opened by name (its arguments: finance/reciborecebimento.h).

#include <QtGlobal>

class QWidget;

namespace velkor::financeiro {

// Prints the receipt of settlement `baixa`; false when it could not be printed.
bool ImprimeReciboBaixa(QWidget *dono, qint64 baixa);

}  // namespace velkor::financeiro
