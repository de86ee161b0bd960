#pragma once
// "Contratos por plano": contracts per plan, in total or per collector with
// the ranking of the plans by contracts.

#include "reports/contratos.h"

namespace velkor {

class TDm;

enum class ModeloContratosPlano { Sintetico, PorCobrador };

// Fields PLA_CODIGO, PLA_DESCRICAO, PLA_VALOR, TOTAL and PLA_TOTAL (contracts
// x value); per collector COL_NOME and COL_CODIGO come first, ordered by
// collector and plan.
Linhas ContratosPorPlano(TDm &dm, const FiltroContratos &filtro, ModeloContratosPlano modelo);
// The plans by number of contracts, most first; MULTIPLICACAO = contracts x value.
Linhas RankingPlanos(TDm &dm, const FiltroContratos &filtro);

struct EcoContratosPlano {
    QString periodo, situacao, cobrador;
};
std::unique_ptr<relatorio::Relatorio> RelatorioContratosPlano(const Linhas &linhas, const Linhas &ranking,
                                                              ModeloContratosPlano modelo, const EcoContratosPlano &eco);

}  // namespace velkor
