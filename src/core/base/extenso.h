#pragma once
// Amounts of reais in Portuguese words, as receipts and contracts print them.

#include "core/base/money.h"

#include <QString>

namespace velkor {

// Every word followed by a blank ("dois reais e cinquenta centavos ").
// Above 999.999.999,99 shows the limit message and returns an empty text.
// The sign is ignored.
QString ValorExtenso(Money valor);

}  // namespace velkor
