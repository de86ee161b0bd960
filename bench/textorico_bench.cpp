// The medical record's reader on a hostile text of about 180 KB: the format
// changes at every character (30,000 changes; font and colour tables of 2,000
// entries each), against the same characters, paragraphs and tables in a
// format that never changes, read in the same run. Prints the medians, their
// ratio and the hostile text's size. Goal: under 2 s (the record opens), and
// a ratio that stays about the same when the texts grow (the reader is
// linear): the second pair, twice the characters, prints its ratio too.
// VELKOR_BENCH_VEZES sets the runs of each side (5).

#include "core/report/textorico.h"

#include "relator.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace velkor::relatorio;

namespace {

// `trocas` characters, each in a format of its own when `hostil`.
QByteArray texto(int trocas, bool hostil)
{
    constexpr int Tabela = 2000;
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl";
    for (int i = 0; i < Tabela; ++i) rtf += "{\\f" + QByteArray::number(i) + " Fonte" + QByteArray::number(i) + ";}";
    rtf += "}{\\colortbl;";
    for (int i = 0; i < Tabela; ++i)
        rtf += "\\red" + QByteArray::number(i % 256) + "\\green" + QByteArray::number(i / 256) + "\\blue7;";
    rtf += "}\\pard ";
    for (int i = 0; i < trocas; ++i) {
        const int f = hostil ? i % Tabela : 0;
        rtf += "\\f" + QByteArray::number(f) + "\\cf" + QByteArray::number(f + 1) +
               (hostil && i % 2 ? "\\b" : "\\b0") + (hostil && i % 3 ? "\\i " : "\\i0 ");
        rtf += char('a' + i % 26);
        if (i % 1000 == 999) rtf += "\\par ";
    }
    return rtf + '}';
}

int vezes()
{
    const int n = qEnvironmentVariableIntValue("VELKOR_BENCH_VEZES");
    return n > 0 ? n : 5;
}

void BM_LeTexto(benchmark::State &state, QByteArray fonte)
{
    for (auto _ : state) {
        QTextDocument doc;
        LeTextoRico(fonte, doc);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.SetBytesProcessed(state.iterations() * fonte.size());
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::vector<char *> args(argv, argv + argc);
    char turnos[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, turnos);
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    for (int trocas : {30000, 60000})
        for (bool hostil : {true, false})
            benchmark::RegisterBenchmark((std::string(hostil ? "BM_Hostil/" : "BM_Uniforme/") + std::to_string(trocas)).c_str(),
                                         BM_LeTexto, texto(trocas, hostil))
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->Repetitions(vezes())
                ->UseRealTime();
    velkor::bench::Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    for (const char *trocas : {"30000", "60000"}) {
        const double hostil = relator.mediana(std::string("BM_Hostil/") + trocas);
        const double uniforme = relator.mediana(std::string("BM_Uniforme/") + trocas);
        if (hostil > 0 && uniforme > 0)
            std::printf("%s trocas (%d KB): hostil %.0f ms, uniforme %.0f ms, razao %.2f (meta: hostil abaixo de "
                        "2000 ms, razao igual nos dois tamanhos)\n",
                        trocas, int(texto(std::atoi(trocas), true).size() / 1024), hostil, uniforme, hostil / uniforme);
    }
    benchmark::Shutdown();
    return 0;
}
