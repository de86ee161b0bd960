// The collection dashboard's global page for 2025 on the shared benchmark
// database (a year of fees, settlements in daily desks, goals): all its
// loaders together on one connection against their statements alone (the
// two taking turns), each run with its rows read; the loaders on several connections at once, and
// the screen's "Gerar" until the page is drawn (read off the window that
// way), and each statement alone. Prints the times and the ratios. Goal: up
// to 1.3, and under 2 s.

#include "core/base/sessao.h"
#include "core/database/colunas.h"
#include "reports/conexaopropria.h"
#include "reports/dashboardcobranca.h"
#include "reports/telas/frmdashboardcobranca.h"

#include "bancoassociados.h"
#include "pdfbench.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace velkor;

namespace {

FiltroDashboard ano2025()
{
    FiltroDashboard f;
    f.ano = 2025;
    f.ranking = 5;
    return f;
}

void Le(TDm &dm, const ComandoSql &c)
{
    QSqlQuery q = dm.executa(c.sql, c.valores, true);
    const int colunas = q.record().count();
    while (q.next())
        for (int i = 0; i < colunas; ++i) benchmark::DoNotOptimize(q.value(i));
}

void Carregadores(TDm &dm) { benchmark::DoNotOptimize(CarregaDashboardGlobal(dm, ano2025()).recebidoAno); }
void Consultas(TDm &dm)
{
    for (const ComandoSql &c : ComandosDashboardGlobal(ano2025())) Le(dm, c);
}

// The loaders and their statements alone take turns in both benchmarks, the
// other side untimed: a change in the machine's load between the two
// benchmarks weighs on both alike. One read before timing warms the pages.
template <void (*Medido)(TDm &), void (*Outro)(TDm &)>
void EmRevezamento(benchmark::State &state)
{
    TDm &dm = bench::bancoAssociados().dm;
    Medido(dm);
    for (auto _ : state) {
        state.PauseTiming();
        Outro(dm);
        state.ResumeTiming();
        Medido(dm);
    }
}

void BM_CarregadoresDoGlobal(benchmark::State &state) { EmRevezamento<Carregadores, Consultas>(state); }
BENCHMARK(BM_CarregadoresDoGlobal)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_ConsultasDoGlobal(benchmark::State &state) { EmRevezamento<Consultas, Carregadores>(state); }
BENCHMARK(BM_ConsultasDoGlobal)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The same on several connections at once, as the screen reads it.
void BM_CarregadoresParalelos(benchmark::State &state)
{
    const AcessoBanco acesso = AcessoBanco::De(bench::bancoAssociados().dm);
    for (auto _ : state) {
        const DadosDashboard d = CarregaDashboardGlobalParalelo(acesso, ano2025());
        benchmark::DoNotOptimize(d.recebidoAno);
    }
}
BENCHMARK(BM_CarregadoresParalelos)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Each statement alone, in the page's order: where the time goes.
void BM_ConsultaDoGlobal(benchmark::State &state)
{
    TDm &dm = bench::bancoAssociados().dm;
    const ComandoSql c = ComandosDashboardGlobal(ano2025()).at(state.range(0));
    for (auto _ : state) Le(dm, c);
}
BENCHMARK(BM_ConsultaDoGlobal)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_TelaGlobalAteDesenhar(benchmark::State &state)
{
    bench::bancoAssociados();
    sessao().InfoUsuario.Usr_Codigo = 1;
    sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1,2,3");
    TFrmDashBoardCobranca tela(nullptr);
    tela.cbAnoEmpresa->setCurrentText(QStringLiteral("2025"));
    for (auto _ : state) {
        tela.btGerarEmpresaClick();
        while (tela.carregando()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}
BENCHMARK(BM_TelaGlobalAteDesenhar)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    return bench::RodaComparacoes<QApplication>(
        argc, argv,
        {{"BM_CarregadoresDoGlobal", "BM_ConsultasDoGlobal", "carregadores do dashboard / consultas", "1,3"},
         {"BM_CarregadoresParalelos", "BM_ConsultasDoGlobal", "carregadores em paralelo / consultas", "1,3"},
         {"BM_TelaGlobalAteDesenhar", "BM_ConsultasDoGlobal", "tela do dashboard ate desenhar / consultas", "1,3"}});
}
