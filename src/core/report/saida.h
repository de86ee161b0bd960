#pragma once
// Outputs of a laid-out document: the four export formats the preview offers,
// saved without preview. The printers are in the shell (core/shell/impressora.h).

#include "core/base/erros.h"
#include "core/report/modelo.h"

#include <QPageLayout>
#include <QString>

#include <optional>
#include <stdexcept>
#include <vector>


namespace velkor::relatorio {

enum class Formato { Pdf, Planilha, Html, Rtf };

struct FiltroExportacao {
    Formato formato;
    QString nome;      // display name in the save dialog
    QString extensao;  // without the dot
};

// "Documento PDF", "Planilha Excel" (.xlsx), "Página da Web", "Formato RichText".
const std::vector<FiltroExportacao> &filtrosExportacao();
// "Documento PDF (*.pdf);;..." for a file dialog.
QString filtrosDialogo();
// The format of a dialog filter line or of a file name's extension.
std::optional<Formato> formatoDoFiltro(const QString &filtro);
std::optional<Formato> formatoDoArquivo(const QString &arquivo);

// A failure to write or print, with the message the user sees.
class ErroRelatorio : public ErroComMensagem {
public:
    using ErroComMensagem::ErroComMensagem;
};

// Writes the whole file or nothing (an earlier file of that name stays as it was).
void salva(const Documento &doc, const QString &arquivo, Formato formato, const QString &autor = {});
void salvaPdf(const Documento &doc, const QString &arquivo, const QString &autor = {});
void salvaPlanilha(const Documento &doc, const QString &arquivo);
void salvaHtml(const Documento &doc, const QString &arquivo);
void salvaRtf(const Documento &doc, const QString &arquivo);
QByteArray html(const Documento &doc);
QByteArray rtf(const Documento &doc);

// For the outputs that draw pages themselves (the printers): the page's size
// and orientation without margins, and the allocator set for page buffers.
QPageLayout layoutDaPagina(const Pagina &p);
void preparaMemoriaDePaginas();

}  // namespace velkor::relatorio
