#pragma once
// The removal voucher (document 4): the removal a member's title carries, on
// the receipt printer, with the removed person's signature line.

#include "core/database/linhas.h"
#include "core/report/layout.h"

#include <memory>

namespace velkor {

class TDm;

// The removal of that code; no rows when the code names no removal (slips'
// remittances share the column).
Linhas CarregaRemocao(TDm &dm, qint64 remocao);
// The voucher over those rows; null for none.
std::unique_ptr<relatorio::Relatorio> RelatorioRemocao(const Linhas &remocao);

}  // namespace velkor
