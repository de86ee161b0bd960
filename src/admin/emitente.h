#pragma once
// Cheque issuers (emitente): created by the issuer form when a cheque's bank,
// agency and account match no issuer; never updated or deleted.

#include <QString>

namespace velkor {

class TDm;

struct NovoEmitente {
    QString banco;
    QString agencia;
    QString conta;
    QString nome;
    QString cpfCnpj;
    QString rgIe;
};

// A new issuer with a code from gen_emitente, stamped with the user and the
// database's time, in its own transaction. Returns its code; 0 after a
// failure ("Erro ao cadastrar o emitente, tente novamente.", nothing written).
int InsereEmitente(TDm &dm, const NovoEmitente &emitente);

}  // namespace velkor
