/*
 * Lists the cash desks one staff member closed in a period, with the movements behind their
 * figures, and lays the rows out as a printable report. The two queries are built from the same
 * joins, condition and value list, so the breakdown of titles covers the same desks as the list of
 * movements. Their rows then go to the layout function with the same filter, whose city flag
 * decides both whether CIDADE is read and whether it is printed.
 */
#include "reports/fechamentocaixa.h"

#include "core/base/locale.h"
#include "core/database/dm.h"
#include "finance/comprovantetransferencia.h"
#include "reports/fechamentoglobal.h"

namespace velkor {

using namespace relatorio;

namespace {

const QString kMascaraFechamento = QStringLiteral(",0.00");

// The staff member's desks closed in the period, joined to the movements
// their figures sum (caixa_lancamentos): the rows add up to the header.
const char *const kDesksMovimentos =
    " from caixa inner join caixa_lancamentos(caixa.cai_codigo) lancamento on 1 = 1 "
    "inner join bancocaixa on bancocaixa.bcx_codigo = lancamento.bcx_codigo "
    "inner join colaborador on colaborador.col_codigo = caixa.col_codigo ";
// The settlement a desk's movement stands for: its own, or, on the credit
// side of a cheque that left through the desk, the cheque's.
const char *const kBaixaDoMovimento =
    "baixa.bxa_codigo = coalesce(bancocaixa.bxa_codigo, (select c.bxa_codigo from bancocaixa c "
    "where c.bcx_codigo = bancocaixa.bcx_codtransf and bancocaixa.bcx_tipo = 5)) ";
// The three markers are positional and take their values from Valores. The text starts with a
// blank because it is glued to the joins before it, and further conditions may be appended with
// "and".
const char *const kCondicao =
    " where caixa.col_codigo = ? and caixa.cai_status = 1 and caixa.cai_dtfechamento >= ? "
    "and caixa.cai_dtfechamento <= ?";

// The order is that of the markers in kCondicao. Neither query has a marker elsewhere, so one list
// serves both; a marker added to the joins would come before these and shift them.
QVariantList Valores(const FiltroFechamentoCaixa &f) { return {f.colaborador, f.inicial, f.final}; }

}  // namespace

// The desk's own figures are repeated on each of its movements, which lets the layout's group
// header read them from a row. As the joins are inner, a desk with no movement gives no row at
// all.
Linhas MovimentosFechamentoCaixa(TDm &dm, const FiltroFechamentoCaixa &f)
{
    // In the city mode a settlement of three titles joins its movement three times, and "distinct"
    // brings equal rows back to one; bcx_codigo among the columns keeps two different movements of
    // equal value and history apart. A movement of 50 counts as 50 with nature "C" and as -50 with
    // another. The coalesces keep an empty figure from voiding the credit: cash 100, no cheque and
    // card 50 give 150.
    QString sql = QStringLiteral(
        "select %1 caixa.cai_codigo, colaborador.col_nome, colaborador.col_codigo, caixa.cai_dtfechamento, "
        "caixa.cai_dinheiro, caixa.cai_debito, caixa.cai_cheque, caixa.cai_cartao, "
        "caixa.cai_saldofechamento as cai_saldo, "
        "caixa.cai_transfchequefechamento as cai_transfcheque, bancocaixa.bcx_historico, "
        "iif(upper(bancocaixa.bcx_natureza) = 'C', bancocaixa.bcx_valor, -bancocaixa.bcx_valor) as valor, "
        "bancocaixa.bcx_codigo, bancocaixa.bcx_natureza, caixa.cai_comissao, "
        "coalesce(caixa.cai_dinheiro, 0) + coalesce(caixa.cai_cheque, 0) + coalesce(caixa.cai_cartao, 0) "
        "as cai_credito%2")
                      .arg(f.cidade ? QStringLiteral("distinct") : QString(),
                           f.cidade ? QStringLiteral(", coalesce(cidade.cid_descricao, '') || ' - ' || "
                                                     "coalesce(cidade.cid_uf, '') as cidade")
                                    : QString()) +
                  QString::fromLatin1(kDesksMovimentos);
    // Left joins, so that a movement with no settlement, title or city still prints; its CIDADE is
    // then just " - ". They must be added before kCondicao, which opens the where clause.
    if (f.cidade)
        sql += QStringLiteral("left join baixa on ") + QString::fromLatin1(kBaixaDoMovimento) +
               QStringLiteral(
            "left join recpag on recpag.rpg_codigo = baixa.rpg_codigo and recpag.rpg_parcela = baixa.rpg_parcela "
            "left join pessoa on pessoa.pes_codigo = recpag.pes_codigo and pessoa.pes_natureza = recpag.pes_natureza "
            "left join cidade on cidade.cid_codigo = pessoa.cid_codigo ");
    // Ordering by desk first keeps the rows of a desk together for the layout's group on
    // CAI_CODIGO.
    sql += QString::fromLatin1(kCondicao) + QStringLiteral(" order by caixa.cai_codigo, bancocaixa.bcx_codigo");
    return LeLinhas(dm, sql, Valores(f));
}

// Unlike the city joins these are inner, so credits that settled no title drop out. The title's
// code and instalment stay in the inner select, so two titles of equal value remain two: titles of
// 50, 50 and 80 give 50 with QTDE 2 and 80 with QTDE 1.
Linhas DesmembramentoParcelas(TDm &dm, const FiltroFechamentoCaixa &f)
{
    // A receipt paid with several means has a credit per means, each joined
    // to every title of the receipt: the titles are made distinct first. A
    // cheque that left through the desk is counted by the credit side of its
    // transfer, which stands for it: its settlement is the cheque's.
    return LeLinhas(dm,
                    QStringLiteral("select t.valor, count(*) as qtde from (select distinct recpag.rpg_codigo, "
                                   "recpag.rpg_parcela, recpag.rpg_valor as valor") +
                        QString::fromLatin1(kDesksMovimentos) +
                        QStringLiteral("inner join baixa on ") + QString::fromLatin1(kBaixaDoMovimento) +
                        QStringLiteral("inner join recpag on recpag.rpg_codigo = baixa.rpg_codigo "
                                       "and recpag.rpg_parcela = baixa.rpg_parcela") +
                        QString::fromLatin1(kCondicao) +
                        QStringLiteral(" and bancocaixa.bcx_debcred > 0) t group by t.valor order by t.valor"),
                    Valores(f));
}

QString UsuarioFechamento(const Linhas &m)
{
    // The first row stands for all, since the query filters on a single staff member. Code 7 gives
    // "007" and 1234 stays whole. The name is filled in last, so a "%" in it is not taken for a
    // marker.
    return QStringLiteral("%1 - %2")
        .arg(m.valor(0, QStringLiteral("COL_CODIGO")).toInt(), 3, 10, QLatin1Char('0'))
        .arg(m.valor(0, QStringLiteral("COL_NOME")).toString());
}

std::unique_ptr<Relatorio> RelatorioFechamentoCaixa(const Linhas &movimentos, const Linhas &desmembramento,
                                                    const FiltroFechamentoCaixa &f)
{
    auto r = std::make_unique<Relatorio>();
    r->nome = QStringLiteral("Relatório de fechamento de caixa");
    const double l = r->papel.larguraUtil();
    Banda &cab = r->cabecalhoPagina;
    cab.rotulo(0, 18, 25, 5, QStringLiteral("PERIODO :")).fonte.negrito = true;
    cab.rotulo(25, 18, l / 2 - 25, 5, formataData(f.inicial) + QStringLiteral(" ATE ") + formataData(f.final));
    cab.rotulo(l / 2, 18, 25, 5, QStringLiteral("USUARIO :")).fonte.negrito = true;
    cab.rotulo(l / 2 + 25, 18, l / 2 - 25, 5, UsuarioFechamento(movimentos));
    cab.altura = 24;

    Grupo &g = r->adicionaGrupo(QStringLiteral("CAI_CODIGO"));
    Banda &gc = g.cabecalho;
    // Each caption takes 14 from its x and its value the next 22: "C:" starts at 40, its value
    // runs from 54 to 76 and "D:" starts at 78.
    const struct {
        const char *rotulo, *campo;
        double x;
    } totais[] = {{"DATA:", "CAI_DTFECHAMENTO", 0},
                  {"C:", "CAI_CREDITO", 40},
                  {"D:", "CAI_DEBITO", 78},
                  {"CUSTO:", "CAI_COMISSAO", 116},
                  {"TOTAL:", "CAI_SALDO", 154}};
    for (const auto &t : totais) {
        gc.rotulo(t.x, 1, 14, 5, QString::fromLatin1(t.rotulo)).fonte.negrito = true;
        // x also tells the date from the amounts: the entry at 0 is the date and gets no numeric
        // mask, so an amount moved to 0 would lose its format.
        gc.campo(t.x + 14, 1, 22, 5, QString::fromLatin1(t.campo), t.x > 0 ? kMascaraFechamento : QString());
    }
    // Status and value are placed back from the right edge and the history takes what is left.
    // With a usable width of 190 they start at 135 and 160, which leaves the history 115; its
    // field is 2 narrower to keep off the status.
    const double xHist = 20, xStatus = l - 55, xValor = l - 30;
    gc.rotulo(0, 7, xHist, 5, QStringLiteral("LCTO")).fonte.negrito = true;
    gc.rotulo(xHist, 7, xStatus - xHist, 5, QStringLiteral("HISTORICO")).fonte.negrito = true;
    gc.rotulo(xStatus, 7, 25, 5, QStringLiteral("STATUS")).fonte.negrito = true;
    Controle &tv = gc.rotulo(xValor, 7, 30, 5, QStringLiteral("VALOR"));
    tv.fonte.negrito = true;
    tv.alinhamento = Qt::AlignRight;
    gc.linha(0, 12, l, 12);
    gc.altura = 13;
    g.rodape.altura = 3;

    Banda &d = r->detalhe;
    d.campo(0, 0, xHist, 5, QStringLiteral("BCX_CODIGO"));
    d.campo(xHist, 0, xStatus - xHist - 2, 5, QStringLiteral("BCX_HISTORICO"));
    if (f.cidade) d.campo(xHist, 5, xStatus - xHist - 2, 5, QStringLiteral("CIDADE"));
    d.campo(xStatus, 0, 25, 5, QStringLiteral("BCX_NATUREZA"));
    d.campo(xValor, 0, 30, 5, QStringLiteral("VALOR"), kMascaraFechamento).alinhamento = Qt::AlignRight;
    // The city prints on a second line at 5, so the row needs twice the height when it is shown.
    d.altura = f.cidade ? 10 : 5;
    d.corAlternada = CorLinhaGlobal(0);
    r->dados = DadosDasLinhas(movimentos);

    // Rows come ordered by desk, so this is the closing date of the desk with the lowest code.
    const QDate fechamento = movimentos.valor(0, QStringLiteral("CAI_DTFECHAMENTO")).toDate();
    Controle &data = r->resumo.rotulo(0, 4, l, 5, financeiro::DataPorExtenso(fechamento));
    data.alinhamento = Qt::AlignRight;
    r->resumo.altura = 10;

    // With no title rows the sub-report is not created, so its heading never prints over an empty
    // list.
    if (!desmembramento.vazio()) {
        auto sub = std::make_shared<Relatorio>();
        Banda &t = sub->titulo;
        t.rotulo(0, 2, l, 5, QStringLiteral("DESMEMBRAMENTO DAS PARCELAS")).fonte.negrito = true;
        t.rotulo(0, 8, 30, 5, QStringLiteral("QTDE")).fonte.negrito = true;
        Controle &v = t.rotulo(30, 8, 35, 5, QStringLiteral("VALOR"));
        v.fonte.negrito = true;
        v.alinhamento = Qt::AlignRight;
        t.altura = 14;
        sub->detalhe.campo(0, 0, 30, 5, QStringLiteral("QTDE"), QStringLiteral("0"));
        sub->detalhe.campo(30, 0, 35, 5, QStringLiteral("VALOR"), kMascaraFechamento).alinhamento = Qt::AlignRight;
        sub->detalhe.altura = 5;
        // VALOR here is a title's value from the breakdown, not the signed movement value that the
        // main detail prints under the same field name.
        sub->dados = DadosDasLinhas(desmembramento);
        r->adicionaSubRelatorio(sub);
    }
    return r;
}

}  // namespace velkor
