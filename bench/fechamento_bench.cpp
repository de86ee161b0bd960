// One month's closing of an agreement with 5,000 members and 12 months of
// receivables (60,000 titles, besides as many of another agreement): loading
// a new closing's titles and computing its totals, against running the same
// statement alone and reading its rows. Prints both and their ratio.

#include "bancobench.h"
#include "relator.h"

#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "partners/fechamentoconvenio.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QSqlQuery>

#include <cstdio>

using namespace velkor;

namespace {
// Members of each of the two agreements, and also the row count both benchmarks demand: every
// member has one title per month, so June yields exactly this many.
constexpr int Membros = 5000;
// Used as the month number of 2024 when the titles are made, so it can't go above 12.
constexpr int Meses = 12;
constexpr qint64 Convenio = 10;
// The bare statement below has June 2024 written out as its two dates; change both together, or
// the two sides read different months.
const QString Referencia = QStringLiteral("06/2024");

struct Banco : bench::BancoBench {
    Banco() : BancoBench(false)
    {
        DefineDm(&dm);
        sessao().InfoUsuario.Usr_Codigo = 1;
        sessao().InfoUsuario.Usr_Nome = QStringLiteral("BENCH");
        Transacao t(dm);
        // The six kinds listed here are the ones the bare statement filters by.
        dm.executa(QStringLiteral("insert into convenio (cvo_codigo, cvo_nome, cvo_recebiveis, cvo_descontoperc) "
                                  "values (10, 'METALURGICA', '1,2,3,4,8,20', 7.5)"));
        dm.executa(QStringLiteral("insert into convenio (cvo_codigo, cvo_nome) values (20, 'OUTRO')"));
        QSqlQuery p = dm.prepara(QStringLiteral(
            "insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_contrato, cvo_codigo, cvo_responsavel) "
            "values (?, 1, ?, ?, ?, 'RESPONSAVEL')"));
        QSqlQuery r = dm.prepara(QStringLiteral(
            "insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_dtvencimento, "
            "rpg_valor) values (?, ?, 1, ?, ?, ?, 89.90)"));
        // Codes 1 to 5000 go to agreement 10 and 5001 to 10000 to agreement 20, whose titles the
        // queries have to pass over.
        for (int m = 1; m <= 2 * Membros; ++m) {
            dm.executaPreparado(p, {m, QStringLiteral("MEMBRO %1").arg(m), 100000 + m, m <= Membros ? 10 : 20});
            // Instalments 5 and 10 get kind 20, the rest kind 1, both accepted by agreement 10.
            // The day stays within 1 to 28, valid in February too: member 30 gives 1 + 30 % 28 =
            // 3.
            for (int i = 1; i <= Meses; ++i)
                dm.executaPreparado(r, {m, i, i % 5 == 0 ? 20 : 1, m, QDate(2024, i, 1 + m % 28)});
        }
        t.confirma();
        // Firebird doesn't refresh an index's selectivity as rows come in; recomputed after the
        // commit, it lets the optimizer plan with the filled table.
        dm.executa(QStringLiteral("set statistics index ix_recpag_dtvencimento"));
    }
};

Banco &banco()
{
    // Built on the first call, which the benchmarks make ahead of their timed loops, so filling
    // the tables isn't measured.
    static Banco b;
    return b;
}

void BM_CarregaFechamentoComTotais(benchmark::State &state)
{
    Banco &b = banco();
    for (auto _ : state) {
        // A new object each time, so no iteration starts with the titles of the one before.
        FechamentoConvenio f;
        if (!CarregaFechamentoConvenio(b.dm, Convenio, Referencia, f).ok() || f.linhas.size() != Membros)
            state.SkipWithError("carga");
        benchmark::DoNotOptimize(f.totais());
    }
    state.SetItemsProcessed(state.iterations() * Membros);
}

// The closing's statement as it stands, its rows read and nothing kept.
void BM_MesmaConsultaSozinha(benchmark::State &state)
{
    Banco &b = banco();
    for (auto _ : state) {
        QSqlQuery q = b.dm.executa(
            QStringLiteral("select p.pes_contrato, p.pes_codigo, p.pes_nome, r.rpg_dtvencimento, r.rpg_valor, "
                           "r.rpg_codigo, r.rpg_parcela, r.rpg_natureza, p.cvo_responsavel "
                           "from recpag r join pessoa p on p.pes_codigo = r.pes_codigo and p.pes_natureza = 1 "
                           "where r.rpg_dtvencimento between ? and ? and coalesce(r.rpg_agrupamento, 0) = 0 "
                           "and p.cvo_codigo = ? and r.pes_codigo > 0 and r.rpg_tipo = 1 "
                           "and r.rpg_natureza in (?, ?, ?, ?, ?, ?) order by p.pes_nome, r.rpg_dtvencimento"),
            {QDate(2024, 6, 1), QDate(2024, 6, 30), Convenio, 1, 2, 3, 4, 8, 20}, true);
        int linhas = 0;
        while (q.next()) {
            // Nine is the number of columns selected above; each value is fetched so that the cost
            // of reading it counts.
            for (int c = 0; c < 9; ++c) benchmark::DoNotOptimize(q.value(c));
            ++linhas;
        }
        if (linhas != Membros) state.SkipWithError("consulta");
    }
    state.SetItemsProcessed(state.iterations() * Membros);
}

BENCHMARK(BM_CarregaFechamentoComTotais)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MesmaConsultaSozinha)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    velkor::bench::Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    const double carga = relator.tempo("BM_CarregaFechamento"), consulta = relator.tempo("BM_MesmaConsulta");
    // Both times must be above zero, as the ratio divides by the second.
    if (carga > 0 && consulta > 0) {
        std::printf("Fechamento (carga + totais): %.1f ms para %d titulos do mes (%d no convenio)\n", carga, Membros,
                    Membros * Meses);
        std::printf("Mesma consulta sozinha:      %.1f ms\n", consulta);
        std::printf("Razao fechamento / consulta: %.2f (meta: ate 1,5 e abaixo de 1 s)\n", carga / consulta);
    }
    // The static database outlives main's locals, so its connection is closed here, while the
    // application object still exists.
    banco().dm.Desconecta();
    DefineDm(nullptr);
    benchmark::Shutdown();
    return 0;
}
