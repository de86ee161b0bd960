/*
 * Counts the members registered in a period per staff member and lays the counts out with a
 * general total. `ProdutividadeCadastro` picks which link from member to staff is grouped on, then
 * adds the optional filters; `RelatorioProdutividade` needs just COL_NOME and QTDE from its rows.
 */
#include "reports/produtividadecadastro.h"

#include "core/database/dm.h"

namespace velkor {

Linhas ProdutividadeCadastro(TDm &dm, const FiltroProdutividade &f)
{
    // `Cobrador` groups by who registered the member (col_cadastrou), not by the collector, whose
    // column is used below as a filter; the other value groups by seller.
    const QString juncao = f.agrupa == AgrupaProdutividade::Cobrador ? QStringLiteral("a.col_cadastrou")
                                                                     : QStringLiteral("a.col_codvendedor");
    QString sql = QStringLiteral("select b.col_nome, count(a.pes_codigo) as qtde from pessoa a "
                                 "inner join colaborador b on b.col_codigo = %1 "
                                 "where a.pes_natureza = 1 and coalesce(a.pes_excluido,0) = 0 "
                                 "and a.pes_dtcadastro between ? and ?")
                      .arg(juncao);
    FiltroSql c;
    // These filters act on the member's own columns whatever the grouping: with sellers grouped,
    // `colaborador` still limits the count to what that person registered.
    if (f.colaborador > 0) c.acrescenta(" and a.col_cadastrou = ?", f.colaborador);
    if (f.cobrador > 0) c.acrescenta(" and a.col_codcobrador = ?", f.cobrador);
    if (f.vendedor > 0) c.acrescenta(" and a.col_codvendedor = ?", f.vendedor);
    const FiltroSql empresas = FiltroEmpresas(QStringLiteral("b.emp_codigo"), QString());
    c.condicao += empresas.condicao + CondicaoSituacao(f.situacao, QStringLiteral("a.pes_situacao"));
    c.valores << empresas.valores;
    // The registration dates stand in the fixed text ahead of the filters, so their values go
    // first.
    return LeLinhas(dm, sql + c.condicao + QStringLiteral(" group by 1"), QVariantList{f.inicial, f.final} + c.valores);
}

std::unique_ptr<relatorio::Relatorio> RelatorioProdutividade(const Linhas &linhas, const EcoProdutividade &eco)
{
    return RelatorioContagem(QStringLiteral("Produtividade de cadastro"), linhas,
                             {{QStringLiteral("Período :"), eco.periodo},
                              {QStringLiteral("Colaborador :"), eco.colaborador},
                              {QStringLiteral("Vendedor :"), eco.vendedor},
                              {QStringLiteral("Cobrador :"), eco.cobrador},
                              {QStringLiteral("Situação :"), eco.situacao}},
                             {{"Cobrador", "COL_NOME", 0}, {"Contratos", "QTDE", 30, "", Qt::AlignRight}},
                             {{QStringLiteral("Total de Contratos : "), QStringLiteral("QTDE"), QStringLiteral("0000")}});
}

}  // namespace velkor
