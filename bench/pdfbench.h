#pragma once
// The two page benchmarks (the engine's and the booklet's): an offscreen
// application, the pages-per-second counter and the ratio of the measured run
// to its bare loop.

#include "relator.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdio>

namespace velkor::bench {

inline void ContaPaginas(benchmark::State &state, int paginas)
{
    state.counters["paginas/s"] = benchmark::Counter(double(paginas) * state.iterations(), benchmark::Counter::kIsRate);
}

// Runs the benchmarks and prints "Razao <rotulo>: x (meta: ate 1,5)".
inline int RodaComparacao(int argc, char **argv, const char *medido, const char *base, const char *rotulo)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    const double m = relator.tempo(medido), b = relator.tempo(base);
    if (m > 0 && b > 0) std::printf("Razao %s: %.2f (meta: ate 1,5)\n", rotulo, m / b);
    benchmark::Shutdown();
    return 0;
}

}  // namespace velkor::bench
