// A 100,000-line return file of bank 341, made once here, read through the
// container's LerRetorno (file, lines, header, every field of every detail,
// a title per detail), against reading the same file's bytes and splitting
// its lines. Prints lines per second of both and their ratio.
// Goal: at least 1,000,000 lines per second through LerRetorno.
// The first read of a process is timed apart: it is the one that touches its
// memory (80 MB of text, 150 MB of titles) for the first time, which the
// system pays for page by page; the reads after it take that memory from the
// reserves (core/base/memoria), as in a program that has read a return
// before. Both are printed; the timed runs start after one pass of each.

#include "bankslips/bancos.h"
#include "bankslips/remessa.h"

#include "relator.h"
#include "retorno341.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace velkor;
using bench::campo;

namespace {
constexpr int kLinhas = 100000;

QString &arquivo()
{
    static QString nome;
    return nome;
}

// Header, 99,998 paid details, trailer, each line at its fields' positions.
QByteArray retorno()
{
    QByteArray a;
    a.reserve(kLinhas * 402);
    a += bench::CabecalhoRetorno341();
    for (int i = 2; i < kLinhas; ++i) {
        QByteArray d(400, ' ');
        d = campo(d, 1, "10212345678000195005700123457");
        d = campo(d, 38, "PARC " + QByteArray::number(i));
        d = campo(d, 63, QByteArray::number(10000000 + i));
        d = campo(d, 108, "I06101226");
        d = campo(d, 147, "0512260000000010000");
        d = campo(d, 174, "010000000000250");
        d = campo(d, 215, "000000000000000000000000000000000000000000000000000000010000000000000035000000000000000");
        d = campo(d, 296, "111226");
        d = campo(d, 325, "MARIA DA SILVA");
        d = campo(d, 395, QByteArray::number(i).rightJustified(6, '0'));
        a += d + "\r\n";
    }
    a += bench::RodapeRetorno341(kLinhas);
    return a;
}

// The whole read, the titles freed with the container.
bool leRetorno()
{
    TRLBRemessa r;
    r.NomeArquivo = arquivo();
    const bool ok = r.LerRetorno() && r.Titulos.Count() == kLinhas - 2;
    benchmark::DoNotOptimize(r.Titulos.Count());
    return ok;
}

bool bytesELinhas()
{
    QFile f(arquivo());
    if (!f.open(QIODevice::ReadOnly)) return false;
    QStringList linhas = QString::fromLatin1(f.readAll()).split(u'\n');
    for (QString &l : linhas)
        if (l.endsWith(u'\r')) l.chop(1);
    benchmark::DoNotOptimize(linhas.size());
    return linhas.size() >= kLinhas;
}

void BM_LerRetorno(benchmark::State &state)
{
    for (auto _ : state)
        if (!leRetorno()) state.SkipWithError("leitura falhou");
}

void BM_BytesELinhas(benchmark::State &state)
{
    for (auto _ : state)
        if (!bytesELinhas()) state.SkipWithError("sem arquivo");
}

BENCHMARK(BM_LerRetorno)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_BytesELinhas)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    RegistraBancos();
    QTemporaryDir pasta;
    arquivo() = pasta.filePath(QStringLiteral("RETORNO.RET"));
    QFile f(arquivo());
    if (!f.open(QIODevice::WriteOnly) || f.write(retorno()) < 0) return 1;
    f.close();
    QElapsedTimer relogio;
    relogio.start();
    if (!leRetorno()) return 1;
    const double primeira = double(relogio.nsecsElapsed()) / 1e6;
    if (!bytesELinhas()) return 1;
    benchmark::Initialize(&argc, argv);
    velkor::bench::Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    const double leitura = relator.tempo("BM_LerRetorno"), base = relator.tempo("BM_BytesELinhas");
    if (leitura > 0 && base > 0) {
        // Times are per iteration of the whole file, in milliseconds.
        std::printf("LerRetorno: %.0f linhas por segundo (meta: ao menos 1.000.000)\n", kLinhas * 1000.0 / leitura);
        std::printf("Bytes e linhas: %.0f linhas por segundo\n", kLinhas * 1000.0 / base);
        std::printf("Razao LerRetorno / bytes e linhas: %.2f\n", leitura / base);
    }
    std::printf("Primeira leitura do processo (memoria nova): %.0f ms, %.0f linhas por segundo\n", primeira,
                kLinhas * 1000.0 / primeira);
    benchmark::Shutdown();
    return 0;
}
