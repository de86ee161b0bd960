#include "services/contratoemprestimo.h"

namespace velkor {

Desfecho GeraContratoEmprestimo(TDm &, qint64, const QString &, QString *)
{
    return Desfecho::erro(QStringLiteral("Contrato de empréstimo indisponível."));
}

}  // namespace velkor
