// 1,000 pages of booklet slips (three per A4 page, each with its EAN-13 and its
// Interleaved 2 of 5 barcode) laid out by the report engine and written to PDF,
// against a bare QPdfWriter loop drawing the same texts, boxes and bars.
// Prints pages per second of both and the ratio engine / bare loop.

#include "core/report/codigobarras.h"
#include "core/report/fontes.h"
#include "core/report/layout.h"
#include "core/report/saida.h"

#include "pdfbench.h"

#include <benchmark/benchmark.h>

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>


using namespace velkor::relatorio;

namespace {
// The run makes kPaginas * kPorPagina = 3,000 slips, and both sides must draw all of them for the
// ratio to compare equal work.
constexpr int kPaginas = 1000;
constexpr int kPorPagina = 3;
// In millimetres. Three slips take 285 of the 287 that A4's 297 leaves after the 5 mm top and
// bottom margins. A taller slip would push the third onto the next page and fail the page count in
// BM_MotorParaPdf.
constexpr double kAlturaBoleto = 95;

// Position and width in millimetres from the slip's own corner. `campo` must be one of kColunas,
// since lacoDireto indexes the row with whatever indexOf returns. An empty `rotulo` drops the
// caption but keeps the box.
struct Campo {
    double x, y, l;
    const char *rotulo;
    const char *campo;
};
// The slip: captions above their boxes, as the booklet layouts draw them.
const Campo kCampos[] = {
    {2, 2, 30, "Parcela", "PARCELA"},         {2, 12, 30, "Vencimento", "VENCIMENTO"},
    {2, 22, 30, "Valor", "VALOR"},            {2, 32, 30, "Nosso Número", "NOSSONUMERO"},
    {2, 42, 30, "Pagador", "NOME"},           {40, 2, 80, "Local de Pagamento", "LOCAL"},
    {125, 2, 40, "Vencimento", "VENCIMENTO"}, {40, 12, 80, "Beneficiário", "CEDENTE"},
    {125, 12, 40, "Agência / Código", "AGENCIA"}, {40, 22, 40, "Data do Documento", "EMISSAO"},
    {85, 22, 35, "Número do Documento", "DOCUMENTO"}, {125, 22, 40, "( = ) Valor do Documento", "VALOR"},
    {40, 32, 125, "Instruções", "INSTRUCOES"}, {40, 52, 125, "Pagador", "NOME"},
    {40, 58, 125, "", "ENDERECO"},            {40, 64, 125, "", "CIDADE"},
};
// Same order as the values linha() returns. lacoDireto also reads EAN and I25 by position, 13 and
// 14, so a column added before them shifts those indexes.
const QStringList kColunas = {QStringLiteral("PARCELA"), QStringLiteral("VENCIMENTO"), QStringLiteral("VALOR"),
                              QStringLiteral("NOSSONUMERO"), QStringLiteral("NOME"), QStringLiteral("LOCAL"),
                              QStringLiteral("CEDENTE"), QStringLiteral("AGENCIA"), QStringLiteral("EMISSAO"),
                              QStringLiteral("DOCUMENTO"), QStringLiteral("INSTRUCOES"), QStringLiteral("ENDERECO"),
                              QStringLiteral("CIDADE"), QStringLiteral("EAN"), QStringLiteral("I25")};

QVariantList linha(int i)
{
    // 40 fixed digits plus four from i make 44; Interleaved 2 of 5 encodes digits in pairs, so the
    // count has to stay even. The modulo holds the tail at four digits.
    QString i25 = QStringLiteral("3419179001010435100479102015000829107002%1").arg(i % 10000, 4, 10, QChar(u'0'));
    // Twelve digits, an EAN-13 without its check digit: i = 42 gives 987000000042.
    QString ean = QStringLiteral("98700%1").arg(i, 7, 10, QChar(u'0'));
    // The amount is the only double in the row; lacoDireto tells it from the texts by that type.
    return {QStringLiteral("%1/ %2").arg(i).arg(kPaginas * kPorPagina), QStringLiteral("10/01/2027"), 89.90,
            QStringLiteral("%1-7").arg(i, 8, 10, QChar(u'0')), QStringLiteral("ASSOCIADO NÚMERO %1").arg(i),
            QStringLiteral("PAGÁVEL SOMENTE NAS UNIDADES OU COM COBRADORES"), QStringLiteral("PLANO DE ASSISTÊNCIA FAMILIAR"),
            QStringLiteral("1234/56789-0"), QStringLiteral("14/12/2026"), QStringLiteral("%1").arg(i),
            QStringLiteral("Não receber após 60 dias do vencimento"), QStringLiteral("RUA DAS FLORES, %1").arg(i),
            QStringLiteral("14800-000    CENTRO    ARARAQUARA    SP"), ean, i25};
}

Relatorio montaCarne()
{
    Relatorio r;
    r.nome = QStringLiteral("Carnê");
    r.papel = Papel::A4();
    r.papel.margemEsquerda = 8;
    r.papel.margemTopo = r.papel.margemDireita = r.papel.margemInferior = 5;
    Banda &b = r.detalhe;
    b.altura = kAlturaBoleto;
    const Fonte pequena{QStringLiteral("Arial"), 6};
    const Fonte normal{QStringLiteral("Arial"), 8, true};
    for (const Campo &c : kCampos) {
        b.retangulo(c.x, c.y, c.l, 10, Qt::black);
        if (*c.rotulo) b.rotulo(c.x + 0.5, c.y + 0.3, c.l - 1, 3, QString::fromUtf8(c.rotulo)).fonte = pequena;
        b.campo(c.x + 0.5, c.y + 4, c.l - 1, 5, QString::fromLatin1(c.campo), QStringLiteral(",0.00")).fonte = normal;
    }
    b.linha(36, 0, 36, 90).estilo = Qt::DotLine;
    b.codigoBarras(2, 72, 32, 14, Simbologia::Ean13, QStringLiteral("EAN"));
    b.codigoBarras(40, 72, 103, 13, Simbologia::Intercalado2de5, QStringLiteral("I25"));
    b.linha(0, 93, 195, 93).estilo = Qt::DashLine;
    // The rows are made once, before the timed loop, and kept in memory; lacoDireto makes each row
    // as it draws it.
    auto dados = std::make_shared<DadosMemoria>(kColunas);
    for (int i = 1; i <= kPaginas * kPorPagina; ++i) dados->adiciona(linha(i));
    r.dados = dados;
    return r;
}

// The same primitives straight onto the PDF writer, positions computed in the loop.
void lacoDireto(const QString &arquivo)
{
    QPdfWriter pdf(arquivo);
    pdf.setResolution(int(kResolucao));
    // With no writer margins the painter's origin is the sheet's corner, so x0 and y0 below add
    // the 8 and 5 mm that montaCarne sets as margins.
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    // Declared after the writer so that it is destroyed first, ending the painting while the
    // writer still exists.
    QPainter p(&pdf);
    const QFont pequena = fonteQt(Fonte{QStringLiteral("Arial"), 6});
    const QFont normal = fonteQt(Fonte{QStringLiteral("Arial"), 8, true});
    auto u = [](double mm) { return mmParaUnidade(mm); };
    auto ur = [&](const QRectF &r) { return QRectF(u(r.left()), u(r.top()), u(r.width()), u(r.height())); };
    int n = 0;
    for (int pg = 0; pg < kPaginas; ++pg) {
        // The writer already has its first page open, and a call for page 0 would leave a blank
        // sheet in front.
        if (pg > 0) pdf.newPage();
        for (int k = 0; k < kPorPagina; ++k) {
            const QVariantList v = linha(++n);
            // The third slip (k = 2) starts at 5 + 190 = 195 mm and ends at 290, inside the 292 mm
            // limit.
            const double x0 = 8, y0 = 5 + k * kAlturaBoleto;
            for (const Campo &c : kCampos) {
                // Set again for each box because the previous slip leaves the dashed pen of its
                // cut line in the painter.
                p.setPen(QPen(Qt::black, u(0.2)));
                p.setBrush(Qt::NoBrush);
                p.drawRect(ur(QRectF(x0 + c.x, y0 + c.y, c.l, 10)));
                if (*c.rotulo) {
                    p.setFont(pequena);
                    p.drawText(ur(QRectF(x0 + c.x + 0.5, y0 + c.y + 0.3, c.l - 1, 3)), Qt::AlignLeft | Qt::AlignTop,
                               QString::fromUtf8(c.rotulo));
                }
                p.setFont(normal);
                const QVariant valor = v[kColunas.indexOf(QString::fromLatin1(c.campo))];
                // Fixed text in place of number formatting; it has to follow the amount in linha()
                // if that changes.
                const QString texto = valor.typeId() == QMetaType::Double ? QStringLiteral("89,90") : valor.toString();
                p.drawText(ur(QRectF(x0 + c.x + 0.5, y0 + c.y + 4, c.l - 1, 5)), Qt::AlignLeft | Qt::AlignTop, texto);
            }
            QPen pontilhado(Qt::black, u(0.2));
            pontilhado.setStyle(Qt::DotLine);
            p.setPen(pontilhado);
            p.drawLine(QPointF(u(x0 + 36), u(y0)), QPointF(u(x0 + 36), u(y0 + 90)));
            // The bars come from the report library's own function as rectangles in millimetres,
            // hence the conversion of each one before filling.
            for (const QRectF &b : desenhaBarras(Simbologia::Ean13, v[13].toString(), QRectF(x0 + 2, y0 + 72, 32, 14)))
                p.fillRect(ur(b), Qt::black);
            for (const QRectF &b : desenhaBarras(Simbologia::Intercalado2de5, v[14].toString(), QRectF(x0 + 40, y0 + 72, 103, 13)))
                p.fillRect(ur(b), Qt::black);
            pontilhado.setStyle(Qt::DashLine);
            p.setPen(pontilhado);
            p.drawLine(QPointF(u(x0), u(y0 + 93)), QPointF(u(x0 + 195), u(y0 + 93)));
        }
    }
}

// Created on first use and removed with its contents when the process ends. Each iteration
// overwrites its benchmark's file.
QTemporaryDir &pasta()
{
    static QTemporaryDir d;
    return d;
}

// The layout is described once, outside the timing; each iteration pays for generating the
// document and writing the PDF.
void BM_MotorParaPdf(benchmark::State &state)
{
    Relatorio r = montaCarne();
    for (auto _ : state) {
        const Documento d = r.gera();
        // 3,000 slips at three a page must give 1,000 pages, otherwise the two sides drew
        // different amounts. SkipWithError does not leave the loop body, so the PDF of that
        // iteration is still written.
        if (d.quantidadePaginas() != kPaginas) state.SkipWithError("quantidade de páginas errada");
        salvaPdf(d, pasta().filePath(QStringLiteral("motor.pdf")));
    }
    // Called after the loop, when the iteration count is final: three iterations count as 3,000
    // pages.
    velkor::bench::ContaPaginas(state, kPaginas);
}

void BM_LacoDiretoQPdfWriter(benchmark::State &state)
{
    for (auto _ : state) lacoDireto(pasta().filePath(QStringLiteral("laco.pdf")));
    velkor::bench::ContaPaginas(state, kPaginas);
}

// The library appends the iteration and real-time settings to the reported name. main finds the
// runs by prefix, so a renamed function must be renamed there too.
BENCHMARK(BM_MotorParaPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_LacoDiretoQPdfWriter)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    // Measured run first, baseline second: 3,000 ms against 2,000 ms prints 1.50, beside the
    // default goal of 1,5.
    return velkor::bench::RodaComparacao(argc, argv, "BM_MotorParaPdf", "BM_LacoDiretoQPdfWriter", "motor / laco direto");
}
