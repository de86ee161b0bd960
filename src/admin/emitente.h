#pragma once
// Cheque issuers (emitente): created by the issuer form when a cheque's bank,
// agency and account match no issuer; never updated or deleted.

#include "core/base/desfecho.h"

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
// database's time, in its own transaction; codigo receives it. A failure
// writes nothing and says "Erro ao cadastrar o emitente, tente novamente.";
// a text the database cannot keep is refused naming it, with no retry offered.
Desfecho InsereEmitente(TDm &dm, const NovoEmitente &emitente, int &codigo);

}  // namespace velkor
