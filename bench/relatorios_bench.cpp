// Contracts by collector or seller in its largest layout (the sales teams,
// with its two breakdowns) over the 100,000-member database, January's
// registrations: from "Gerar" on the screen to a finished PDF, against the
// report's statement alone plus a bare QPdfWriter loop drawing the same texts
// (a line per member, a new page every 40). Prints the times and the ratio.
// Goal: up to 1.5.
//
// Each side runs once untimed before it is timed. The first run in a process
// pays for what the two sides share (the fonts, the statement's metadata, the
// database pages the statement reads: on the 100,000-member file a cold
// statement takes about twice a warm one) and it fell on whichever ran first,
// always the measured side. Both also run under the allocator settings the
// engine makes for its pages, whichever runs first.

#include "core/base/sessao.h"
#include "core/components/data.h"
#include "core/report/destino.h"
#include "core/report/fontes.h"
#include "core/report/mascara.h"
#include "core/report/saida.h"
#include "reports/contratoscobrador.h"
#include "reports/telas/frmrelcontratosporcobrador.h"

#include "bancoassociados.h"
#include "pdfbench.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

using namespace velkor;

namespace {

QTemporaryDir &pasta()
{
    static QTemporaryDir d;
    return d;
}

void preparaSessao()
{
    bench::bancoAssociados();
    relatorio::preparaMemoriaDePaginas();
    sessao().InfoUsuario.Usr_Codigo = 1;
    sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1,2,3");
}

FiltroCobrador filtroJaneiro()
{
    FiltroCobrador f;
    f.inicial = QDate(2025, 1, 1);
    f.final = QDate(2025, 1, 31);
    f.modelo = ModeloCobrador::PorEquipe;
    f.por = PorColaborador::Vendedor;
    return f;
}

void BM_GerarAtePdf(benchmark::State &state)
{
    preparaSessao();
    const QString arquivo = pasta().filePath(QStringLiteral("tela.pdf"));
    relatorio::DefineDesvioImpressao(
        [&](const relatorio::Documento &d, const relatorio::DestinoImpressao &) { relatorio::salvaPdf(d, arquivo); });
    TFrmRelContratosporCobrador tela(nullptr);
    tela.edInicial->setText(QStringLiteral("01/01/2025"));
    tela.edFinal->setText(QStringLiteral("31/01/2025"));
    tela.cbModelo->setCurrentIndex(3);
    tela.btGerarClick();
    for (auto _ : state) tela.btGerarClick();
    relatorio::DefineDesvioImpressao({});
    state.counters["bytes"] = double(QFileInfo(arquivo).size());
}
BENCHMARK(BM_GerarAtePdf)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The statement, then each row's texts drawn at fixed places on the PDF.
void BM_ConsultaELacoPdf(benchmark::State &state)
{
    preparaSessao();
    const QString arquivo = pasta().filePath(QStringLiteral("laco.pdf"));
    const QStringList campos = {QStringLiteral("PES_CONTRATO"), QStringLiteral("PES_NOME"),
                                QStringLiteral("PES_LOGRADOURO"), QStringLiteral("PES_FONE"),
                                QStringLiteral("CID_DESCRICAO"),  QStringLiteral("CID_UF"),
                                QStringLiteral("RPG_VLRADESAO"),  QStringLiteral("PLA_VALOR")};
    const double larguras[] = {20, 70, 70, 30, 40, 14, 26, 22};
    int linhas = 0;
    const auto consultaELaco = [&] {
        const Linhas l = ContratosPorCobrador(bench::bancoAssociados().dm, filtroJaneiro());
        linhas = l.tamanho();
        QPdfWriter pdf(arquivo);
        pdf.setResolution(int(relatorio::kResolucao));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(QPageLayout::Landscape);
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&pdf);
        p.setFont(relatorio::fonteQt({}));
        std::vector<int> colunas;
        for (const QString &c : campos) colunas.push_back(l.campos.indexOf(c));
        for (int i = 0; i < linhas; ++i) {
            if (i > 0 && i % 40 == 0) pdf.newPage();
            double x = 10;
            const double y = 30 + (i % 40) * 4.5;
            for (size_t k = 0; k < colunas.size(); ++k) {
                const QVariant &v = l.valores[i][colunas[k]];
                const QString t = k >= 6 ? relatorio::formataValor(v, QStringLiteral(",0.00")) : v.toString();
                p.drawText(QRectF(relatorio::mmParaUnidade(x), relatorio::mmParaUnidade(y),
                                  relatorio::mmParaUnidade(larguras[k]), relatorio::mmParaUnidade(4)),
                           Qt::AlignLeft, t);
                x += larguras[k];
            }
        }
    };
    consultaELaco();
    for (auto _ : state) consultaELaco();
    state.counters["linhas"] = linhas;
}
BENCHMARK(BM_ConsultaELacoPdf)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    return velkor::bench::RodaComparacoes<QApplication>(
        argc, argv, {{"BM_GerarAtePdf", "BM_ConsultaELacoPdf", "gerar ate o PDF / consulta e laco no QPdfWriter"}});
}
