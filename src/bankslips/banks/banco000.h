#pragma once
// The template module, bank code 000: the rules of 341 without a bank name
// or logo, no "não receber após o vencimento" command, and a return that
// carries no amount paid.

#include "bankslips/banks/banco341.h"

namespace velkor {

class TRLBanco000 : public TRLBanco341 {
public:
    QString GetNomeBanco() const override { return {}; }
    int GetImagem() const override { return 0; }

protected:
    QString codigoBanco() const override { return QStringLiteral("000"); }
    QString codigoOcorrenciaRemessa(TTipoOcorrencia tipo) const override;
    bool leValorRecebido() const override { return false; }
};

}  // namespace velkor
