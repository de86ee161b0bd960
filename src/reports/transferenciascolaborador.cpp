/*
 * Finds the cash-desk transfers that reached a given account and presents them as a landscape
 * report or as an export table. TransferenciasColaborador runs the query, and its rows feed both
 * RelatorioTransferencias and PlanilhaTransferencias, which read them by column name and do no
 * filtering of their own. A column renamed in the select must therefore be changed in both.
 */
#include "reports/transferenciascolaborador.h"

#include "core/database/dm.h"
#include "reports/filtrosrelatorio.h"
#include "reports/linhasplanilha.h"

namespace velkor {

using namespace relatorio;

QStringList TextosNaturezaTransferencia()
{
    return {QStringLiteral("Somente lançamentos não conciliados"), QStringLiteral("Somente lançamentos conciliados"),
            QStringLiteral("Todos os lançamentos")};
}

// Each row of bancocaixa points through bcx_codtransf to its counterpart b. For a type 2
// counterpart, k looks for a type 5 row tied to it at the same desk, on a different account from
// the type 6 row that follows; d is k when found, else b. The account and the reconciliation date
// are read from d. BCX_DIF counts days from the desk's closing to reconciliation: closed on the
// 3rd and reconciled on the 5th gives 2, and an unreconciled line gives null.
Linhas TransferenciasColaborador(TDm &dm, const FiltroTransferencias &f)
{
    // The line on the receiving account: the pair of a money transfer, the
    // cheque's own row moved there by earlier versions, or the credit that
    // took a cheque there while its row stayed on the desk's account (the
    // credit is not on the account its debit left).
    QString sql = QStringLiteral(
        "select d.bcx_dtconciliacao, caixa.cai_codigo, caixa.cai_dtabertura, bancocaixa.bcx_historico, "
        "colaborador.col_nome, bancocaixa.bcx_valor, "
        "datediff(day from caixa.cai_dtfechamento to d.bcx_dtconciliacao) as bcx_dif "
        "from bancocaixa inner join bancocaixa b on b.bcx_codigo = bancocaixa.bcx_codtransf "
        "left join bancocaixa k on b.bcx_tipo = 2 and k.bcx_codtransf = b.bcx_codigo and k.bcx_tipo = 5 "
        "and k.cai_codigo = bancocaixa.cai_codigo and k.cta_codigo is distinct from "
        "(select first 1 u.cta_codigo from bancocaixa u where u.bcx_codtransf = k.bcx_codtransf "
        "and u.bcx_tipo = 6 and u.bcx_codigo > k.bcx_codigo order by u.bcx_codigo) "
        "inner join bancocaixa d on d.bcx_codigo = coalesce(k.bcx_codigo, b.bcx_codigo) "
        "left join caixa on caixa.cai_codigo = bancocaixa.cai_codigo "
        "left join colaborador on colaborador.col_codigo = caixa.col_codigo "
        "where bancocaixa.bcx_codtransf > 0 and bancocaixa.cai_codigo > 0 and d.cta_codigo = ?");
    // Values are bound by position: the account comes first because its "?" already ends the fixed
    // text, and each later condition must append its value in the same order.
    QVariantList v{f.conta};
    const struct {
        const QDate &data;
        const char *condicao;
    } datas[] = {{f.caixaInicial, " and caixa.cai_dtfechamento >= ?"},
                 {f.caixaFinal, " and caixa.cai_dtfechamento <= ?"},
                 {f.conciliacaoInicial, " and d.bcx_dtconciliacao >= ?"},
                 {f.conciliacaoFinal, " and d.bcx_dtconciliacao <= ?"}};
    // An invalid date skips both its text and its value. The table holds references into f, which
    // outlives the loop.
    for (const auto &d : datas)
        if (d.data.isValid()) {
            sql += QString::fromLatin1(d.condicao);
            v << d.data;
        }
    // These tests need no bound value. Combined with a reconciliation date bound, the unreconciled
    // choice finds nothing, since a null date fails every comparison.
    if (f.natureza == NaturezaTransferencia::NaoConciliados) sql += QStringLiteral(" and d.bcx_dtconciliacao is null");
    if (f.natureza == NaturezaTransferencia::Conciliados) sql += QStringLiteral(" and d.bcx_dtconciliacao is not null");
    if (f.colaborador > 0) {
        sql += QStringLiteral(" and caixa.col_codigo = ?");
        v << f.colaborador;
    }
    return LeLinhas(dm, sql + QStringLiteral(" order by d.bcx_dtconciliacao, caixa.cai_dtabertura, bancocaixa.bcx_codigo"),
                    v);
}

std::unique_ptr<Relatorio> RelatorioTransferencias(const Linhas &linhas,
                                                   const std::vector<std::pair<QString, QString>> &ecos)
{
    auto r = std::make_unique<Relatorio>();
    r->nome = QStringLiteral("Transferência por colaborador");
    r->papel = Papel::A4Paisagem();
    // The usable width depends on the paper, so the paper has to be set before this is read.
    const double l = r->papel.larguraUtil();
    Banda &cab = r->cabecalhoPagina;
    const double eco = EcoaFiltros(cab, 18, ecos, l);
    const auto c = ColunasRelatorio({{"Dt.Conciliação", "BCX_DTCONCILIACAO", 28},
                                     {"Dt.Caixa", "CAI_DTABERTURA", 24},
                                     {"Int.Depósito", "BCX_DIF", 24, "", Qt::AlignRight},
                                     {"Histórico", "BCX_HISTORICO", 0},
                                     {"Cobrador", "COL_NOME", 60},
                                     {"Valor", "BCX_VALOR", 28, ",0.00", Qt::AlignRight}},
                                    l);
    // The column titles move down with the height of the filter texts: if eco is 10, they start at
    // 29 and the header is 36 high.
    TitulosListagem(cab, 19 + eco, c, l);
    cab.altura = 26 + eco;
    DetalheListagem(r->detalhe, c);
    r->dados = DadosDasLinhas(linhas);
    r->resumo.altura = 8;
    r->resumo.linha(0, 1, l, 1);
    TotalSoma(r->resumo, 2, QStringLiteral("Total : "), QStringLiteral("BCX_VALOR"));
    return r;
}

// Unlike the printed list, the export also carries the desk's code, CAI_CODIGO.
TabelaExportacao PlanilhaTransferencias(const Linhas &l)
{
    return TabelaDasLinhas(l, {{QStringLiteral("Dt.Conciliação"), QStringLiteral("BCX_DTCONCILIACAO")},
                               {QStringLiteral("Caixa"), QStringLiteral("CAI_CODIGO")},
                               {QStringLiteral("Dt.Caixa"), QStringLiteral("CAI_DTABERTURA")},
                               {QStringLiteral("Histórico"), QStringLiteral("BCX_HISTORICO")},
                               {QStringLiteral("Cobrador"), QStringLiteral("COL_NOME")},
                               {QStringLiteral("Valor"), QStringLiteral("BCX_VALOR")},
                               {QStringLiteral("Int.Depósito"), QStringLiteral("BCX_DIF")}});
}

}  // namespace velkor
