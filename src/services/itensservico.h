#pragma once
// Item lines of the service records (funeral, loan): the quantity as the
// item tables keep it and the line total.

#include "core/base/money.h"

namespace velkor {

using Quantidade = Decimal<3>;

// Quantity x unit price, rounded to cents.
template <int Escala>
Money TotalItem(Quantidade qtde, Decimal<Escala> unitario)
{
    return qtde.times(unitario).template to<2>();
}

}  // namespace velkor
