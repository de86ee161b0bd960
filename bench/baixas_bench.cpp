// 10,000 settlements applied in one transaction on the embedded engine,
// triggers included (each settlement recalculates its title): open monthly
// fees of active members on a copy of the shared benchmark database (1.2
// million titles, 800,000 settlements), settled into a desk opened for them.
// VELKOR_BENCH_ASSOCIADOS=<n> runs on a smaller database.

#include "copiaassociados.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QSqlQuery>

using namespace velkor;

namespace {
constexpr int Titulos = 10000;

struct Banco : bench::CopiaAssociados {
    QList<bench::ParcelaAberta> parcelas;
    qint64 primeiraBaixa = 0;
    qint64 caixa = 0;

    Banco() : CopiaAssociados(true)
    {
        parcelas = bench::parcelasEmAberto(dm, Titulos);
        primeiraBaixa = proximo("gen_baixa");
        caixa = proximo("gen_caixa");
        Transacao t(dm);
        dm.executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura) "
                                  "values (?, 31, ?, '08:00')"),
                   {caixa, QDate(2026, 3, 2)});
        t.confirma();
    }
};

void BM_DezMilBaixasNumaTransacao(benchmark::State &state)
{
    static Banco banco;
    TDm &dm = banco.dm;
    for (auto _ : state) {
        Transacao t(dm);
        QSqlQuery q(dm.FDConexao());
        q.prepare(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, "
                                 "bxa_dtbaixa) values (?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < Titulos; ++i) {
            const bench::ParcelaAberta &p = banco.parcelas[i];
            q.addBindValue(banco.primeiraBaixa + i / 3);  // one settlement code covers three titles, as a receipt does
            q.addBindValue(p.titulo);
            q.addBindValue(p.parcela);
            q.addBindValue(banco.caixa);
            q.addBindValue(p.valor);
            q.addBindValue(QDate(2026, 3, 2));
            if (!q.exec()) {
                state.SkipWithError("insert baixa");
                break;
            }
        }
        // A skipped run may not pause its timing: it ends here, its rows undone.
        if (state.error_occurred()) break;
        t.confirma();

        state.PauseTiming();
        Transacao desfaz(dm);
        dm.executa(QStringLiteral("delete from baixa where bxa_codigo >= ?"), {banco.primeiraBaixa});
        desfaz.confirma();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Titulos);
}
BENCHMARK(BM_DezMilBaixasNumaTransacao)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
