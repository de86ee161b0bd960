#pragma once
// The two page benchmarks (the engine's and the booklet's): an offscreen
// application, the pages-per-second counter and the ratio of the measured run
// to its bare loop.

#include "relator.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdio>
#include <initializer_list>

namespace velkor::bench {

inline void ContaPaginas(benchmark::State &state, int paginas)
{
    state.counters["paginas/s"] = benchmark::Counter(double(paginas) * state.iterations(), benchmark::Counter::kIsRate);
}

// A measured run, its baseline, the label of their ratio, its goal and the
// decimals the ratio is printed with.
struct Comparacao {
    const char *medido, *base, *rotulo;
    const char *meta = "1,5";
    int casas = 2;
};

// Runs the benchmarks and prints "Razao <rotulo>: x (meta: ate <meta>)" for
// each pair. A report screen's benchmark needs widgets: Aplicacao = QApplication.
template <class Aplicacao = QGuiApplication>
int RodaComparacoes(int argc, char **argv, std::initializer_list<Comparacao> comparacoes)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Aplicacao app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    for (const Comparacao &c : comparacoes) {
        const double m = relator.tempo(c.medido), b = relator.tempo(c.base);
        if (m > 0 && b > 0) std::printf("Razao %s: %.*f (meta: ate %s)\n", c.rotulo, c.casas, m / b, c.meta);
    }
    benchmark::Shutdown();
    return 0;
}

inline int RodaComparacao(int argc, char **argv, const char *medido, const char *base, const char *rotulo)
{
    return RodaComparacoes(argc, argv, {{medido, base, rotulo}});
}

}  // namespace velkor::bench
