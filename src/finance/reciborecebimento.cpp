/*
 * Packs a settlement's receipt into printing arguments, and tells from company and user settings
 * whether to offer it.
 */
#include "finance/reciborecebimento.h"

#include "core/base/sessao.h"

namespace velkor::financeiro {

QVariantList PedidoReciboBaixa(qint64 baixa) { return QVariantList{baixa, 8, 0, QString()}; }

bool OfereceReciboAposRecebimento()
{
    return sessao().InfoCfg.Cfg_ImpReciboRec == 1 && sessao().InfoUsuario.Usr_ImpAposRecebimento == 1;
}

}  // namespace velkor::financeiro
