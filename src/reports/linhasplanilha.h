#pragma once
// The rows of a report as the "Excel" button writes them: the columns by
// their headings, the values as read.

#include "core/database/linhas.h"
#include "core/network/exportacao.h"

#include <utility>
#include <vector>

namespace velkor {

// Heading and field of each column, in order.
using ColunaPlanilha = std::pair<QString, QString>;
TabelaExportacao TabelaDasLinhas(const Linhas &linhas, const std::vector<ColunaPlanilha> &colunas);

}  // namespace velkor
