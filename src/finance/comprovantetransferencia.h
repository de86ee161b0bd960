#pragma once
// The receipt of a money transfer, printed from the debit row of the
// account statement: origin, destination, value, the partner's history,
// the user, and the place-and-date line.

#include "core/base/desfecho.h"
#include "finance/extratoconta.h"

#include <memory>

namespace velkor {
class TDm;
namespace relatorio {
struct Relatorio;
}
}  // namespace velkor

namespace velkor::financeiro {

struct ComprovanteTransferencia {
    QString localData;
    QString origem, destino, valor, referente, usuario;
};

// "14 DE DEZEMBRO DE 2026": the month in capitals without accents.
QString DataPorExtenso(const QDate &d);

// Refused with the reason when the row is missing, not a transfer, or not
// its debit side.
Desfecho MontaComprovante(TDm &dm, const LinhaExtrato *linha, const QString &contaOrigem, ComprovanteTransferencia *c);
std::unique_ptr<relatorio::Relatorio> RelatorioComprovante(const ComprovanteTransferencia &c);

inline const QString SelecioneTransferencia = QStringLiteral("Selecione uma transferência para imprimir o comprovante.");
inline const QString NaoETransferencia = QStringLiteral("Esse registro não é uma transferência.");
inline const QString NaoEOrigem = QStringLiteral("Esse lançamento não é a origem da transferência.");

}  // namespace velkor::financeiro
