#pragma once
// The deaths printouts, built without widgets: the deaths of a period and
// the memorial card ("lembrancinha") handed out at the funeral.

#include "core/report/layout.h"
#include "services/falecimentos.h"

#include <memory>

namespace velkor {

// Headings "Tipo", "Dt.Óbito", "Contrato", "Nome", a line per death and
// "Total de pessoas : " with the count (mask "0000"); the period echoed on the
// page header, which also takes the common header.
std::unique_ptr<relatorio::Relatorio> RelatorioObitos(const QList<LinhaObito> &linhas, const QString &periodo);

// Seven identical cards of the person.
std::unique_ptr<relatorio::Relatorio> RelatorioLembrancinha(const QString &nome, const QString &nascimento,
                                                            const QString &falecimento);

}  // namespace velkor
