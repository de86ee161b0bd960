// 10,000 movements booked into one open desk in one transaction against the
// same movements booked outside any desk (no desk balance to keep), same run.
// Prints both and the ratio desk / no desk. Goal: at most 1.5, whatever the
// count (VELKOR_BENCH_LANCAMENTOS sets another one): the desk's balance must
// cost the same for the ten-thousandth movement as for the first. On a copy
// of the shared benchmark database: the desk is a new one of the head office's
// cashier, whose cash account already holds a year of movements (about
// 500,000 at 100,000 members; VELKOR_BENCH_ASSOCIADOS=<n> for a smaller one).

#include "copiaassociados.h"
#include "relator.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QSqlQuery>

#include <cstdio>

using namespace velkor;

namespace {
const int Lancamentos = qEnvironmentVariableIsSet("VELKOR_BENCH_LANCAMENTOS")
                            ? qEnvironmentVariableIntValue("VELKOR_BENCH_LANCAMENTOS")
                            : 10000;

struct Banco : bench::CopiaAssociados {
    qint64 caixa = 0;

    Banco() : CopiaAssociados(false)
    {
        caixa = proximo("gen_caixa");
        Transacao t(dm);
        dm.executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura) "
                                  "values (?, 31, current_date, '08:00')"),
                   {caixa});
        t.confirma();
    }
};

void lancaNumaTransacao(TDm &dm, qint64 caixa, int quantidade, bool confirma)
{
    Transacao t(dm);
    QSqlQuery q = dm.prepara(QStringLiteral(
        "insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bcx_natureza, bcx_tipo, bcx_valor, "
        "bcx_dtemissao, bcx_historico) values (gen_id(gen_bancocaixa, 1), 1, ?, 'C', 1, 89.90, ?, 'BAIXA')"));
    const QDate hoje = QDate::currentDate();
    for (int i = 0; i < quantidade; ++i) dm.executaPreparado(q, {caixa, hoje});
    if (confirma) t.confirma();
}

// A few movements each way, undone, before the timing: the first benchmark
// would otherwise pay alone for the freshly opened copy's cold cache.
Banco &banco()
{
    static Banco b;
    static const bool aquecido = [] {
        lancaNumaTransacao(b.dm, -1, 1000, false);
        lancaNumaTransacao(b.dm, b.caixa, 1000, false);
        return true;
    }();
    (void)aquecido;
    return b;
}

void lanca(benchmark::State &state, qint64 caixa)
{
    TDm &dm = banco().dm;
    for (auto _ : state) lancaNumaTransacao(dm, caixa, Lancamentos, true);
    state.SetItemsProcessed(state.iterations() * Lancamentos);
}

void BM_LancamentosSemCaixa(benchmark::State &state) { lanca(state, -1); }
BENCHMARK(BM_LancamentosSemCaixa)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_LancamentosNoCaixa(benchmark::State &state) { lanca(state, banco().caixa); }
BENCHMARK(BM_LancamentosNoCaixa)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    velkor::bench::Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    const double base = relator.tempo("BM_LancamentosSemCaixa"), caixa = relator.tempo("BM_LancamentosNoCaixa");
    if (base > 0 && caixa > 0)
        std::printf("Sem caixa %.0f ms, no caixa %.0f ms (%d lancamentos), razao caixa / sem caixa: %.2f "
                    "(meta: ate 1,5)\n",
                    base, caixa, Lancamentos, caixa / base);
    benchmark::Shutdown();
    return 0;
}
