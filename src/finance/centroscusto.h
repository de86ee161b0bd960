#pragma once
// Cost centres (centrocusto): a code and a description, kept as a registry
// ("CentroCusto": list "Centro de custo", permission line 1123, lookup kind
// 13). A user with rows in colaboradorcentrocusto sees only those centres.

#include "core/database/registros.h"

namespace velkor {

// The registry's description: real delete, refused while titles' shares,
// suppliers, companies or staff allowed lists use the centre.
DescricaoRegistro DescricaoCentroCusto();
// The condition that keeps a restricted user to his centres; empty for an
// unrestricted one (the codes are whole numbers read from the database).
QString CondicaoCentrosCustoUsuario();

}  // namespace velkor
