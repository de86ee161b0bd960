/*
 * Counts contracts per city in SQL and lays the rows out through RelatorioContagem, with the
 * filter texts supplied by the caller.
 */
#include "reports/contratoscidade.h"

#include "core/database/dm.h"

namespace velkor {

// The inner join leaves out members without a matching city, and a city with no matching member
// gets no row. A null pes_excluido counts as not excluded. The state is part of the grouping, so
// cities of one name in two states stay apart.
Linhas ContratosPorCidade(TDm &dm, const FiltroContratos &f)
{
    const FiltroSql c = CondicaoContratos(f, QStringLiteral("pessoa"));
    return LeLinhas(dm,
                    QStringLiteral("select cidade.cid_codigo, cidade.cid_descricao, cidade.cid_uf, count(*) as total "
                                   "from pessoa inner join cidade on cidade.cid_codigo = pessoa.cid_codigo "
                                   "where pessoa.pes_codigo > 0 and pessoa.pes_natureza = 1 "
                                   "and coalesce(pessoa.pes_excluido,0) = 0") +
                        c.condicao + QStringLiteral(" group by 1,2,3 order by cidade.cid_descricao"),
                    c.valores);
}

std::unique_ptr<relatorio::Relatorio> RelatorioContratosCidade(const Linhas &linhas, const QString &cidade,
                                                               const QString &situacao)
{
    // The total sums TOTAL; counting rows would give the number of cities.
    return RelatorioContagem(QStringLiteral("Contratos por cidade"), linhas,
                             {{QStringLiteral("Cidade :"), cidade}, {QStringLiteral("Situação :"), situacao}},
                             {{"Cidade", "CID_DESCRICAO", 0}, {"Contratos", "TOTAL", 30, "", Qt::AlignRight}},
                             {{QStringLiteral("Total de Contratos : "), QStringLiteral("TOTAL"), QStringLiteral("0000")}});
}

}  // namespace velkor
