#pragma once
// The one instalment plan of the services billed to members (funerals,
// loans): a total split into n monthly instalments of total / n rounded to
// two decimals, due from the first due date on the same day of each month
// (clamped to the month's end). What the rounded shares leave over goes to
// the last instalment or to the first, as each service bills it.

#include "core/base/desfecho.h"
#include "core/base/money.h"
#include "core/base/textos.h"  // RotuloParcela, the titles' "01/03"

#include <QDate>
#include <QList>
#include <QString>

namespace velkor {

struct LinhaParcela {
    QDate vencimento;
    Money valor;
};

enum class Absorcao { Ultima, Primeira };

// Refused (with the message) when the first due date is missing or fewer than
// one instalment is asked for; `linhas` is then left empty.
Desfecho PlanoParcelas(Money total, int quantidade, const QDate &primeiroVencimento, Absorcao absorcao,
                       QList<LinhaParcela> &linhas);

Money SomaParcelas(const QList<LinhaParcela> &linhas);

inline const QString SemPrimeiroVencimento = QStringLiteral("A data de primeiro vencimento não pode ser vazia.");
inline const QString SemQuantidadeParcelas = QStringLiteral("Informe a quantidade de parcelas (no mínimo 1).");

}  // namespace velkor
