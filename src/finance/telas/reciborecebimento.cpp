#include "finance/telas/reciborecebimento.h"

#include "core/shell/acoesmenu.h"

#include <QVariantList>

namespace velkor::financeiro {

bool ImprimeReciboBaixa(QWidget *dono, qint64 baixa)
{
    // The members' printout of receipt layout 8 for this settlement, with no
    // dependant and no extra text.
    return ExecutaAcao(QStringLiteral("TFrmImpAssociado"), dono, QVariantList{baixa, 8, 0, QString()});
}

}  // namespace velkor::financeiro
