/*
 * Converts the model into the exporter's table and passes it on with the title and screen name
 * unchanged.
 */
#include "members/telas/planilhaassociados.h"

#include "core/forms/frmrelatoriopadrao.h"
#include "core/network/exportacao.h"

namespace velkor {

void ExportaPlanilhaAssociados(const QAbstractItemModel &tabela, const QString &titulo, const QString &tela)
{
    ExportaPlanilha(TabelaDoModelo(tabela), titulo, tela);
}

}  // namespace velkor
