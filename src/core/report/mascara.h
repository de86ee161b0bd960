#pragma once
// Display masks of report values, written the way the layouts quote them
// ("0", "0000", "0.00", ",0.00", "R$ ,0.00", ",0.00 %"), always in pt-BR:
// decimal comma and thousands point. Amounts go through Money, never a double.

#include "core/base/money.h"

#include <QString>
#include <QVariant>

namespace velkor::relatorio {

QString formataMascara(const QString &mascara, Money valor);
// Text of a field value: numbers through the mask (when given), dates as
// "dd/mm/yyyy" (or the mask "dd/mm/yyyy hh:nn" style), the rest as text.
QString formataValor(const QVariant &valor, const QString &mascara = {});
// The words of an amount on a printout, trimmed; above the limit of words the
// user is told so and the printout goes on without them.
QString ValorPorExtensoImpresso(Money valor);

}  // namespace velkor::relatorio
