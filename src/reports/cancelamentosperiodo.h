#pragma once
// "Cancelamentos por período": the members cancelled in a period per
// collector, with how many monthly fees each had paid, then per city and per
// seller.

#include "core/database/linhas.h"
#include "core/report/layout.h"

#include <QDate>

#include <memory>

namespace velkor {

class TDm;

struct FiltroCancelamentosPeriodo {
    QDate inicial, final;
    QString empresas;  // checked codes; none: the user's companies
};

// The bucket of a member who paid `pagas` monthly fees: "PG0" ... "PG12", "PGMAIOR12".
QString CampoPagas(int pagas);
// The fields of the buckets, in order.
QStringList CamposPagas();

// Fields COBRADOR, QTDE (members of the collector cancelled in the period),
// then PG0 ... PG12 and PGMAIOR12: of those whose status is active, how many
// had fully paid that many monthly fees. By collector name.
Linhas CancelamentosPorCobrador(TDm &dm, const FiltroCancelamentosPeriodo &filtro);
// Fields CIDADE and TOTAL, by city name.
Linhas CancelamentosPorCidade(TDm &dm, const FiltroCancelamentosPeriodo &filtro);
// Fields VENDEDOR and TOTAL, by seller name; the companies are the seller's.
Linhas CancelamentosPorVendedor(TDm &dm, const FiltroCancelamentosPeriodo &filtro);

// Landscape: the period and companies echoed, the collectors with the sums
// of every column, then the city list and the seller list.
std::unique_ptr<relatorio::Relatorio> RelatorioCancelamentosPeriodo(const Linhas &cobradores, const Linhas &cidades,
                                                                    const Linhas &vendedores, const QString &periodo,
                                                                    const QString &empresas);

}  // namespace velkor
