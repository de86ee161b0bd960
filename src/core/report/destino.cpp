#include "core/report/destino.h"

#include "core/report/saida.h"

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

void EmiteDocumento(const Documento &doc, const DestinoImpressao &destino, QWidget *pai)
{
    if (desvioAtual()) return desvioAtual()(doc, destino);
    if (!destino.arquivoPdf.isEmpty()) return salvaPdf(doc, destino.arquivoPdf);
    if (!saidaTela()) throw ErroRelatorio(QStringLiteral("Não há visualização nem impressora nesta sessão."));
    saidaTela()(doc, destino, pai);
}

}  // namespace velkor::relatorio
