#pragma once
// What the service printouts share: bold captions and the promissory note's
// running text.

#include "core/base/money.h"
#include "core/report/layout.h"

#include <QString>

namespace velkor {

relatorio::Controle &Negrito(relatorio::Controle &c);

// "No dia ..., pago por esta única via de nota promissória na praça de ..."
// with the creditor, his CNPJ and the amount in words.
QString TextoNotaPromissoria(const QString &dia, const QString &cidade, const QString &uf, const QString &credor,
                             const QString &cnpj, Money valor);

}  // namespace velkor
