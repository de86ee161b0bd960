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

// The statement alone, every row read as texts.
QList<QStringList> consultaSozinha(const ComandoSql &c)
{
    QSqlQuery q(dm().FDConexao());
    q.setForwardOnly(true);
    q.prepare(c.sql);
    for (const QVariant &v : c.valores) q.addBindValue(v);
    QList<QStringList> linhas;
    if (q.exec()) {
        const int colunas = q.record().count();
        while (q.next()) {
            QStringList l;
            for (int k = 0; k < colunas; ++k) l << q.value(k).toString();
            linhas << l;
        }
    }
    q.finish();
    dm().FDConexao().commit();
    return linhas;
}

// The texts straight onto the PDF writer, one line a row.
void lacoDireto(const QList<QStringList> &linhas, const QString &arquivo, const QPageSize &papel, int porPagina)
{
    QPdfWriter pdf(arquivo);
    pdf.setResolution(int(kResolucao));
    pdf.setPageSize(papel);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&pdf);
    p.setFont(fonteQt(Fonte{}));
    const int colunas = linhas.isEmpty() ? 1 : int(linhas.front().size());
    const double largura = mmParaUnidade(papel.size(QPageSize::Millimeter).width() - 20) / colunas;
    for (int i = 0; i < linhas.size(); ++i) {
        if (i > 0 && i % porPagina == 0) pdf.newPage();
        const double y = mmParaUnidade(40 + (i % porPagina) * 4.5);
        for (int k = 0; k < colunas && k < linhas[i].size(); ++k)
            p.drawText(QRectF(mmParaUnidade(10) + k * largura, y, largura, mmParaUnidade(4.5)), Qt::AlignLeft,
                       linhas[i][k]);
    }
}

// The synthetic statement once before the runs, so that neither side meets a
// cold cache; the analytic runs are long enough not to mind.
void Aquece(ModeloAnalise modelo, const FiltroAnalise &f)
{
    if (modelo == ModeloAnalise::Sintetico) consultaSozinha(ConsultaAnaliseGeral(dm(), modelo, f));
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
        lacoDireto(consultaSozinha(ConsultaAnaliseGeral(dm(), modelo, f)), pasta().filePath(QStringLiteral("laco.pdf")),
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
