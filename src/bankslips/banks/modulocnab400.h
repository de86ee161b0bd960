#pragma once
// The module of a bank that writes and reads CNAB 400 files only.

#include "bankslips/modulobanco.h"

namespace velkor {

// A bank whose files are CNAB 400 alone: a remittance of any other layout
// is not written (false, nothing written), and a return 240 characters wide
// is taken as CNAB 240 and gives no titles.
class TRLBancoCnab400 : public TRLBancoModulo {
public:
    bool GerarRemessa(TRLBRemessa &cobranca, QStringList &remessa) const override;
    bool LerRetorno(TRLBRemessa &cobranca, const QStringList &retorno) const override;

    // Replaces the lines with the header, the titles' details and the
    // trailer; on ErroBoleto the lines are left as they were.
    virtual bool GerarRemessaCNAB400(TRLBRemessa &cobranca, QStringList &remessa) const = 0;
    // Throws ErroBoleto for a file that is no collection return of this
    // bank; a detail line that does not read is reported to the container.
    virtual bool LerRetornoCNAB400(TRLBRemessa &cobranca, const QStringList &retorno) const = 0;
};

}  // namespace velkor
