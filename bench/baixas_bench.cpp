// 10,000 settlements applied in one transaction on the embedded engine,
// triggers included (each settlement recalculates its title).

#include "bancobench.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QSqlQuery>

using namespace velkor;

namespace {
constexpr int Titulos = 10000;

struct Banco : bench::BancoBench {
    Banco()
    {
        Transacao t(dm);
        dm.executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (1, 1, 'A')"));
        QSqlQuery q(dm.FDConexao());
        q.prepare(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, pes_codigo, rpg_tipo, rpg_natureza, "
                                 "rpg_valor, rpg_vlrpendente, rpg_dtvencimento) values (?, 1, 1, 1, 1, 89.90, 89.90, ?)"));
        for (int i = 1; i <= Titulos; ++i) {
            q.addBindValue(i);
            q.addBindValue(QDate(2026, 1, 10));
            q.exec();
        }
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
                                 "bxa_dtbaixa) values (?, ?, 1, 1, 89.90, ?)"));
        for (int i = 1; i <= Titulos; ++i) {
            q.addBindValue(1 + i / 3);  // one settlement code covers three titles, as a receipt does
            q.addBindValue(i);
            q.addBindValue(QDate(2026, 1, 12));
            if (!q.exec()) state.SkipWithError("insert baixa");
        }
        t.confirma();

        state.PauseTiming();
        Transacao desfaz(dm);
        dm.executa(QStringLiteral("delete from baixa"));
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
