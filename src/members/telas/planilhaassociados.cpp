#include "members/telas/planilhaassociados.h"

#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/network/exportacao.h"

#include <stdexcept>

namespace velkor {

void ExportaPlanilhaAssociados(const QAbstractItemModel &tabela, const QString &titulo, const QString &tela)
{
    try {
        ExportaExcelCds(tabela, titulo);
    } catch (const std::exception &e) {
        GravaLogErro(QString::fromUtf8(e.what()), {}, tela);
        Mensagem(QString::fromUtf8(e.what()), MsgErro);
    }
}

}  // namespace velkor
