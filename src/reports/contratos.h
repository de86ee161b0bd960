#pragma once
// What the contract reports share: the member filters of a registration
// period, city, collector, status and companies, and the plain layout of a
// count per line with its totals.

#include "core/database/linhas.h"
#include "core/database/pesquisa.h"
#include "core/report/layout.h"
#include "reports/filtrosrelatorio.h"

#include <QDate>

#include <memory>

namespace velkor {

struct FiltroContratos {
    QDate inicial, final;  // registration date; invalid: open
    SituacaoFiltro situacao = SituacaoFiltro::Todos;
    QString empresas;      // checked codes; none: the user's companies
    qint64 cidade = 0, cobrador = 0;
};

// The conditions on the member table `alias` (bound values).
FiltroSql CondicaoContratos(const FiltroContratos &f, const QString &alias);

// A one-level listing: `ecos` under the common header, `colunas` over the
// rows, and a summary line per total.
struct TotalRelatorio {
    QString legenda, campo, mascara;  // no field: the count of rows
};
std::unique_ptr<relatorio::Relatorio> RelatorioContagem(const QString &nome, const Linhas &linhas,
                                                        const std::vector<EcoFiltro> &ecos,
                                                        const std::vector<ColunaRelatorio> &colunas,
                                                        const std::vector<TotalRelatorio> &totais,
                                                        const relatorio::Papel &papel = relatorio::Papel::A4());

}  // namespace velkor
