#include "core/report/destino.h"

#include "core/report/saida.h"

#include "core/database/dm.h"

namespace velkor::relatorio {

namespace {
DesvioImpressao &desvioAtual()
{
    static DesvioImpressao d;
    return d;
}
SaidaTela &saidaTela()
{
    static SaidaTela s;
    return s;
}
}  // namespace

void DefineDesvioImpressao(DesvioImpressao desvio) { desvioAtual() = std::move(desvio); }
void DefineSaidaTela(SaidaTela saida) { saidaTela() = std::move(saida); }

bool EmiteDocumento(const Documento &doc, const DestinoImpressao &destino, QWidget *pai)
{
    // The document is read: its snapshot ends before the preview or the
    // printer's dialog waits for the user.
    EncerraLeiturasDeUmMomento();
    if (desvioAtual()) {
        desvioAtual()(doc, destino);
        return true;
    }
    if (!destino.arquivoPdf.isEmpty()) {
        salvaPdf(doc, destino.arquivoPdf);
        return true;
    }
    if (!saidaTela()) throw ErroRelatorio(QStringLiteral("Não há visualização nem impressora nesta sessão."));
    return saidaTela()(doc, destino, pai);
}

}  // namespace velkor::relatorio
