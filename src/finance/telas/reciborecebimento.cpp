#include "finance/telas/reciborecebimento.h"

#include "core/shell/acoesmenu.h"
#include "finance/reciborecebimento.h"

namespace velkor::financeiro {

bool ImprimeReciboBaixa(QWidget *dono, qint64 baixa)
{
    return ExecutaAcao(QStringLiteral("TFrmImpAssociado"), dono, PedidoReciboBaixa(baixa));
}

}  // namespace velkor::financeiro
