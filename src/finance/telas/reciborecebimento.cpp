/*
 * Hands the settlement to ImprimeRecibo and turns a std::exception into a log entry and false, so
 * the calling screen only tests the result.
 */
#include "finance/telas/reciborecebimento.h"

#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "members/reciboassociado.h"

namespace velkor::financeiro {

bool ImprimeReciboBaixa(QWidget *dono, qint64 baixa)
{
    try {
        return ImprimeRecibo(Dm(), baixa, dono);
    } catch (const std::exception &erro) {
        RegistraFalha(erro, QString(), QStringLiteral("TFrmRecMensalidade"));
        return false;
    }
}

}  // namespace velkor::financeiro
