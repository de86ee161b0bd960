/*
 * Counts each collector's members and adds up one fee per member, the earliest due in the period.
 * `ContratosPrimeiraMensalidade` builds and runs the query; `RelatorioPrimeiraMensalidade` lays
 * its rows out by the same field names.
 */
#include "reports/primeiramensalidade.h"

#include "core/database/dm.h"

namespace velkor {

Linhas ContratosPrimeiraMensalidade(TDm &dm, const FiltroPrimeiraMensalidade &f)
{
    // The fee comes from a subselect with `first 1` rather than a join, so a member with three
    // fees due in the period is still counted once, at the earliest one's value. `coalesce` puts a
    // member with none at 0 instead of null.
    QString sql = QStringLiteral(
        "select col_nome, col_codigo, count(pes_codigo) as qtde, sum(rpg_valor) as total from ("
        "select b.col_nome, b.col_codigo, c.pes_codigo, coalesce((select first 1 r.rpg_valor from recpag r "
        "where r.pes_codigo = c.pes_codigo and r.rpg_natureza = 1 and r.rpg_tipo = 1 "
        "and r.rpg_dtvencimento between ? and ? order by r.rpg_dtvencimento), 0) as rpg_valor "
        "from pessoa c inner join colaborador b on b.col_codigo = c.col_codcobrador "
        "where c.pes_natureza = 1 and coalesce(c.pes_excluido,0) = 0 "
        "and substring(coalesce(b.col_paramentro,'') from 3 for 1) = '1'");
    FiltroSql c;
    if (f.cidade > 0) c.acrescenta(" and c.cid_codigo = ?", f.cidade);
    if (f.cobrador > 0) c.acrescenta(" and b.col_codigo = ?", f.cobrador);
    // The collector's company, among the user's.
    const FiltroSql empresas = FiltroEmpresas(QStringLiteral("b.emp_codigo"), QString());
    c.condicao += empresas.condicao + CondicaoSituacao(f.situacao, QStringLiteral("c.pes_situacao"));
    c.valores << empresas.valores;
    // Grouping by code as well as name keeps collectors of the same name apart.
    sql += c.condicao + QStringLiteral(") x group by 1,2");
    // The subselect's two dates come first in the text, so they are bound before the filter's
    // values.
    return LeLinhas(dm, sql, QVariantList{f.inicial, f.final} + c.valores);
}

std::unique_ptr<relatorio::Relatorio> RelatorioPrimeiraMensalidade(const Linhas &linhas, const QString &periodo,
                                                                   const QString &cidade, const QString &situacao)
{
    return RelatorioContagem(
        QStringLiteral("Contratos por cobrador ( 1º mensalidade )"), linhas,
        {{QStringLiteral("Período :"), periodo}, {QStringLiteral("Cidade :"), cidade}, {QStringLiteral("Situação :"), situacao}},
        {{"Cobrador", "COL_NOME", 0},
         {"Contratos", "QTDE", 26, "", Qt::AlignRight},
         {"Total de Mensalidades", "TOTAL", 44, ",0.00", Qt::AlignRight}},
        {{QStringLiteral("Total de Contratos : "), QStringLiteral("QTDE"), QStringLiteral("0000")},
         {QStringLiteral("Total de Mensalidades : "), QStringLiteral("TOTAL"), QStringLiteral("0.00")}});
}

}  // namespace velkor
