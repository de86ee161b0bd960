/*
 * Produces three listings about sellers and collectors, each as a pair: a query function returning
 * `Linhas`, and a report function that names that result's fields and hands them to
 * `ListagemAgrupada`. Field names alone tie a pair together, so an alias changed in a query must
 * change in its report too. Filter values are bound by position: conditions and value lists are
 * joined in the order the placeholders appear in the text. The commission is worked out here,
 * after reading; the other figures come from the database.
 */
#include "reports/parcelasvendedor.h"

#include "core/database/dm.h"
#include "reports/listagemagrupada.h"

namespace velkor {

using namespace relatorio;

namespace {

const ColunaRelatorio ColunaPercentual{"% Comissão", "VLR_COMISSAO", 25, "0.00", Qt::AlignRight};
const ColunaRelatorio ColunaRecebido{"Total recebido", "BXA_TOTAL", 30, ",0.00", Qt::AlignRight};
const ColunaRelatorio ColunaComissao{"Comssião", "VLRCOMISSAOLIQ", 30, ",0.00", Qt::AlignRight};

}  // namespace

// 200.00 at 5% is 20000 cents x 50000 / 1000000 = 1000 cents, or 10.00. A negative percentage
// counts as none.
Money ComissaoVenda(Money recebido, Taxa percentual)
{
    if (percentual.units() <= 0) return {};
    // units of cents x units of ten-thousandths of a percent
    return recebido.mulDiv(percentual.units(), 100 * 10000);
}

// Groups settlements by the seller on the member's record, then adds the commission to each
// finished row. Rounding is therefore per row: at 5%, two analytic rows of 0.10 give 0.01 each,
// while one synthetic row of 0.20 gives 0.01, so the two forms can differ by cents.
Linhas Comissoes(TDm &dm, const FiltroComissao &f)
{
    FiltroSql c;
    if (f.inicial.isValid()) c.acrescenta(" and baixa.bxa_dtbaixa >= ?", f.inicial);
    if (f.final.isValid()) c.acrescenta(" and baixa.bxa_dtbaixa <= ?", f.final);
    if (f.vendedor > 0) c.acrescenta(" and colaborador.col_codigo = ?", f.vendedor);
    // These three follow the sum, at positions 5 to 7, which the analytic `group by` relies on;
    // position 4 is the aggregate and must stay out of it.
    const QString membro = f.analitico ? QStringLiteral(", pessoa.pes_contrato, pessoa.pes_nome, recpag.rpg_microlog")
                                       : QString();
    Linhas l = LeLinhas(
        dm,
        QStringLiteral("select colaborador.col_codigo, colaborador.col_nome, coalesce(colaborador.col_comissaovenda,0) "
                       "as vlr_comissao, sum(baixa.bxa_total) as bxa_total") +
            membro +
            QStringLiteral(" from baixa inner join recpag on recpag.rpg_codigo = baixa.rpg_codigo "
                           "and recpag.rpg_parcela = baixa.rpg_parcela "
                           "inner join pessoa on pessoa.pes_codigo = recpag.pes_codigo and pessoa.pes_natureza = 1 "
                           "and recpag.pes_natureza = 1 "
                           "inner join colaborador on colaborador.col_codigo = pessoa.col_codvendedor "
                           "where baixa.bxa_codigo > 0 and recpag.rpg_natureza in (1, 3, 7, 8)") +
            SoAReceber + c.condicao + QStringLiteral(" group by 1,2,3") + (f.analitico ? QStringLiteral(",5,6,7") : QString()) +
            QStringLiteral(" order by colaborador.col_nome, colaborador.col_codigo") +
            (f.analitico ? QStringLiteral(", pessoa.pes_nome, recpag.rpg_microlog") : QString()),
        c.valores);
    // The new name and each row's new value both go at the end, so that name and value keep the
    // same index.
    l.campos << QStringLiteral("VLRCOMISSAOLIQ");
    for (int i = 0; i < l.tamanho(); ++i)
        l.valores[i] << ComissaoVenda(Money::fromVariant(l.valor(i, QStringLiteral("BXA_TOTAL"))),
                                      Taxa::fromVariant(l.valor(i, QStringLiteral("VLR_COMISSAO"))))
                            .toVariant();
    return l;
}

// `analitico` must be the value the rows were read with: PES_NOME and RPG_MICROLOG exist only in
// the analytic result. That form breaks on COL_CODIGO, so two sellers of the same name keep
// separate totals.
std::unique_ptr<Relatorio> RelatorioComissoes(const Linhas &linhas, bool analitico, const QString &periodo)
{
    const QString nome = QStringLiteral("Comissões por vendedor");
    const std::vector<EcoFiltro> ecos = {{QStringLiteral("Período : "), periodo}};
    const TotalRelatorio geral{QStringLiteral("Total Geral Recebido : "), QStringLiteral("BXA_TOTAL"), {}};
    if (!analitico)
        return ListagemAgrupada(nome, linhas, ecos,
                                {{"Vendedor", "COL_NOME", 0}, ColunaPercentual, ColunaRecebido, ColunaComissao}, {},
                                {geral});
    return ListagemAgrupada(nome, linhas, ecos,
                            {{"Associado", "PES_NOME", 0},
                             {"Quem recebeu ", "RPG_MICROLOG", 40},
                             ColunaPercentual,
                             ColunaRecebido,
                             ColunaComissao},
                            {{QStringLiteral("COL_CODIGO"), Legenda(QStringLiteral("Vendedor "), "COL_NOME"),
                              {{QStringLiteral("Total:"), QStringLiteral("BXA_TOTAL"), {}}}}},
                            {geral});
}

// The inner select numbers each member's settled fees by due date, code and instalment breaking
// ties, and the outer one keeps number 1. Period and discount are tested outside, after that
// choice: a member who settled the January fee in January and February's in February is absent
// from a February period. Tested inside, February's fee would become number 1 and be listed.
Linhas PrimeirasParcelasRecebidas(TDm &dm, const FiltroPrimeirasRecebidas &f)
{
    // Seller and company conditions go inside the numbered select and the period outside it, hence
    // two filters, their values joined in that order at the end.
    FiltroSql vendedores;
    if (f.vendedor > 0) vendedores.acrescenta(" and colaborador.col_codigo = ?", f.vendedor);
    JuntaFiltro(vendedores, FiltroMarcados(QStringLiteral("colaborador.emp_codigo"), f.empresas));
    FiltroSql periodo;
    if (f.inicial.isValid()) periodo.acrescenta(" and dtbaixa >= ?", f.inicial);
    if (f.final.isValid()) periodo.acrescenta(" and dtbaixa <= ?", f.final);
    // Each member's earliest-due paid monthly fee, in one reading.
    return LeLinhas(
        dm,
        QStringLiteral("select codvendedor, vendedor, codassociado, nome, contrato, pvencimento, vlrpago, dtbaixa from ("
                       "select colaborador.col_codigo as codvendedor, colaborador.col_nome as vendedor, "
                       "pessoa.pes_codigo as codassociado, pessoa.pes_nome as nome, pessoa.pes_contrato as contrato, "
                       "recpag.rpg_dtvencimento as pvencimento, recpag.rpg_vlrpago as vlrpago, "
                       "recpag.rpg_dtbaixa as dtbaixa, recpag.rpg_desconto as desconto, "
                       "row_number() over (partition by pessoa.pes_codigo order by recpag.rpg_dtvencimento, "
                       "recpag.rpg_codigo, recpag.rpg_parcela) as ordem "
                       "from colaborador inner join pessoa on pessoa.col_codvendedor = colaborador.col_codigo "
                       "and pessoa.pes_natureza = 1 and coalesce(pessoa.pes_excluido,0) = 0 "
                       "inner join recpag on recpag.pes_codigo = pessoa.pes_codigo and recpag.pes_natureza = 1 "
                       "and recpag.rpg_natureza = 1 and recpag.rpg_tipo = 1 and recpag.rpg_vlrpendente = 0 "
                       "where substring(colaborador.col_paramentro from 4 for 1) = '1' and colaborador.col_codigo > 0") +
            vendedores.condicao +
            QStringLiteral(") where ordem = 1 and coalesce(desconto,0) = 0") + periodo.condicao +
            QStringLiteral(" order by vendedor, codvendedor, nome"),
        vendedores.valores + periodo.valores);
}

// Each row is one member, so the total with no field, which counts rows, gives the seller's
// members.
std::unique_ptr<Relatorio> RelatorioPrimeirasRecebidas(const Linhas &linhas, const EcoPrimeirasRecebidas &eco)
{
    return ListagemAgrupada(QStringLiteral("Primeiras parcelas recebidas por vendedor"), linhas,
                            {{QStringLiteral("Vendedor :"), eco.vendedor},
                             {QStringLiteral("Empresa :"), eco.empresas},
                             {QStringLiteral("Período :"), eco.periodo}},
                            {{"Contrato", "CONTRATO", 20},
                             {"Associado", "NOME", 0},
                             {"1º Vencimento", "PVENCIMENTO", 28},
                             {"Dt.Baixa", "DTBAIXA", 25},
                             {"Valor pago", "VLRPAGO", 28, ",0.00", Qt::AlignRight}},
                            {{QStringLiteral("CODVENDEDOR"), Legenda(QStringLiteral("Vendedor : "), "VENDEDOR"),
                              {{QStringLiteral("Total de Associados : "), {}, {}},
                               {QStringLiteral("Valor pago : "), QStringLiteral("VLRPAGO"), {}}}}},
                            {});
}

// Keeps each member's first N fees and folds them into one row of counts; `having` drops members
// who owe nothing on those N. With N = 3 and today 10 May, fees due 10 March (paid), 10 April
// (open) and 10 May (open) give 1 paid, 1 to fall due and 1 overdue, PVENCIMENTO being 10 April. A
// fee due today is not yet overdue, and PVENCIMENTO is null when none is.
Linhas PrimeirasParcelasAbertas(TDm &dm, const FiltroPrimeirasAbertas &f)
{
    // Selects both the member's link (col_codcobrador or col_codvendedor) and the character of
    // col_paramentro tested (3 or 4), which must agree. The aliases stay codcobrador and cobrador
    // either way, so one report serves both.
    const bool cobrador = f.por == PorColaboradorParcelas::Cobrador;
    FiltroSql c;
    if (f.colaborador > 0) c.acrescenta(" and colaborador.col_codigo = ?", f.colaborador);
    JuntaFiltro(c, FiltroEmpresas(QStringLiteral("colaborador.emp_codigo"), f.empresas));
    // Bound three times, for the date tests in the select list, ahead of N in the join and the
    // filter's values in the where. N is raised to at least 1, since 0 would match no fee and
    // empty the listing.
    const QVariant hoje = f.hoje;
    // Each member's first N monthly fees by due date, any state, counted in one reading.
    return LeLinhas(
        dm,
        QStringLiteral("select colaborador.col_codigo as codcobrador, colaborador.col_nome as cobrador, "
                       "pessoa.pes_codigo as codassociado, pessoa.pes_nome as nome, pessoa.pes_contrato as contrato, "
                       "sum(iif(r.rpg_vlrpendente > 0, 0, 1)) as qtdepaga, "
                       "sum(iif(r.rpg_vlrpendente > 0 and r.rpg_dtvencimento >= ?, 1, 0)) as qtdeavencer, "
                       "sum(iif(r.rpg_vlrpendente > 0 and r.rpg_dtvencimento < ?, 1, 0)) as qtdeaberta, "
                       "min(iif(r.rpg_vlrpendente > 0 and r.rpg_dtvencimento < ?, r.rpg_dtvencimento, null)) as pvencimento "
                       "from colaborador inner join pessoa on pessoa.%1 = colaborador.col_codigo "
                       "and pessoa.pes_natureza = 1 and coalesce(pessoa.pes_excluido,0) = 0 "
                       "inner join (select recpag.pes_codigo, recpag.rpg_vlrpendente, recpag.rpg_dtvencimento, "
                       "row_number() over (partition by recpag.pes_codigo order by recpag.rpg_dtvencimento, "
                       "recpag.rpg_codigo, recpag.rpg_parcela) as ordem from recpag "
                       "where recpag.pes_natureza = 1 and recpag.rpg_natureza = 1 and recpag.rpg_tipo = 1) r "
                       "on r.pes_codigo = pessoa.pes_codigo and r.ordem <= ? "
                       "where colaborador.col_codigo > 0 and substring(colaborador.col_paramentro from %2 for 1) = '1'")
                .arg(cobrador ? QStringLiteral("col_codcobrador") : QStringLiteral("col_codvendedor"))
                .arg(cobrador ? 3 : 4) +
            c.condicao +
            QStringLiteral(" group by 1,2,3,4,5 having sum(r.rpg_vlrpendente) > 0 order by 1, 4"),
        QVariantList{hoje, hoje, hoje, std::max(f.parcelas, 1)} + c.valores);
}

// " 5 " gives 5; "0", "-2" and "abc" give 3.
int QtdeParcelasValida(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok && n >= 1 ? n : 3;
}

// `por` chooses just the wording here, so it must be the one the rows were read with, or the
// headings would name the wrong role.
std::unique_ptr<Relatorio> RelatorioPrimeirasAbertas(const Linhas &linhas, PorColaboradorParcelas por,
                                                     const EcoPrimeirasAbertas &eco)
{
    const QString quem = por == PorColaboradorParcelas::Cobrador ? QStringLiteral("Cobrador") : QStringLiteral("Vendedor");
    return ListagemAgrupada(QStringLiteral("Primeiras parcelas em aberto"), linhas,
                            {{quem + QStringLiteral(" :"), eco.colaborador},
                             {QStringLiteral("Empresa :"), eco.empresas},
                             {QStringLiteral("Qtde parcelas :"), QString::number(eco.parcelas)}},
                            {{"Contrato", "CONTRATO", 20},
                             {"Associado", "NOME", 0},
                             {"Pagas", "QTDEPAGA", 16, "0", Qt::AlignRight},
                             {"A vencer", "QTDEAVENCER", 18, "0", Qt::AlignRight},
                             {"Vencidas", "QTDEABERTA", 18, "0", Qt::AlignRight},
                             {"1º Vencimento", "PVENCIMENTO", 28}},
                            {{QStringLiteral("CODCOBRADOR"), Legenda(quem + u' ', "COBRADOR"),
                              {{QStringLiteral("Total de Associados : "), {}, {}}}}},
                            {});
}

}  // namespace velkor
