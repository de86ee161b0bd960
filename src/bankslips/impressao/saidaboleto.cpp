/*
 * Sends a title's print records to the preview, the printer or a PDF file. Each output first
 * checks that there are records, then takes them from the title and lays them out, so a second
 * call needs new records.
 */
#include "bankslips/impressao/saidaboleto.h"

#include "bankslips/erroboleto.h"
#include "bankslips/impressao/layoutboleto.h"

#include "core/base/mensagem.h"
#include "core/report/autorpdf.h"
#include "core/report/destino.h"

namespace velkor {

namespace {
const QString kSemBoletos = QStringLiteral("Não há boletos para imprimir.");

// The pages of the title's records; the title keeps none. Empty (after the
// alert) when there are none.
std::optional<relatorio::Documento> paginas(TRLBTitulo &titulo)
{
    if (titulo.Records().empty()) {
        Mensagem(kSemBoletos, MsgAlerta);
        return std::nullopt;
    }
    // From here the records are gone from the title, even if the user closes the preview without
    // printing.
    return DocumentoBoletos(titulo.TakeRecords(), titulo.BoletoLayout);
}
}  // namespace

void PreviewModal(TRLBTitulo &titulo, QWidget *pai)
{
    relatorio::DestinoImpressao destino;
    destino.visualizar = true;
    if (const auto doc = paginas(titulo)) relatorio::EmiteDocumento(*doc, destino, pai);
}

void Print(TRLBTitulo &titulo, QWidget *pai)
{
    relatorio::DestinoImpressao destino;
    destino.escolherImpressora = titulo.PrintDialog;
    if (const auto doc = paginas(titulo)) relatorio::EmiteDocumento(*doc, destino, pai);
}

void GerarPDF(TRLBTitulo &titulo, const QString &NomeArquivo, const QString &NomeAutor)
{
    // Trimming serves the test only; the file is written under the name as given.
    if (NomeArquivo.trimmed().isEmpty()) throw ErroBoleto(QStringLiteral("Nome do arquivo inválido."));
    // Checked before TakeRecords, so a refused call leaves the title's records in place.
    if (titulo.Records().empty()) throw ErroBoleto(kSemBoletos);
    const relatorio::Documento doc = DocumentoBoletos(titulo.TakeRecords(), titulo.BoletoLayout);
    relatorio::salvaPdfComAutor(doc, NomeArquivo, NomeAutor);
}

}  // namespace velkor
