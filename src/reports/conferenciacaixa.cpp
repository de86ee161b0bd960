/*
 * Lists the closed cash desks with their checking state and lays them out as a printed report.
 * ConferenciaCaixa builds the query from the filter and turns the numeric state of each row into
 * text; RelatorioConferenciaCaixa takes those rows and reads nothing from the database itself. The
 * two are tied only by the field names of the select, so an alias renamed there must be renamed in
 * the report's columns and totals too.
 */
#include "reports/conferenciacaixa.h"

#include "core/database/dm.h"
#include "reports/filtrosrelatorio.h"

namespace velkor {

using namespace relatorio;

// The order follows EstadoConferencia, and ConferenciaCaixa picks positions 1 and 2 by number, so
// these entries must keep their places.
QStringList TextosEstadoConferencia()
{
    return {QStringLiteral("TODOS"), QStringLiteral("CONFERIDO"), QStringLiteral("NÃO CONFERIDO")};
}

Linhas ConferenciaCaixa(TDm &dm, const FiltroConferenciaCaixa &f)
{
    // Each part of a sum has its own coalesce because a single null would make the whole sum null:
    // cash 100, cheque 50 and a null card give cai_credito 150.
    QString sql = QStringLiteral(
        "select caixa.cai_debito, caixa.cai_dinheiro, caixa.cai_cheque, caixa.cai_cartao, "
        "caixa.cai_saldofechamento as cai_saldo, caixa.cai_conferenciamicrolog, caixa.cai_dtconferencia, "
        "colaborador.col_nome, caixa.cai_dtfechamento, coalesce(caixa.cai_conferido, 0) as cai_conferido, "
        "caixa.cai_comissao, "
        "coalesce(caixa.cai_dinheiro, 0) + coalesce(caixa.cai_cheque, 0) + coalesce(caixa.cai_cartao, 0) as cai_credito, "
        "coalesce(caixa.cai_debito, 0) + coalesce(caixa.cai_comissao, 0) as cai_totdebito "
        "from caixa inner join colaborador on colaborador.col_codigo = caixa.col_codigo "
        "where coalesce(caixa.cai_status, 0) > 0");
    // The values are bound by position, so each one is added together with its "?" and in the same
    // order.
    QVariantList v;
    if (f.inicial.isValid()) {
        sql += QStringLiteral(" and caixa.cai_dtfechamento >= ?");
        v << f.inicial;
    }
    if (f.final.isValid()) {
        sql += QStringLiteral(" and caixa.cai_dtfechamento <= ?");
        v << f.final;
    }
    // A desk whose state is null counts as not checked, the same as 0.
    if (f.estado != EstadoConferencia::Todos) {
        sql += QStringLiteral(" and coalesce(caixa.cai_conferido, 0) = ?");
        v << (f.estado == EstadoConferencia::Conferido ? 1 : 0);
    }
    if (f.colaborador > 0) {
        sql += QStringLiteral(" and caixa.col_codigo = ?");
        v << f.colaborador;
    }
    Linhas l = LeLinhas(dm, sql + QStringLiteral(" order by colaborador.col_nome, caixa.cai_dtfechamento"), v);
    const int estado = l.coluna(QStringLiteral("CAI_CONFERIDO"));
    // The text replaces the number in place; code after this point can no longer compare the field
    // with 1 or 0.
    for (QVariantList &linha : l.valores)
        linha[estado] = linha[estado].toInt() == 1 ? TextosEstadoConferencia()[1] : TextosEstadoConferencia()[2];
    return l;
}

std::unique_ptr<Relatorio> RelatorioConferenciaCaixa(const Linhas &linhas, const QString &periodo,
                                                     const QString &colaborador)
{
    auto r = std::make_unique<Relatorio>();
    r->nome = QStringLiteral("Confêrencia de caixa");
    const double l = r->papel.larguraUtil();
    Banda &cab = r->cabecalhoPagina;
    // The titles and the band's height both move down by eco, which keeps 7 units for the title
    // row however many filters are echoed.
    const double eco = EcoaFiltros(cab, 18, {{QStringLiteral("Período :"), periodo},
                                             {QStringLiteral("Colaborador :"), colaborador}},
                                   l);
    const auto c = ColunasRelatorio({{"Data", "CAI_DTFECHAMENTO", 22},
                                     {"Colaborador", "COL_NOME", 0},
                                     {"D", "CAI_DEBITO", 22, ",0.00", Qt::AlignRight},
                                     {"C", "CAI_CREDITO", 22, ",0.00", Qt::AlignRight},
                                     {"Total", "CAI_SALDO", 22, ",0.00", Qt::AlignRight},
                                     {"dt.Conf", "CAI_DTCONFERENCIA", 22},
                                     {"Usuário", "CAI_CONFERENCIAMICROLOG", 30}},
                                    l);
    TitulosListagem(cab, 19 + eco, c, l);
    cab.altura = 26 + eco;
    DetalheListagem(r->detalhe, c);
    r->dados = DadosDasLinhas(linhas);
    r->resumo.altura = 14;
    r->resumo.linha(0, 1, l, 1);
    TotalContagem(r->resumo, 2, QStringLiteral("Caixas listados : "));
    TotalSoma(r->resumo, 8, QStringLiteral("Total : "), QStringLiteral("CAI_CREDITO"));
    return r;
}

}  // namespace velkor
