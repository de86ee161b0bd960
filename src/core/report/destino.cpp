#include "core/report/destino.h"

#include "core/report/saida.h"
#include "core/report/visualizacao.h"

namespace velkor::relatorio {

namespace {
DesvioImpressao &desvioAtual()
{
    static DesvioImpressao d;
    return d;
}
}  // namespace

void DefineDesvioImpressao(DesvioImpressao desvio) { desvioAtual() = std::move(desvio); }

void EmiteDocumento(const Documento &doc, const DestinoImpressao &destino, QWidget *pai)
{
    if (desvioAtual()) return desvioAtual()(doc, destino);
    if (!destino.arquivoPdf.isEmpty()) return salvaPdf(doc, destino.arquivoPdf);
    if (destino.visualizar) {
        DlgVisualizacao dlg(doc, pai);
        dlg.defineImpressora(destino.impressora, destino.copias);
        dlg.exec();
        return;
    }
    imprimeNaImpressora(doc, destino.impressora, destino.copias);
}

}  // namespace velkor::relatorio
