/*
 * Builds the SQL filter on contract members and the one-level listing used by the contract
 * reports. CondicaoContratos turns a FiltroContratos into condition text and bound values, which a
 * query appends after its own where clause. RelatorioContagem lays rows out under the echoed
 * filters and returns the report, so a caller can still add groups or sub-reports to it.
 */
#include "reports/contratos.h"

#include "core/report/dados.h"

namespace velkor {

using namespace relatorio;

FiltroSql CondicaoContratos(const FiltroContratos &f, const QString &alias)
{
    FiltroSql r;
    // Text and value go in together because each ? is matched by position; a condition moved
    // without its value would shift the later ones. Both period ends are inclusive.
    if (f.inicial.isValid()) r.acrescenta(QStringLiteral(" and %1.pes_dtcadastro >= ?").arg(alias), f.inicial);
    if (f.final.isValid()) r.acrescenta(QStringLiteral(" and %1.pes_dtcadastro <= ?").arg(alias), f.final);
    if (f.cidade > 0) r.acrescenta(QStringLiteral(" and %1.cid_codigo = ?").arg(alias), f.cidade);
    if (f.cobrador > 0) r.acrescenta(QStringLiteral(" and %1.col_codcobrador = ?").arg(alias), f.cobrador);
    r.condicao += CondicaoSituacao(f.situacao, alias + QStringLiteral(".pes_situacao"));
    const FiltroSql empresas = FiltroEmpresas(alias + QStringLiteral(".emp_codigo"), f.empresas);
    r.condicao += empresas.condicao;
    r.valores << empresas.valores;
    return r;
}

std::unique_ptr<Relatorio> RelatorioContagem(const QString &nome, const Linhas &linhas, const std::vector<EcoFiltro> &ecos,
                                             const std::vector<ColunaRelatorio> &colunas,
                                             const std::vector<TotalRelatorio> &totais, const Papel &papel)
{
    auto r = std::make_unique<Relatorio>();
    r->nome = nome;
    r->papel = papel;
    const double l = r->papel.larguraUtil();
    Banda &cab = r->cabecalhoPagina;
    // The echoed filters push the column titles and the band's height down by the same amount.
    const double alturaEco = EcoaFiltros(cab, 18, ecos, l);
    const auto c = ColunasRelatorio(colunas, l);
    TitulosListagem(cab, 19 + alturaEco, c, l);
    cab.altura = 26 + alturaEco;
    DetalheListagem(r->detalhe, c);
    r->dados = DadosDasLinhas(linhas);
    // Two totals give a height of 15 and lines at 2 and 8.
    r->resumo.altura = 3 + 6 * double(totais.size());
    r->resumo.linha(0, 1, l, 1);
    double y = 2;
    for (const TotalRelatorio &t : totais) {
        if (t.campo.isEmpty())
            TotalContagem(r->resumo, y, t.legenda, t.mascara);
        else
            TotalSoma(r->resumo, y, t.legenda, t.campo, t.mascara);
        y += 6;
    }
    return r;
}

}  // namespace velkor
