#pragma once
// "Contratos por cidade": the number of members per city.

#include "reports/contratos.h"

namespace velkor {

class TDm;

// Fields CID_CODIGO, CID_DESCRICAO, CID_UF, TOTAL, by city name.
Linhas ContratosPorCidade(TDm &dm, const FiltroContratos &filtro);
std::unique_ptr<relatorio::Relatorio> RelatorioContratosCidade(const Linhas &linhas, const QString &cidade,
                                                               const QString &situacao);

}  // namespace velkor
