// On the shared benchmark database (100,000 members, 12 monthly fees each:
// 1.2 million titles): the collection list of collector 1's members who owe
// something in 2025 (about 4,900 of its 10,000: half of them owe, the
// cancelled and excluded are left out) and "Atrasos por período" for all
// members, each to PDF: the report's own read, layout and file
// against its statement run alone through QtSql plus a bare QPdfWriter loop
// drawing the same texts, one line a row. Prints the ratios (goal: up to
// 1.5). VELKOR_BENCH_ASSOCIADOS=<n> runs on a smaller database.

#include "core/base/sessao.h"
#include "core/database/colunas.h"
#include "core/database/linhas.h"
#include "core/report/fontes.h"
#include "core/report/saida.h"
#include "reports/atrasos.h"
#include "reports/cobranca.h"

#include "bancoassociados.h"
#include "lacotextos.h"
#include "pdfbench.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

using namespace velkor;
using namespace velkor::relatorio;

namespace {

bench::BancoAssociados &banco()
{
    sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1,2,3");
    return bench::bancoAssociados();
}

QTemporaryDir &pasta()
{
    static QTemporaryDir d;
    return d;
}

FiltroCobranca filtroCobranca()
{
    FiltroCobranca f;
    f.final = QDate(2025, 12, 31);
    f.cobrador = 1;
    f.cidade = 1;
    return f;
}

FiltroAtrasos filtroAtrasos()
{
    FiltroAtrasos f;
    f.base = QDate(2026, 12, 31);
    return f;
}

void BM_CobrancaParaPdf(benchmark::State &state)
{
    // One read before timing: the database's pages are as warm for it as for its baseline after it.
    ListaCobranca(banco().dm, filtroCobranca());
    int n = 0;
    for (auto _ : state) {
        const Linhas l = ListaCobranca(banco().dm, filtroCobranca());
        const auto r = RelatorioCobranca(2, l, {QStringLiteral("MATRIZ"), QStringLiteral("COBRADOR 1"),
                                                QStringLiteral("MARINGA"), QDate(2025, 12, 31)},
                                         false, nullptr);
        salvaPdf(r->gera(), pasta().filePath(QStringLiteral("cobranca.pdf")));
        n = l.tamanho();
    }
    state.counters["linhas"] = n;
}
BENCHMARK(BM_CobrancaParaPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_CobrancaConsultaELaco(benchmark::State &state)
{
    banco();
    for (auto _ : state)
        bench::LacoPdfDireto(bench::ConsultaSozinha(banco().dm, ConsultaCobranca(filtroCobranca())), pasta().filePath(QStringLiteral("c.pdf")),
                   QPageSize(QSizeF(297, 210), QPageSize::Millimeter), 34, 12);
}
BENCHMARK(BM_CobrancaConsultaELaco)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_AtrasosParaPdf(benchmark::State &state)
{
    AtrasosPorPeriodo(banco().dm, filtroAtrasos());
    int n = 0;
    for (auto _ : state) {
        const Linhas l = AtrasosPorPeriodo(banco().dm, filtroAtrasos());
        const auto r = RelatorioAtrasos(ModeloAtrasos::Sintetico, l, {});
        salvaPdf(r->gera(), pasta().filePath(QStringLiteral("atrasos.pdf")));
        n = l.tamanho();
    }
    state.counters["linhas"] = n;
}
BENCHMARK(BM_AtrasosParaPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_AtrasosConsultaELaco(benchmark::State &state)
{
    banco();
    for (auto _ : state)
        bench::LacoPdfDireto(bench::ConsultaSozinha(banco().dm, ConsultaAtrasos(filtroAtrasos())), pasta().filePath(QStringLiteral("a.pdf")),
                   QPageSize(QPageSize::A4), 50, 7);
}
BENCHMARK(BM_AtrasosConsultaELaco)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    return velkor::bench::RodaComparacoes(argc, argv,
                                          {{"BM_CobrancaParaPdf", "BM_CobrancaConsultaELaco", "cobranca / consulta e laco"},
                                           {"BM_AtrasosParaPdf", "BM_AtrasosConsultaELaco", "atrasos / consulta e laco"}});
}
