// 1,000 pages of the members' booklet (the bank-slip layout, three titles a
// page, each with its EAN-13) laid out by the report engine and written to
// PDF, against a bare QPdfWriter loop drawing the same boxes, texts, lines and
// bars of the layout's controls straight from the rows. Prints both and the
// ratio booklet / bare loop (goal: up to 1.5).

#include "core/report/fontes.h"
#include "core/report/mascara.h"
#include "core/report/saida.h"
#include "members/impressoassociado.h"
#include "members/parcelas.h"

#include "pdfbench.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>


using namespace velkor;
using namespace velkor::relatorio;

namespace {
// The two constants must agree with the layout: titulos() makes 1000 * 3 = 3000 rows, and
// BM_CarneParaPdf reports an error unless the engine spreads them over exactly kPaginas pages.
constexpr int kPaginas = 1000;
constexpr int kPorPagina = 3;

// The rows the booklet query returns, for 3,000 titles.
Linhas titulos()
{
    Linhas l;
    // Values are matched to these names by position, so the 21 names and the 21 values appended
    // below must keep the same order. A field added to one list needs its place in the other.
    l.campos = {QStringLiteral("PES_CODIGO"),     QStringLiteral("PLA_CODIGO"),     QStringLiteral("PES_NOME"),
                QStringLiteral("RPG_DTVENCIMENTO"), QStringLiteral("PLA_TAXA"),     QStringLiteral("RPG_BARRAS"),
                QStringLiteral("RPG_DTEMISSAO"),  QStringLiteral("RPG_PARCELA"),    QStringLiteral("PES_BAIRRO"),
                QStringLiteral("PES_CONTRATODT"), QStringLiteral("RPG_NN"),         QStringLiteral("PARCELAANO"),
                QStringLiteral("COBRADOR"),       QStringLiteral("VENDEDOR"),       QStringLiteral("PES_CONTRATO"),
                QStringLiteral("CID_DESCUF"),     QStringLiteral("PLA_DESCRICAO"),  QStringLiteral("RPG_VALOR"),
                QStringLiteral("RPG_MESEXTENSO"), QStringLiteral("PES_LOGNUMERO"),  QStringLiteral("CONTAGEM")};
    const int n = kPaginas * kPorPagina;
    for (int i = 1; i <= n; ++i) {
        // Due dates cycle through 2027 in step with the parcel number i % 12 + 1: i = 1 gives 10
        // February and parcel 2, i = 11 gives December and parcel 12, i = 12 gives January and
        // parcel 1.
        const QDate venc = QDate(2027, 1, 10).addMonths(i % 12);
        l.valores << QVariantList{i, 1, QStringLiteral("ASSOCIADO NÚMERO %1").arg(i), venc, 5.5,
                                  *CodigoBarrasTitulo(1000 + i, i % 12 + 1), QDate(2026, 12, 14), i % 12 + 1,
                                  QStringLiteral("87000-000 CENTRO MARINGA - PR"), QStringLiteral("%1/2027").arg(i),
                                  QStringLiteral("%1/%2").arg(1000 + i).arg(i % 12 + 1), QStringLiteral("%1/2027").arg(i % 12 + 1),
                                  QStringLiteral("20 - COBRADOR"), QStringLiteral("30 - VENDEDOR"), i,
                                  QStringLiteral("MARINGA - PR"), QStringLiteral("FAMILIA"), 89.90,
                                  QStringLiteral("JANEIRO"), QStringLiteral("RUA DAS FLORES, %1").arg(i),
                                  QStringLiteral("%1/%2").arg(i).arg(n)};
    }
    return l;
}

const Linhas &linhas()
{
    // Built on the first call and kept until the process ends, so both benchmarks draw the same
    // rows and the returned reference stays valid.
    static const Linhas l = titulos();
    return l;
}

QTemporaryDir &pasta()
{
    // The folder and the PDFs in it are removed when the process ends; until then each iteration
    // writes over the file of the one before.
    static QTemporaryDir d;
    return d;
}

// The layout's controls drawn straight onto the PDF writer, row by row.
void lacoDireto(const Relatorio &r, const QString &arquivo)
{
    QPdfWriter pdf(arquivo);
    // With the writer at kResolucao, the results of mmParaUnidade serve directly as painter
    // coordinates, with no scaling.
    pdf.setResolution(int(kResolucao));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // Zero margins put the origin at the paper's edge; the layout's own margins are added through
    // x0 and y0, so a writer margin would shift everything twice.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&pdf);
    auto u = [](double mm) { return mmParaUnidade(mm); };
    auto ur = [&](const QRectF &c) { return QRectF(u(c.left()), u(c.top()), u(c.width()), u(c.height())); };
    const Linhas &l = linhas();
    Registro reg(l.campos);
    const double altura = r.detalhe.altura;
    std::vector<QFont> fontes;  // one per control, made once
    // Fonts are stored in control order, one even for boxes and lines, because the drawing loop
    // advances its index on every control whatever its type.
    for (const Controle &c : r.detalhe.controles) fontes.push_back(fonteQt(c.fonte));
    int linha = 0;
    for (int pg = 0; pg < kPaginas; ++pg) {
        // The writer starts with its first page open, so asking for one at pg = 0 would leave a
        // blank sheet in front.
        if (pg > 0) pdf.newPage();
        for (int k = 0; k < kPorPagina; ++k, ++linha) {
            reg.defineValores(l.valores[linha]);
            // Control boxes are relative to the detail band, so title k is the same band moved
            // down: k = 2 starts at the top margin plus two band heights.
            const double x0 = r.papel.margemEsquerda, y0 = r.papel.margemTopo + k * altura;
            size_t indice = 0;
            for (const Controle &c : r.detalhe.controles) {
                const QFont &fonte = fontes[indice++];
                const QRectF caixa = c.caixa.translated(x0, y0);
                switch (c.tipo) {
                case TipoControle::Retangulo:
                    p.setPen(QPen(c.borda, u(c.espessura)));
                    p.setBrush(Qt::NoBrush);
                    p.drawRect(ur(caixa));
                    break;
                case TipoControle::Linha: {
                    QPen caneta(c.cor, u(c.espessura));
                    caneta.setStyle(c.estilo);
                    p.setPen(caneta);
                    // The line runs along the diagonal of its box, so a box without height gives a
                    // horizontal line and one without width a vertical line.
                    p.drawLine(ur(caixa).topLeft(), ur(caixa).bottomRight());
                    break;
                }
                case TipoControle::CodigoBarras:
                    // The bars are computed in millimetres inside the moved box and converted one
                    // by one, as the other shapes are.
                    for (const QRectF &b : desenhaBarras(c.simbologia, reg.texto(c.campo), caixa)) p.fillRect(ur(b), Qt::black);
                    break;
                case TipoControle::Rotulo:
                case TipoControle::Campo: {
                    // A label prints its fixed text; a field prefers its calculation, which
                    // receives the whole record, and otherwise formats its column's value with the
                    // control's mask.
                    const QString texto = c.tipo == TipoControle::Rotulo ? c.texto
                                          : c.calculo                   ? c.calculo(reg)
                                                                        : formataValor(reg.valor(c.campo), c.mascara);
                    // Leaves only the switch: the loop goes on with the next control.
                    if (texto.isEmpty()) break;
                    p.setFont(fonte);
                    p.setPen(c.cor);
                    p.drawText(ur(caixa), int(c.alinhamento) | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, texto);
                    break;
                }
                default:
                    break;
                }
            }
        }
    }
}

void BM_CarneParaPdf(benchmark::State &state)
{
    for (auto _ : state) {
        // Building the report, laying it out and writing the file all happen inside the timed
        // loop.
        const Documento d = RelatorioCarne(impresso::CarneBoleto, linhas())->gera();
        if (d.quantidadePaginas() != kPaginas) state.SkipWithError("quantidade de páginas errada");
        salvaPdf(d, pasta().filePath(QStringLiteral("carne.pdf")));
    }
    velkor::bench::ContaPaginas(state, kPaginas);
}

void BM_LacoDiretoQPdfWriter(benchmark::State &state)
{
    // Made once, before the timing: the loop reads only the paper margins and the detail band from
    // it, and gera() is not called on this side.
    const auto r = RelatorioCarne(impresso::CarneBoleto, linhas());
    for (auto _ : state) lacoDireto(*r, pasta().filePath(QStringLiteral("laco.pdf")));
    velkor::bench::ContaPaginas(state, kPaginas);
}

// Wall-clock time is what gets compared, so time spent waiting for the disk counts on both sides.
BENCHMARK(BM_CarneParaPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_LacoDiretoQPdfWriter)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    // The benchmarks are named here as text, so renaming either function means changing its string
    // too.
    return velkor::bench::RodaComparacao(argc, argv, "BM_CarneParaPdf", "BM_LacoDiretoQPdfWriter", "carne / laco direto");
}
