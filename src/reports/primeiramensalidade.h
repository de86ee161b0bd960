#pragma once
// "Contratos por cobrador ( 1º mensalidade )": every member of each
// collector, and the first monthly fees of theirs due in a period.

#include "reports/contratos.h"

namespace velkor {

class TDm;

struct FiltroPrimeiraMensalidade {
    QDate inicial, final;  // due dates of the fees
    SituacaoFiltro situacao = SituacaoFiltro::Todos;
    qint64 cidade = 0, cobrador = 0;
};

// Fields COL_NOME, COL_CODIGO, QTDE (members of the collector) and TOTAL (the
// value of each member's first monthly fee due in the period, 0 when none),
// over the collectors of the user's companies.
Linhas ContratosPrimeiraMensalidade(TDm &dm, const FiltroPrimeiraMensalidade &filtro);

std::unique_ptr<relatorio::Relatorio> RelatorioPrimeiraMensalidade(const Linhas &linhas, const QString &periodo,
                                                                   const QString &cidade, const QString &situacao);

}  // namespace velkor
