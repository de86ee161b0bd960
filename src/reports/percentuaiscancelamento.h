#pragma once
// The arithmetic of the cancellation analysis: the months of a period, their
// headers, and the vertical (share of the month) and horizontal (change from
// the previous month) percentages, exact to the cent of a percent.

#include "core/base/money.h"

#include <QDate>
#include <QList>
#include <QString>

namespace velkor {

// Two decimals, rounded half away from zero.
using Percentual = Decimal<2>;

// The calendar months from the start month to the end month, both
// included; none when the end comes before the start. Each month is given by
// its first day.
QList<QDate> MesesDoPeriodo(QDate inicio, QDate fim);
// "jan/24": the first three letters of the month's name and the two-digit year.
QString CabecalhoMes(QDate mes);

// Share of the month's total; 0 when the count is 0 (and so when the month has none).
Percentual PercentualAV(int quantidade, int totalDoMes);
// Change from the previous month; from a month of none, the count × 100.
Percentual PercentualAH(int anterior, int atual);
// ",0.00": thousands separated, decimal comma.
QString TextoPercentual(Percentual p);

}  // namespace velkor
