/*
 * Sends a bank's files to its own CNAB 400 methods once the layout has been checked.
 */
#include "bankslips/banks/modulocnab400.h"

#include "bankslips/banks/cnab400banco.h"
#include "bankslips/remessa.h"

namespace velkor {

bool TRLBancoCnab400::GerarRemessa(TRLBRemessa &cobranca, QStringList &remessa) const
{
    if (cobranca.LayoutArquivo != TLayoutArquivo::laCNAB400) return false;
    return GerarRemessaCNAB400(cobranca, remessa);
}

bool TRLBancoCnab400::LerRetorno(TRLBRemessa &cobranca, const QStringList &retorno) const
{
    // The titles are already emptied here, so true means accepted with nothing read.
    if (LayoutDoRetorno(cobranca, retorno, true) == TLayoutArquivo::laCNAB240) return true;
    return LerRetornoCNAB400(cobranca, retorno);
}

}  // namespace velkor
