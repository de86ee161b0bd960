/*
 * Turns the working hours of a day into a list of slot times by arithmetic on minutes since
 * midnight. HorariosDoDia first fixes the number of passes with DivisaoArredondada, then spends
 * them on the morning and what is left on the afternoon, so the rounding decides how late the last
 * slot can be.
 */
#include "clinic/horariosagenda.h"

#include <cstdlib>

namespace velkor {

int DivisaoArredondada(int minutos, int divisor)
{
    int q = minutos / divisor;
    const int r = std::abs(minutos % divisor);
    const int d = std::abs(divisor);
    const int sinal = (minutos < 0) != (divisor < 0) ? -1 : 1;
    // A tie moves only an odd quotient: 150 by 60 stays 2, 210 by 60 goes from 3 to 4.
    if (2 * r > d || (2 * r == d && q % 2 != 0)) q += sinal;
    return q;
}

QStringList HorariosDoDia(const ExpedienteDia &e)
{
    const auto minutos = [](const QTime &t) { return t.hour() * 60 + t.minute(); };
    const int inicio = minutos(e.inicio), inicioIntervalo = minutos(e.inicioIntervalo);
    const int fimIntervalo = minutos(e.fimIntervalo), fim = minutos(e.fim);
    const int p = e.intervalo;
    // Whole minutes between the two ends, whichever comes first.
    const int passos = DivisaoArredondada(std::abs(inicioIntervalo - inicio), p) +
                       DivisaoArredondada(std::abs(fim - fimIntervalo), p);
    const int passes = passos <= 0 ? 1 : passos;

    QStringList horas;
    const auto inclui = [&horas](int t) {
        const QString h = QStringLiteral("%1:%2").arg(t / 60, 2, 10, QLatin1Char('0')).arg(t % 60, 2, 10, QLatin1Char('0'));
        if (!horas.contains(h)) horas << h;
    };
    bool tarde = false;
    for (int k = 0, j = 0; k < passes; ++k) {
        if (!tarde) {
            const int t = inicio + k * p;
            if (t >= inicioIntervalo)
                tarde = true;
            else
                inclui(t);
        }
        // Tested again instead of being an else, so the pass that reaches the break already gives
        // the first afternoon slot.
        if (tarde) {
            const int t = fimIntervalo + j * p;
            if (t < fim) inclui(t);
            ++j;
        }
    }
    return horas;
}

}  // namespace velkor
