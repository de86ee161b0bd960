/*
 * Gives an empty code for toRemessaNaoReceberAposVencimento and passes other commands to
 * TRLBanco341.
 */
#include "bankslips/banks/banco000.h"

namespace velkor {

QString TRLBanco000::codigoOcorrenciaRemessa(TTipoOcorrencia tipo) const
{
    if (tipo == TTipoOcorrencia::toRemessaNaoReceberAposVencimento) return {};
    return TRLBanco341::codigoOcorrenciaRemessa(tipo);
}

}  // namespace velkor
