#include "bankslips/impressao/saidaboleto.h"

#include "bankslips/erroboleto.h"
#include "bankslips/impressao/layoutboleto.h"

#include "core/base/mensagem.h"
#include "core/report/autorpdf.h"
#include "core/report/saida.h"
#include "core/report/visualizacao.h"

#include <QPrintDialog>
#include <QPrinter>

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
    return DocumentoBoletos(titulo.TakeRecords(), titulo.BoletoLayout);
}
}  // namespace

void PreviewModal(TRLBTitulo &titulo, QWidget *pai)
{
    if (const auto doc = paginas(titulo)) relatorio::VisualizaRelatorio(*doc, pai);
}

void Print(TRLBTitulo &titulo, QWidget *pai)
{
    const auto doc = paginas(titulo);
    if (!doc) return;
    if (!titulo.PrintDialog) {
        relatorio::imprimeNaImpressora(*doc, {});
        return;
    }
    QPrinter impressora(QPrinter::HighResolution);
    QPrintDialog dialogo(&impressora, pai);
    dialogo.setMinMax(1, doc->quantidadePaginas());
    if (dialogo.exec() == QDialog::Accepted) relatorio::imprime(*doc, impressora);
}

void GerarPDF(TRLBTitulo &titulo, const QString &NomeArquivo, const QString &NomeAutor)
{
    if (NomeArquivo.trimmed().isEmpty()) throw ErroBoleto(QStringLiteral("Nome do arquivo inválido."));
    if (titulo.Records().empty()) throw ErroBoleto(kSemBoletos);
    const relatorio::Documento doc = DocumentoBoletos(titulo.TakeRecords(), titulo.BoletoLayout);
    relatorio::salvaPdfComAutor(doc, NomeArquivo, NomeAutor);
}

}  // namespace velkor
