/*
 * Turns one funeral into a printout on screen, all within the constructor: check the kind, load
 * the data, build the contract or the notes, preview them. An unknown kind, no data, no report or
 * zero pages ends it before the preview opens.
 */
#include "services/telas/frmimpfuneral.h"

#include "core/database/dm.h"
#include "core/report/destino.h"
#include "services/impressofuneral.h"

#include <QWidget>

namespace velkor {

TFrmImpFuneral::TFrmImpFuneral(QWidget *owner, int tipo, qint64 funeraria, qint64 funeral)
    : QObject(owner)
{
    if (tipo != Contrato && tipo != Promissoria) return;
    auto dados = CarregaImpressoFuneral(Dm(), funeral, funeraria);
    if (!dados) return;
    const auto relatorio = tipo == Contrato ? ContratoFuneral(*dados) : PromissoriasFuneral(*dados);
    if (!relatorio) return;
    const relatorio::Documento doc = relatorio->gera();
    if (doc.quantidadePaginas() == 0) return;
    relatorio::DestinoImpressao destino;
    destino.visualizar = true;
    relatorio::EmiteDocumento(doc, destino, owner);
}

}  // namespace velkor
