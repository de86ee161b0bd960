#pragma once
// The receipt of a settlement on the user's receipt printer: the one place
// the monthly-fee receipt (after "Receber" and on "Recibo") prints it, as the
// members' receipt printout (members/reciboassociado.h).

#include <QtGlobal>

class QWidget;

namespace velkor::financeiro {

// Prints (or previews) the receipt of settlement `baixa`; true only when it
// went out, false when nothing was printed or saved (a failure is logged).
bool ImprimeReciboBaixa(QWidget *dono, qint64 baixa);

}  // namespace velkor::financeiro
