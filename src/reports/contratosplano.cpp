/*
 * Counts contracts per plan and multiplies each count by the plan's value, either over all
 * contracts or split by collector. ContratosPorPlano and RankingPlanos build their SQL on the same
 * base text and the conditions of CondicaoContratos, so one filter gives both the same period,
 * city and status. RelatorioContratosPlano expects rows read with the same model it is given; for
 * the split by collector it adds the group and appends the ranking as a sub-report.
 */
#include "reports/contratosplano.h"

#include "core/database/dm.h"
#include "core/report/dados.h"

namespace velkor {

using namespace relatorio;

namespace {

const std::vector<ColunaRelatorio> ColunasPlano = {{"Plano", "PLA_DESCRICAO", 0},
                                                   {"Valor", "PLA_VALOR", 30, ",0.00", Qt::AlignRight},
                                                   {"Contratos", "TOTAL", 26, "", Qt::AlignRight},
                                                   {"Valor Total", "PLA_TOTAL", 34, ",0.00", Qt::AlignRight}};

// The %1 takes an optional join and is followed directly by "where", so a join passed in has to
// end with a space. The text ends inside the where clause, which lets the conditions, each
// starting with " and", follow it.
const QString DePlano = QStringLiteral(
    "from pessoa inner join plano on plano.pla_codigo = pessoa.pla_codigo %1"
    "where pessoa.pes_codigo > 0 and pessoa.pes_natureza = 1 and coalesce(pessoa.pes_excluido,0) = 0");

}  // namespace

// Three contracts of a 40.00 plan give TOTAL 3 and PLA_TOTAL 120.00. The split by collector uses
// an inner join, so contracts without a matching collector are left out of it; the synthetic model
// counts them.
Linhas ContratosPorPlano(TDm &dm, const FiltroContratos &f, ModeloContratosPlano modelo)
{
    const FiltroSql c = CondicaoContratos(f, QStringLiteral("pessoa"));
    QString sql;
    if (modelo == ModeloContratosPlano::Sintetico)
        sql = QStringLiteral("select plano.pla_codigo, plano.pla_descricao, plano.pla_valor, count(*) as total, "
                             "count(*) * plano.pla_valor as pla_total ") +
              DePlano.arg(QString()) + c.condicao + QStringLiteral(" group by 1,2,3 order by plano.pla_descricao");
    else
        sql = QStringLiteral("select colaborador.col_nome, colaborador.col_codigo, plano.pla_codigo, plano.pla_descricao, "
                             "plano.pla_valor, count(*) as total, count(*) * plano.pla_valor as pla_total ") +
              DePlano.arg(QStringLiteral("inner join colaborador on colaborador.col_codigo = pessoa.col_codcobrador ")) +
              c.condicao + QStringLiteral(" group by 1,2,3,4,5 order by colaborador.col_nome, plano.pla_descricao");
    return LeLinhas(dm, sql, c.valores);
}

// Ignores collectors, so a plan sold under several of them has one row with its full count.
// Position 4 in the order is that count, highest first.
Linhas RankingPlanos(TDm &dm, const FiltroContratos &f)
{
    const FiltroSql c = CondicaoContratos(f, QStringLiteral("pessoa"));
    return LeLinhas(dm,
                    QStringLiteral("select plano.pla_codigo, plano.pla_descricao, plano.pla_valor, count(*) as total, "
                                   "count(*) * plano.pla_valor as multiplicacao ") +
                        DePlano.arg(QString()) + c.condicao + QStringLiteral(" group by 1,2,3 order by 4 desc"),
                    c.valores);
}

std::unique_ptr<Relatorio> RelatorioContratosPlano(const Linhas &linhas, const Linhas &ranking,
                                                   ModeloContratosPlano modelo, const EcoContratosPlano &eco)
{
    const std::vector<TotalRelatorio> totais = {
        {QStringLiteral("Total de Contratos : "), QStringLiteral("TOTAL"), QStringLiteral("0000")},
        {QStringLiteral("Valor Total : "), QStringLiteral("PLA_TOTAL"), QStringLiteral(",0.00")}};
    auto r = RelatorioContagem(QStringLiteral("Contratos por plano"), linhas,
                               {{QStringLiteral("Período :"), eco.periodo},
                                {QStringLiteral("Situação :"), eco.situacao},
                                {QStringLiteral("Cobrador :"), eco.cobrador}},
                               ColunasPlano, totais);
    // The synthetic model ends here: its rows carry no collector to group by, and the ranking
    // passed in is not used.
    if (modelo == ModeloContratosPlano::Sintetico) return r;
    const double l = r->papel.larguraUtil();
    Grupo &g = r->adicionaGrupo(QStringLiteral("COL_CODIGO"));
    g.cabecalho.altura = 7;
    g.cabecalho.calculado(0, 1, l, 5, [](const Registro &x) { return QStringLiteral("Cobrador: ") + x.texto(QStringLiteral("COL_NOME")); })
        .fonte.negrito = true;
    g.rodape.altura = 13;
    g.rodape.linha(0, 0.5, l, 0.5);
    // Each row already holds a plan's count, so the contracts are summed from TOTAL; counting rows
    // would give the number of plans.
    TotalSoma(g.rodape, 1.5, QStringLiteral("Contratos : "), QStringLiteral("TOTAL"), QStringLiteral("0000"));
    TotalSoma(g.rodape, 7, QStringLiteral("Valor Total : "), QStringLiteral("PLA_TOTAL"));

    // The ranking: plans by contracts over all collectors.
    auto rk = std::make_shared<Relatorio>();
    rk->papel = r->papel;
    rk->titulo.altura = 15;
    rk->titulo.rotulo(0, 2, l, 6, QStringLiteral("Ranking")).fonte.negrito = true;
    // Same widths as ColunasPlano, but a separate list because the ranking query names its product
    // MULTIPLICACAO.
    const auto c = ColunasRelatorio({{"Plano", "PLA_DESCRICAO", 0},
                                     {"Valor", "PLA_VALOR", 30, ",0.00", Qt::AlignRight},
                                     {"Contratos", "TOTAL", 26, "", Qt::AlignRight},
                                     {"total", "MULTIPLICACAO", 34, ",0.00", Qt::AlignRight}},
                                    l);
    TitulosListagem(rk->titulo, 8, c, l);
    DetalheListagem(rk->detalhe, c);
    rk->dados = DadosDasLinhas(ranking);
    r->adicionaSubRelatorio(rk);
    return r;
}

}  // namespace velkor
