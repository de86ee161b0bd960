// "Análise de resultados geral" over a year of the shared benchmark database
// (about 1.2 million titles and their settlements), each to PDF: the
// synthetic model of every title, the synthetic model of the settlements and
// the analytic model (a line per title). The report's own read, levels,
// layout and file against its statement run alone through QtSql plus a bare
// QPdfWriter loop drawing the same texts, one line a row. Prints the ratios
// (goal: up to 1.5). VELKOR_BENCH_ASSOCIADOS sets a smaller database; the
// analytic model of the whole database is a document of some 25,000 pages
// (--benchmark_filter=Sintetico leaves it out).

#include "core/base/sessao.h"
#include "core/database/colunas.h"
#include "core/database/linhas.h"
#include "core/report/fontes.h"
#include "core/report/saida.h"
#include "reports/analiseresultado.h"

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

TDm &dm()
{
    static const bool pronto = [] {
        sessao().InfoUsuario.Usr_Codigo = 1;
        sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1,2,3");
        return true;
    }();
    (void)pronto;
    return bench::bancoAssociados().dm;
}

QTemporaryDir &pasta()
{
    static QTemporaryDir d;
    return d;
}

// The year 2025: the titles due in it, or the settlements made in it.
FiltroAnalise ano(TipoAnalise tipo)
{
    FiltroAnalise f;
    f.inicial = QDate(2025, 1, 1);
    f.final = QDate(2025, 12, 31);
    f.tipo = tipo;
    f.movimento = tipo == TipoAnalise::Baixados ? MovimentoAnalise::Baixa : MovimentoAnalise::Vencimento;
    return f;
}

// The synthetic statement once before the runs, so that neither side meets a
// cold cache; the analytic runs are long enough not to mind.
void Aquece(ModeloAnalise modelo, const FiltroAnalise &f)
{
    if (modelo == ModeloAnalise::Sintetico) bench::ConsultaSozinha(dm(), ConsultaAnaliseGeral(dm(), modelo, f));
}

void ParaPdf(benchmark::State &state, ModeloAnalise modelo, TipoAnalise tipo)
{
    const FiltroAnalise f = ano(tipo);
    Aquece(modelo, f);
    int linhas = 0, paginas = 0;
    for (auto _ : state) {
        const Linhas l = AnaliseGeral(dm(), modelo, f);
        const auto r = RelatorioAnaliseGeral(l, modelo, tipo, false, {});
        const Documento d = r->gera();
        salvaPdf(d, pasta().filePath(QStringLiteral("analise.pdf")));
        linhas = l.tamanho();
        paginas = d.quantidadePaginas();
    }
    state.counters["linhas"] = linhas;
    state.counters["paginas"] = paginas;
}

void ConsultaELaco(benchmark::State &state, ModeloAnalise modelo, TipoAnalise tipo)
{
    const FiltroAnalise f = ano(tipo);
    Aquece(modelo, f);
    const QPageSize papel = modelo == ModeloAnalise::Analitico ? QPageSize(QSizeF(297, 210), QPageSize::Millimeter)
                                                               : QPageSize(QPageSize::A4);
    for (auto _ : state)
        bench::LacoPdfDireto(bench::ConsultaSozinha(dm(), ConsultaAnaliseGeral(dm(), modelo, f)), pasta().filePath(QStringLiteral("laco.pdf")),
                   papel, modelo == ModeloAnalise::Analitico ? 34 : 50);
}

void BM_SinteticoParaPdf(benchmark::State &s) { ParaPdf(s, ModeloAnalise::Sintetico, TipoAnalise::Todos); }
void BM_SinteticoConsultaELaco(benchmark::State &s) { ConsultaELaco(s, ModeloAnalise::Sintetico, TipoAnalise::Todos); }
void BM_SinteticoBaixasParaPdf(benchmark::State &s) { ParaPdf(s, ModeloAnalise::Sintetico, TipoAnalise::Baixados); }
void BM_SinteticoBaixasConsultaELaco(benchmark::State &s)
{
    ConsultaELaco(s, ModeloAnalise::Sintetico, TipoAnalise::Baixados);
}
void BM_AnaliticoParaPdf(benchmark::State &s) { ParaPdf(s, ModeloAnalise::Analitico, TipoAnalise::Todos); }
void BM_AnaliticoConsultaELaco(benchmark::State &s) { ConsultaELaco(s, ModeloAnalise::Analitico, TipoAnalise::Todos); }

// The synthetic model's document is a page: more runs against the noise of the statement.
BENCHMARK(BM_SinteticoParaPdf)->Unit(benchmark::kMillisecond)->Iterations(6)->UseRealTime();
BENCHMARK(BM_SinteticoConsultaELaco)->Unit(benchmark::kMillisecond)->Iterations(6)->UseRealTime();
BENCHMARK(BM_SinteticoBaixasParaPdf)->Unit(benchmark::kMillisecond)->Iterations(6)->UseRealTime();
BENCHMARK(BM_SinteticoBaixasConsultaELaco)->Unit(benchmark::kMillisecond)->Iterations(6)->UseRealTime();
BENCHMARK(BM_AnaliticoParaPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_AnaliticoConsultaELaco)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    return velkor::bench::RodaComparacoes(
        argc, argv,
        {{"BM_SinteticoParaPdf", "BM_SinteticoConsultaELaco", "sintetico / consulta e laco"},
         {"BM_SinteticoBaixasParaPdf", "BM_SinteticoBaixasConsultaELaco", "sintetico das baixas / consulta e laco"},
         {"BM_AnaliticoParaPdf", "BM_AnaliticoConsultaELaco", "analitico / consulta e laco"}});
}
