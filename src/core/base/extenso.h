#pragma once
// Amounts of reais in Portuguese words, as receipts and contracts print them.

#include "core/base/money.h"

#include <QString>

namespace velkor {

// Every word followed by a blank ("dois reais e cinquenta centavos ").
// Above 999.999.999,99 there are no words: an empty text, and
// AvisoValorExtenso says why. The sign is ignored.
QString ValorExtenso(Money valor);
// The alert for an amount too large for words; empty for any other.
QString AvisoValorExtenso(Money valor);

}  // namespace velkor
