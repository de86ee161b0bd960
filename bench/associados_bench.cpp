// On the shared benchmark database (100,000 members with their dependants
// and a year of fees): a name search of the member list as the list runs
// it (the condition built from the typed text, the rows read into the grid's
// model and sorted) against the same statement run alone through
// QtSql and read row by row; and the same for the first page, the rows the
// list shows before it reads the others. Prints the times and the ratios
// list / bare statement. Goals: ratio up to 1.5 and the first rows on screen
// under 100 ms. VELKOR_BENCH_ASSOCIADOS=<n> runs on a smaller database.

#include "core/base/sessao.h"
#include "core/components/znstg.h"
#include "core/forms/frmpadrao.h"
#include "core/database/pesquisa.h"
#include "members/telas/frmassociado.h"
#include "members/pesquisaassociado.h"

#include "bancoassociados.h"
#include "relator.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>

#include <cstdio>

using namespace velkor;

namespace {
const QString Busca = QStringLiteral("SOUZA 7");  // about one member in a hundred

int consulta(bool primeiraPagina);

// Opened and searched once before the timing, so that no side pays for the
// cold cache.
bench::BancoAssociados &banco()
{
    static const int lidas = consulta(false);
    (void)lidas;
    return bench::bancoAssociados();
}

void BM_ListaDeAssociados(benchmark::State &state)
{
    banco();
    sessao().InfoCfg.Cfg_TrazerTodosAssoc = 0;
    TFrmAssociado lista(nullptr);
    lista.CbFiltro->setCurrentIndex(0);
    int linhas = 0;
    for (auto _ : state) {
        lista.EdConteudo->setText(Busca);
        lista.Pesquisa();
        linhas = lista.linhas();
    }
    state.counters["linhas"] = linhas;
}
BENCHMARK(BM_ListaDeAssociados)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// The search until its first page is in the grid, sorted: what the user sees
// while the other pages are read.
void BM_ListaPrimeiraPagina(benchmark::State &state)
{
    banco();
    sessao().InfoCfg.Cfg_TrazerTodosAssoc = 0;
    TFrmAssociado lista(nullptr);
    lista.CbFiltro->setCurrentIndex(0);
    for (auto _ : state) {
        lista.EdConteudo->setText(Busca);
        lista.Pesquisa();
    }
    state.counters["linhas"] = lista.dbResultado->model()->rowCount();
}
BENCHMARK(BM_ListaPrimeiraPagina)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// The list's statement for the search (all of it, or its first page), run
// through QtSql alone and read row by row.
int consulta(bool primeiraPagina)
{
    TDm &dm = bench::bancoAssociados().dm;
    const FiltroSql f = CondicaoTitular(QStringLiteral("pessoa.pes_nome"), Contenha, Busca);
    QSqlQuery q(dm.FDConexao());
    q.setForwardOnly(true);
    QVariantList valores = f.valores;
    if (primeiraPagina) {
        q.prepare(SqlPaginaLista(SqlListaAssociados + f.condicao, QStringLiteral("pessoa.pes_codigo"), false));
        valores << PaginaListaAssociados;
    } else {
        q.prepare(SqlListaAssociados + f.condicao);
    }
    for (const QVariant &v : valores) q.addBindValue(v);
    if (!q.exec()) return -1;
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList l;
        for (int c = 0; c < 30; ++c) l << q.value(c);
        rows << l;
    }
    q.finish();
    dm.FDConexao().commit();
    return int(rows.size());
}

int consultaSozinha(benchmark::State &state, bool primeiraPagina)
{
    banco();
    const int linhas = consulta(primeiraPagina);
    if (linhas < 0) state.SkipWithError("select");
    return linhas;
}

void BM_MesmaConsultaSozinha(benchmark::State &state)
{
    int linhas = 0;
    for (auto _ : state) linhas = consultaSozinha(state, false);
    state.counters["linhas"] = linhas;
}
BENCHMARK(BM_MesmaConsultaSozinha)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_PrimeiraPaginaSozinha(benchmark::State &state)
{
    int linhas = 0;
    for (auto _ : state) linhas = consultaSozinha(state, true);
    state.counters["linhas"] = linhas;
}
BENCHMARK(BM_PrimeiraPaginaSozinha)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    velkor::bench::Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    const double lista = relator.tempo("BM_ListaDeAssociados"), sozinha = relator.tempo("BM_MesmaConsultaSozinha");
    const double pagina = relator.tempo("BM_ListaPrimeiraPagina"), paginaSozinha = relator.tempo("BM_PrimeiraPagina");
    if (lista > 0 && sozinha > 0)
        std::printf("Lista inteira %.1f ms, consulta sozinha %.1f ms, razao lista / consulta: %.2f (meta: ate 1,5)\n",
                    lista, sozinha, lista / sozinha);
    if (pagina > 0 && paginaSozinha > 0)
        std::printf("Primeiras %d linhas na lista %.1f ms (meta: abaixo de 100 ms), consulta sozinha %.1f ms, "
                    "razao: %.2f (meta: ate 1,5)\n",
                    PaginaListaAssociados, pagina, paginaSozinha, pagina / paginaSozinha);
    benchmark::Shutdown();
    return 0;
}
