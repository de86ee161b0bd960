/*
 * Sends a laid-out document to a printer, page by page. The by-name function only sets up the
 * QPrinter and hands it to the other, which settles the page range and does the drawing.
 */
#include "core/shell/impressora.h"

#include "core/report/desenho.h"
#include "core/report/saida.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace velkor::relatorio {

void imprime(const Documento &doc, QPrinter &impressora)
{
    if (doc.paginas.empty()) return;
    preparaMemoriaDePaginas();
    int de = impressora.fromPage(), ate = impressora.toPage();
    // No range chosen reads as 0 and 0, which becomes the whole document; with 5 pages, a range of
    // 2 to 9 prints 2 to 5.
    if (de <= 0) de = 1;
    if (ate <= 0 || ate > doc.quantidadePaginas()) ate = doc.quantidadePaginas();
    impressora.setFullPage(true);
    impressora.setPageLayout(layoutDaPagina(doc.paginas[de - 1]));
    impressora.setDocName(doc.titulo);
    QPainter p;
    if (!p.begin(&impressora)) throw ErroRelatorio(QStringLiteral("Não foi possível iniciar a impressão."));
    for (int i = de; i <= ate; ++i) {
        const Pagina &pg = doc.paginas[i - 1];
        if (i > de) {
            // A new layout counts from the next page on, so it is set before newPage().
            if (pg.tamanho != doc.paginas[i - 2].tamanho) impressora.setPageLayout(layoutDaPagina(pg));
            impressora.newPage();
        }
        desenhaPagina(p, pg, impressora.resolution());
    }
    p.end();
}

void imprimeNaImpressora(const Documento &doc, const QString &nomeImpressora, int copias)
{
    if (copias <= 0 || doc.paginas.empty()) return;
    QPrinter impressora(QPrinter::HighResolution);
    // A printer that is not installed falls back to the default one.
    const QPrinterInfo info = QPrinterInfo::printerInfo(nomeImpressora);
    if (!nomeImpressora.isEmpty() && !info.isNull()) impressora.setPrinterName(nomeImpressora);
    impressora.setCopyCount(copias);
    imprime(doc, impressora);
}

}  // namespace velkor::relatorio
