#pragma once
// The slot times of one weekday, computed from its hours the way the agenda
// has always laid them out (see HorariosDoDia).

#include "clinic/agendasemanal.h"

#include <QStringList>

namespace velkor {

// Minutes divided by the slot length, rounded to the nearest whole number
// with a half going to the even neighbour. `divisor` must not be 0.
int DivisaoArredondada(int minutos, int divisor);

// "HH:MM" times of the day's slots, ascending. The morning and the afternoon
// each get round(length / interval) passes of one loop that walks the
// morning until the break starts and then the afternoon until the end: with
// 45 minutes on 08:00-12:00 and 13:00-18:00 there is no 17:30 slot, and with
// 60 minutes on 08:00-10:30 and 13:00-15:00 the afternoon loses 14:00 to the
// rounding down of the morning. The interval must be above 0.
QStringList HorariosDoDia(const ExpedienteDia &e);

}  // namespace velkor
