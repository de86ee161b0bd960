#include "core/report/saida.h"

#include "core/report/desenho.h"
#include "core/report/fontes.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velkor::relatorio {

const std::vector<FiltroExportacao> &filtrosExportacao()
{
    // The spreadsheet is written as .xlsx: the old binary workbook is no longer produced.
    static const std::vector<FiltroExportacao> f = {
        {Formato::Pdf, QStringLiteral("Documento PDF"), QStringLiteral("pdf")},
        {Formato::Planilha, QStringLiteral("Planilha Excel"), QStringLiteral("xlsx")},
        {Formato::Html, QStringLiteral("Página da Web"), QStringLiteral("html")},
        {Formato::Rtf, QStringLiteral("Formato RichText"), QStringLiteral("rtf")},
    };
    return f;
}

QString filtrosDialogo()
{
    QStringList l;
    for (const auto &f : filtrosExportacao()) l << QStringLiteral("%1 (*.%2)").arg(f.nome, f.extensao);
    return l.join(QStringLiteral(";;"));
}

std::optional<Formato> formatoDoFiltro(const QString &filtro)
{
    for (const auto &f : filtrosExportacao())
        if (filtro.startsWith(f.nome)) return f.formato;
    return std::nullopt;
}

std::optional<Formato> formatoDoArquivo(const QString &arquivo)
{
    QString ext = QFileInfo(arquivo).suffix().toLower();
    if (ext == u"htm") ext = QStringLiteral("html");
    for (const auto &f : filtrosExportacao())
        if (f.extensao == ext) return f.formato;
    return std::nullopt;
}

void salva(const Documento &doc, const QString &arquivo, Formato formato, const QString &autor)
{
    switch (formato) {
    case Formato::Pdf:
        return salvaPdf(doc, arquivo, autor);
    case Formato::Planilha:
        return salvaPlanilha(doc, arquivo);
    case Formato::Html:
        return salvaHtml(doc, arquivo);
    case Formato::Rtf:
        return salvaRtf(doc, arquivo);
    }
}

// The PDF and print engines compress every page through fresh buffers of a few
// hundred kilobytes. With the C library's adaptive thresholds those buffers
// came from new mappings or from a heap top trimmed back after each page: every
// page paid for zeroed pages from the system (a profile of a 1,000-page booklet
// showed more time in page faults than in drawing). Fixed thresholds keep them
// in the heap; once, for the whole program.
void preparaMemoriaDePaginas()
{
#if defined(__GLIBC__)
    static std::once_flag feito;
    std::call_once(feito, [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 128 << 20);
    });
#endif
}

namespace {
void exigeNome(const QString &arquivo)
{
    if (arquivo.trimmed().isEmpty()) throw ErroRelatorio(QStringLiteral("Nome do arquivo inválido."));
}

[[noreturn]] void falhaGravar(const QString &arquivo)
{
    throw ErroRelatorio(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(arquivo)));
}

void gravaTexto(const QString &arquivo, const QByteArray &conteudo)
{
    exigeNome(arquivo);
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit()) falhaGravar(arquivo);
}
}  // namespace

QPageLayout layoutDaPagina(const Pagina &p)
{
    const bool deitada = p.tamanho.width() > p.tamanho.height();
    const QSizeF retrato = deitada ? p.tamanho.transposed() : p.tamanho;
    return QPageLayout(QPageSize(retrato, QPageSize::Millimeter), deitada ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void salvaPdf(const Documento &doc, const QString &arquivo, const QString &autor)
{
    exigeNome(arquivo);
    preparaMemoriaDePaginas();
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) falhaGravar(arquivo);
    {
        QPdfWriter pdf(&f);
        pdf.setResolution(int(kResolucao));
        pdf.setTitle(doc.titulo);
        pdf.setCreator(autor.isEmpty() ? QStringLiteral("Velkor") : autor);
        if (!doc.paginas.empty()) pdf.setPageLayout(layoutDaPagina(doc.paginas.front()));
        QPainter p;
        if (!p.begin(&pdf)) falhaGravar(arquivo);
        for (size_t i = 0; i < doc.paginas.size(); ++i) {
            if (i > 0) {
                if (doc.paginas[i].tamanho != doc.paginas[i - 1].tamanho) pdf.setPageLayout(layoutDaPagina(doc.paginas[i]));
                pdf.newPage();
            }
            desenhaPagina(p, doc.paginas[i], kResolucao);
        }
        p.end();
    }
    if (!f.commit()) falhaGravar(arquivo);
}

void salvaHtml(const Documento &doc, const QString &arquivo) { gravaTexto(arquivo, html(doc)); }
void salvaRtf(const Documento &doc, const QString &arquivo) { gravaTexto(arquivo, rtf(doc)); }

}  // namespace velkor::relatorio
