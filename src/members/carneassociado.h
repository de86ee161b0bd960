#pragma once
// The member's payment booklet: his open monthly fees and the seven layouts
// the companies print them in (documents 1, 2, 3, 5, 7, 13 and 14).

#include "core/database/linhas.h"
#include "core/report/layout.h"

#include <memory>

namespace velkor {

class TDm;

// The member's open monthly fees for a booklet: `quantidade` of them, the
// latest when `maisRecentes` (else the earliest), always in due-date order.
// A missing district, city, plan, collector or seller leaves its texts empty.
Linhas CarregaCarne(TDm &dm, qint64 membro, int quantidade, bool maisRecentes);
// The layout of a booklet document over those rows; null for a number that is no booklet.
std::unique_ptr<relatorio::Relatorio> RelatorioCarne(int documento, const Linhas &titulos);

}  // namespace velkor
