/*
 * Lists the members with no open monthly fee and prints them with their phones and a final count.
 * The work is done by an outer join that looks for open fees and a having clause that keeps the
 * members for whom none was found. The report then shows four of the returned fields, leaving out
 * the member code and the count.
 */
#include "reports/associadossemmensalidade.h"

#include "core/database/dm.h"
#include "core/report/dados.h"
#include "reports/filtrosrelatorio.h"

namespace velkor {

using namespace relatorio;

// The tests on the titles belong in the join condition. There, a member with no matching title
// still yields one row with a null rpg_codigo, which count skips, giving 0. Moved to the where
// clause, they would remove exactly the members wanted. A member with two open fees counts 2 and
// is dropped by the having.
Linhas AssociadosSemMensalidade(TDm &dm, const FiltroSemMensalidade &f)
{
    QString sql = QStringLiteral(
        "select pessoa.pes_contrato, pessoa.pes_nome, pessoa.pes_fone, pessoa.pes_celular, pessoa.pes_codigo, "
        "count(recpag.rpg_codigo) as total from pessoa "
        "left join recpag on recpag.pes_codigo = pessoa.pes_codigo and recpag.rpg_tipo = 1 "
        "and recpag.rpg_natureza = 1 and recpag.rpg_vlrpendente > 0 "
        "where pessoa.pes_natureza = 1");
    FiltroSql filtro;
    if (f.cidade > 0) filtro.acrescenta(" and pessoa.cid_codigo = ?", f.cidade);
    if (f.cobrador > 0) filtro.acrescenta(" and pessoa.col_codcobrador = ?", f.cobrador);
    if (f.vendedor > 0) filtro.acrescenta(" and pessoa.col_codvendedor = ?", f.vendedor);
    // Adds text but no value, so it can stand between the filters above and the companies without
    // upsetting the order of the values.
    filtro.condicao += CondicaoSituacao(f.situacao, QStringLiteral("pessoa.pes_situacao"));
    const FiltroSql empresas = FiltroEmpresas(QStringLiteral("pessoa.emp_codigo"), f.empresas);
    // The filters must come before the group by, as they continue the where clause. The numbers 1
    // to 5 are the positions of the plain columns in the select list; a column added there must be
    // added here.
    sql += filtro.condicao + empresas.condicao +
           QStringLiteral(" group by 1,2,3,4,5 having count(recpag.rpg_codigo) = 0");
    return LeLinhas(dm, sql, filtro.valores + empresas.valores);
}

std::unique_ptr<Relatorio> RelatorioSemMensalidade(const Linhas &linhas, const EcoSemMensalidade &eco)
{
    auto r = std::make_unique<Relatorio>();
    r->nome = QStringLiteral("Associado sem mensalidade gerada");
    r->papel = Papel::A4();
    const double l = r->papel.larguraUtil();
    Banda &cab = r->cabecalhoPagina;
    const double alturaEco = EcoaFiltros(cab, 18,
                                    {{QStringLiteral("Cobrador :"), eco.cobrador},
                                     {QStringLiteral("Vendedor :"), eco.vendedor},
                                     {QStringLiteral("Cidade :"), eco.cidade},
                                     {QStringLiteral("Situação :"), eco.situacao},
                                     {QStringLiteral("Empresa :"), eco.empresas}},
                                    l);
    const auto c = ColunasRelatorio({{"Contrato", "PES_CONTRATO", 22},
                                     {"Nome", "PES_NOME", 0},
                                     {"Fone", "PES_FONE", 34},
                                     {"Celular", "PES_CELULAR", 34}},
                                    l);
    // Titles start 1 below the echo, which begins at 18, and take 7. An echo 10 high puts them at
    // 29 and makes the band 36.
    TitulosListagem(cab, 19 + alturaEco, c, l);
    cab.altura = 26 + alturaEco;
    DetalheListagem(r->detalhe, c);
    r->dados = DadosDasLinhas(linhas);
    r->resumo.altura = 8;
    r->resumo.linha(0, 1, l, 1);
    TotalContagem(r->resumo, 2, QStringLiteral("Total de Contratos : "));
    return r;
}

}  // namespace velkor
