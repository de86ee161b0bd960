// On the shared benchmark database (100,000 members: 1.2 million titles,
// about 800,000 settlements with their movements in the daily desks of three
// companies): the global closing of 2025 (VELKOR_BENCH_DIAS sets fewer days)
// read, laid out and written to PDF, against its three statements alone plus
// a bare QPdfWriter loop drawing the same texts line after line. The
// closing's bank account has no movements there: the desks' results by day
// and chart account make the document. Prints both and the ratio report /
// bare. Goal: at most 1.5. VELKOR_BENCH_ASSOCIADOS=<n> runs on a smaller
// database.

#include "bancoassociados.h"
#include "pdfbench.h"

#include "core/report/fontes.h"
#include "core/report/mascara.h"
#include "core/report/saida.h"
#include "reports/fechamentoglobal.h"

#include <benchmark/benchmark.h>

#include <QPainter>
#include <QPdfWriter>

using namespace velkor;

namespace {

const int Dias = qEnvironmentVariableIsSet("VELKOR_BENCH_DIAS") ? qEnvironmentVariableIntValue("VELKOR_BENCH_DIAS") : 365;
const QDate Inicio(2025, 1, 1);

QTemporaryDir &pasta()
{
    static QTemporaryDir d;
    return d;
}

QDate Fim() { return Inicio.addDays(Dias - 1); }

// Opened and the desks' results read once before the timing, so that neither
// side pays for the cold cache.
bench::BancoAssociados &banco()
{
    static const bool lido = [] { return ResultadosCaixasGlobal(bench::bancoAssociados().dm, Inicio, Fim()).tamanho() >= 0; }();
    (void)lido;
    return bench::bancoAssociados();
}

void BM_FechamentoGlobalParaPdf(benchmark::State &state)
{
    TDm &dm = banco().dm;
    int paginas = 0;
    for (auto _ : state) {
        FechamentoGlobal g = LeFechamentoGlobal(dm, Inicio, Fim(), Fim());
        const relatorio::Documento d = g.gera();
        paginas = d.quantidadePaginas();
        relatorio::salvaPdf(d, pasta().filePath(QStringLiteral("global.pdf")));
    }
    bench::ContaPaginas(state, paginas);
}

// The three statements and their rows' texts drawn one line each, a new page when full.
void BM_ConsultasELacoDireto(benchmark::State &state)
{
    TDm &dm = banco().dm;
    for (auto _ : state) {
        const Linhas partes[] = {ResultadosCaixasGlobal(dm, Inicio, Fim()), ContasCorrentesGlobal(dm, Inicio, Fim()),
                                 ContasPagasGlobal(dm, Inicio, Fim())};
        QPdfWriter pdf(pasta().filePath(QStringLiteral("laco.pdf")));
        pdf.setResolution(int(relatorio::kResolucao));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&pdf);
        p.setFont(relatorio::fonteQt(relatorio::Fonte{QStringLiteral("Arial"), 8}));
        auto u = [](double mm) { return relatorio::mmParaUnidade(mm); };
        double y = 10;
        for (const Linhas &l : partes)
            for (int i = 0; i < l.tamanho(); ++i) {
                if (y > 280) {
                    pdf.newPage();
                    y = 10;
                }
                double x = 10;
                for (const QVariant &v : l.valores[i]) {
                    p.drawText(QRectF(u(x), u(y), u(30), u(5)), Qt::AlignLeft | Qt::AlignTop,
                               relatorio::formataValor(v));
                    x += 30;
                    if (x > 180) break;
                }
                y += 5;
            }
    }
}

BENCHMARK(BM_FechamentoGlobalParaPdf)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_ConsultasELacoDireto)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    return bench::RodaComparacao(argc, argv, "BM_FechamentoGlobalParaPdf", "BM_ConsultasELacoDireto",
                                 "fechamento global / consultas e laco direto");
}
