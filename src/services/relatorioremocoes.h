#pragma once
// "Remoções pendentes": the removals of one collector's members.

#include "core/report/layout.h"
#include "services/remocoes.h"

#include <memory>

namespace velkor {

// Headings "Data", "Hora", "Removido", "Vencimento", "Valor", "Contrato", a
// line per removal, the count and the sum of the values; the collector and
// the chosen movement echoed on the page header.
std::unique_ptr<relatorio::Relatorio> RelatorioRemocoes(const QList<LinhaRemocao> &linhas, const QString &cobrador,
                                                        const QString &tipo);

}  // namespace velkor
