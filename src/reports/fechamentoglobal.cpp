/*
 * Reads the office's closing over a period and lays it out as three reports printed as one
 * document. Each reader returns a table of rows, and where the database gives no ready figure or
 * text the reader appends computed columns to them. The layouts bind to those tables by field
 * name, so a field renamed in a query must be renamed in its layout too. The first report points
 * to the second and the second to the third, so printing starts at the first and needs all of them
 * alive.
 */
#include "reports/fechamentoglobal.h"

#include "core/base/locale.h"
#include "core/database/dm.h"
#include "finance/comprovantetransferencia.h"
#include "reports/filtrosrelatorio.h"
#include "services/impressos.h"

#include <QHash>

namespace velkor {

using namespace relatorio;

namespace {

// Compared whole, with its case and accents, against a title's history in ContasPagasGlobal; a
// history spelled in any other way is printed as it stands.
const QString kCustoOperacao = QStringLiteral("CUSTO DE OPERAÇÃO");
const QString kMascaraGlobal = QStringLiteral(",0.00");

// The fixed captions of each layout's title, `extrato` under them.
double TituloGlobal(Relatorio &r, const QString &extrato, const QString &periodo, const QDate &hoje)
{
    const double l = r.papel.larguraUtil();
    Banda &t = r.titulo;
    Controle &plano = t.rotulo(0, 0, l, 6, QStringLiteral("PLANO DE ASSISTENCIA FAMILIAR"));
    plano.fonte.negrito = true;
    plano.alinhamento = Qt::AlignHCenter;
    t.sistema(l - 40, 0, 40, 5, InfoSistema::PaginaDeTotal, QStringLiteral("Pag.: # de #")).alinhamento = Qt::AlignRight;
    Controle &fechamento = t.rotulo(0, 6, l, 5, QStringLiteral("FECHAMENTO DO CAIXA FINANCEIRO"));
    fechamento.alinhamento = Qt::AlignHCenter;
    Controle &titulo = t.rotulo(0, 11, l, 5, extrato);
    titulo.fonte.negrito = true;
    titulo.alinhamento = Qt::AlignHCenter;
    t.rotulo(0, 16, l / 2, 5, financeiro::DataPorExtenso(hoje));
    // An empty period leaves the right half of the date line blank, as the bills paid layout
    // wants.
    if (!periodo.isEmpty()) t.rotulo(l / 2, 16, l / 2, 5, periodo).alinhamento = Qt::AlignRight;
    t.linha(0, 22, l, 22);
    // The height the title takes, 1 below the closing rule at 22. The caller must store it in
    // titulo.altura, as it is not set here.
    return 23;
}

void Sombreia(Banda &d)
{
    // The colour is chosen as each row is printed, from the context's line number, because it is
    // not known while the layout is being built.
    d.antesImprimir = [](ContextoImpressao &ctx) { ctx.banda.fundo = CorLinhaGlobal(ctx.numeroLinha); };
}

Controle &Direita(Controle &c)
{
    // Hands the same control back, so calls can be nested around its creation and its text still
    // set on the result.
    c.alinhamento = Qt::AlignRight;
    return c;
}

}  // namespace

// Row 0 is grey, row 1 white, row 2 grey again.
QColor CorLinhaGlobal(int numeroLinha) { return numeroLinha % 2 == 0 ? QColor(240, 240, 240) : QColor(Qt::white); }

// The settlements of the period are read by date, which visits them and
// their titles in storage order, and summed by desk, day and chart account
// before the desks, their owners and the accounts are joined: reading them
// desk by desk fetched each title at random. The sums are those of
// vw_relglobal, filtered on the desk's opening and the settlement's day.
// A receivable a renegotiation absorbed (kind 3) keeps what was received on
// it: that money came into the desk all the same. Titles on no chart account
// make two lines, the receivables' and the payables', never netted.
Linhas ResultadosCaixasGlobal(TDm &dm, const QDate &inicial, const QDate &final)
{
    // The period is bound twice and in this order: first the settlement's day in the inner select,
    // then the desk's opening outside it. A settlement made in the period at a desk opened before
    // it is therefore left out. Payables are negated, so 200 received and 80 paid on no chart
    // account would merge into 120 if sem_plano_a_pagar did not split them into 200 and -80.
    // Ordering by login and then staff code keeps each person's rows together for the
    // CAI_COLCODIGO group, even when two share a login.
    Linhas l = LeLinhas(
        dm,
        QStringLiteral(
            "select g.cai_codigo, c.col_codigo, col.col_usuario, c.cai_dtabertura, g.bxa_dtbaixa as rpg_dtbaixa, "
            "p.plc_conta, p.plc_descricao, p.plc_natureza, sum(g.valor) as valor, "
            "c.col_codigo || ' ' || coalesce(col.col_usuario, '') as cai_colcodigo "
            "from (select b.cai_codigo, b.bxa_dtbaixa, r.plc_codigo, "
            "iif(r.plc_codigo is null and r.rpg_tipo = 0, 1, 0) as sem_plano_a_pagar, "
            "sum(iif(r.rpg_tipo = 0, -coalesce(b.bxa_total, 0), coalesce(b.bxa_total, 0))) as valor "
            "from baixa b join recpag r on r.rpg_codigo = b.rpg_codigo and r.rpg_parcela = b.rpg_parcela "
            "where b.bxa_dtbaixa >= ? and b.bxa_dtbaixa <= ? and r.rpg_tipo in (0, 1, 3) "
            "group by b.cai_codigo, b.bxa_dtbaixa, r.plc_codigo, "
            "iif(r.plc_codigo is null and r.rpg_tipo = 0, 1, 0)) g "
            "join caixa c on c.cai_codigo = g.cai_codigo "
            "left join colaborador col on col.col_codigo = c.col_codigo "
            "left join planoconta p on p.plc_codigo = g.plc_codigo "
            "where c.cai_dtabertura >= ? and c.cai_dtabertura <= ? "
            "group by g.cai_codigo, c.col_codigo, col.col_usuario, c.cai_dtabertura, g.bxa_dtbaixa, "
            "p.plc_conta, p.plc_descricao, p.plc_natureza, g.sem_plano_a_pagar "
            "order by col.col_usuario, c.col_codigo, p.plc_conta, g.sem_plano_a_pagar, g.bxa_dtbaixa, g.cai_codigo"),
        {inicial, final, inicial, final});
    // A bank charge booked with no chart account set is named in the history column.
    NomeiaSemPlanoDeContas(l);
    return l;
}

Linhas ContasCorrentesGlobal(TDm &dm, const QDate &inicial, const QDate &final)
{
    // The code follows the description in the order so that two accounts described alike do not
    // mix their rows, which would break up the layout's group on CTA_CODIGO.
    Linhas l = LeLinhas(dm,
                        QStringLiteral("select cta_codigo, cta_descricao, data, historico, bcx_natureza, bcx_tipo, valor "
                                       "from vw_relccglobal where data >= ? and data <= ? "
                                       "order by cta_descricao, cta_codigo, data"),
                        {inicial, final});
    // Strictly before the start, while the query above includes that day, so a movement on the
    // first day counts once, in the period and not in the earlier balance.
    const Linhas antes = LeLinhas(dm,
                                  QStringLiteral("select cta_codigo, coalesce(sum(valor), 0) as saldo "
                                                 "from vw_relccglobal where data < ? group by cta_codigo"),
                                  {inicial});
    QHash<qint64, Money> anterior, movimento;
    for (int i = 0; i < antes.tamanho(); ++i)
        anterior[antes.valor(i, QStringLiteral("CTA_CODIGO")).toLongLong()] =
            Money::fromVariant(antes.valor(i, QStringLiteral("SALDO")));
    // The sums must be complete before the next loop, since every row of an account carries the
    // account's whole total and not a running one.
    for (int i = 0; i < l.tamanho(); ++i)
        movimento[l.valor(i, QStringLiteral("CTA_CODIGO")).toLongLong()] +=
            Money::fromVariant(l.valor(i, QStringLiteral("VALOR")));
    // Names and values are appended in the same order, because a value is found by its field's
    // position. An account with 1000 before the period and movements of 300 and -50 gets 1000, 250
    // and 1250 on both rows. An account that did not move in the period has no row to carry its
    // balance and so does not appear.
    l.campos << QStringLiteral("SALDOANTERIOR") << QStringLiteral("MOVIMENTO") << QStringLiteral("SALDOATUAL");
    for (int i = 0; i < l.tamanho(); ++i) {
        const qint64 conta = l.valor(i, QStringLiteral("CTA_CODIGO")).toLongLong();
        // An account with no earlier movement is missing from the hash and gets a default Money.
        const Money a = anterior.value(conta), m = movimento.value(conta);
        l.valores[i] << a.toVariant() << m.toVariant() << (a + m).toVariant();
    }
    return l;
}

// The settlements moved on the closing's accounts are gathered first (a few
// accounts, read by their index); reading every movement and then keeping
// those accounts' cost a pass over all of them.
Linhas ContasPagasGlobal(TDm &dm, const QDate &inicial, const QDate &final)
{
    // The inner distinct leaves each settlement once, however many movements it has on those
    // accounts, so its titles are not listed twice. The left join keeps bills on no chart account.
    // The amount is bxa_valor, whereas ResultadosCaixasGlobal sums bxa_total, so the two reports
    // read different columns.
    Linhas l = LeLinhas(dm,
                        QStringLiteral("select distinct b.bxa_codigo, b.rpg_codigo, b.rpg_parcela, p.plc_conta, "
                                       "p.plc_descricao, r.rpg_historico, b.bxa_valor "
                                       "from (select distinct m.bxa_codigo from bancocaixa m "
                                       "join conta c on c.cta_codigo = m.cta_codigo where c.cta_relglobal = 1) g "
                                       "join baixa b on b.bxa_codigo = g.bxa_codigo "
                                       "join recpag r on r.rpg_codigo = b.rpg_codigo and r.rpg_parcela = b.rpg_parcela "
                                       "left join planoconta p on p.plc_codigo = r.plc_codigo "
                                       "where r.rpg_tipo = 0 and r.rpg_vlrpago > 0 "
                                       "and b.bxa_dtbaixa >= ? and b.bxa_dtbaixa <= ? "
                                       "order by b.bxa_valor, b.bxa_codigo"),
                        {inicial, final});
    // A bank's cost booked on no chart account prints the line's name, never a blank.
    NomeiaSemPlanoDeContas(l);
    l.campos << QStringLiteral("RPG_HISTREL");
    // Takes PLC_DESCRICAO as NomeiaSemPlanoDeContas left it, so this loop has to stay after that
    // call. Each row gets exactly one value, to match the one field name added.
    for (int i = 0; i < l.tamanho(); ++i) {
        const QString historico = l.valor(i, QStringLiteral("RPG_HISTORICO")).toString();
        l.valores[i] << (historico == kCustoOperacao ? l.valor(i, QStringLiteral("PLC_DESCRICAO")).toString()
                                                     : historico);
    }
    return l;
}

// Nothing is read or printed here: the three tables are attached to their layouts and the figures
// come out when the first report is generated. `inicial` and `final` only make up the period
// caption and filter no rows.
FechamentoGlobal RelatorioFechamentoGlobal(const Linhas &caixa, const Linhas &contas, const Linhas &pagas,
                                           const QDate &inicial, const QDate &final, const QDate &hoje)
{
    FechamentoGlobal g;
    const QString periodo = formataData(inicial) + QStringLiteral(" À ") + formataData(final);

    g.caixa = std::make_unique<Relatorio>();
    Relatorio &c = *g.caixa;
    c.nome = QStringLiteral("Fechamento global");
    // This width also places the columns of the other two layouts, which holds while all three
    // keep the same default paper. A layout given another paper would need its own.
    const double l = c.papel.larguraUtil();
    c.titulo.altura = TituloGlobal(c, QStringLiteral("EXTRATO DO CAIXA"), periodo, hoje);
    // The group is the staff member, not the desk, so several desks of one person share a header
    // and a total.
    Grupo &porCaixa = c.adicionaGrupo(QStringLiteral("CAI_COLCODIGO"));
    Negrito(porCaixa.cabecalho.rotulo(0, 1, 25, 5, QStringLiteral("CAIXA :")));
    Negrito(porCaixa.cabecalho.campo(25, 1, l - 25, 5, QStringLiteral("CAI_COLCODIGO")));
    // One entry places both a heading in the group header and its field in the detail, so the two
    // stay aligned. The last three columns take 35 + 25 + 35 = 95, which is the l - 95 left to the
    // history. `direita` marks the amount and brings both the right alignment and the mask.
    // Headings have accents and are read as UTF-8.
    const struct {
        double x, largura;
        const char *titulo, *campo;
        bool direita;
    } colunasCaixa[] = {{0, l - 95, "HISTÓRICO", "PLC_DESCRICAO", false},
                        {l - 95, 35, "C/C", "PLC_CONTA", false},
                        {l - 60, 25, "STATUS", "PLC_NATUREZA", false},
                        {l - 35, 35, "VALOR", "VALOR", true}};
    for (const auto &k : colunasCaixa) {
        Controle &t = Negrito(porCaixa.cabecalho.rotulo(k.x, 6, k.largura, 5, QString::fromUtf8(k.titulo)));
        Controle &d = c.detalhe.campo(k.x, 0, k.largura, 5, QString::fromLatin1(k.campo),
                                      k.direita ? kMascaraGlobal : QString());
        if (k.direita) {
            Direita(t);
            Direita(d);
        }
    }
    porCaixa.cabecalho.altura = 11;
    c.detalhe.altura = 5;
    Sombreia(c.detalhe);
    Direita(Negrito(porCaixa.rodape.soma(l - 95, 1, 95, 5, QStringLiteral("VALOR"), kMascaraGlobal))).texto =
        QStringLiteral("TOTAL : ");
    porCaixa.rodape.altura = 8;
    c.dados = DadosDasLinhas(caixa);
    c.resumo.linha(0, 1, l, 1);
    // Rows of 200, 50 and -80 give 250 of credit, -80 of debit and 170 overall. The debit test is
    // the exact opposite of the credit test, so a row falls in one of the two and they add up to
    // the general total; a zero row goes to the debits and changes nothing.
    const auto positivo = [](const Registro &r) { return Money::fromVariant(r.valor(QStringLiteral("VALOR"))) > Money(); };
    Controle &credito = Direita(Negrito(c.resumo.soma(l - 95, 2, 95, 5, QStringLiteral("VALOR"), kMascaraGlobal)));
    credito.texto = QStringLiteral("CRÉDITO :");
    credito.condicao = positivo;
    Controle &debito = Direita(Negrito(c.resumo.soma(l - 95, 7, 95, 5, QStringLiteral("VALOR"), kMascaraGlobal)));
    debito.texto = QStringLiteral("DÉBITO :");
    // `positivo` is captured by value because the conditions are kept in the controls and run
    // after this function has returned.
    debito.condicao = [positivo](const Registro &r) { return !positivo(r); };
    Direita(Negrito(c.resumo.soma(l - 95, 12, 95, 5, QStringLiteral("VALOR"), kMascaraGlobal))).texto =
        QStringLiteral("TOTAL GERAL :");
    c.resumo.altura = 18;

    g.contas = std::make_unique<Relatorio>();
    Relatorio &cc = *g.contas;
    cc.nome = c.nome;
    cc.titulo.altura = TituloGlobal(cc, QStringLiteral("EXTRATO DE CONTAS CORRENTES"), periodo, hoje);
    // Grouped by code although the description is printed, so accounts described alike stay apart.
    // The header takes the earlier balance and the footer the current one from the account's rows,
    // which all carry the same figures.
    Grupo &porConta = cc.adicionaGrupo(QStringLiteral("CTA_CODIGO"));
    Negrito(porConta.cabecalho.rotulo(0, 1, 25, 5, QStringLiteral("CONTA :")));
    Negrito(porConta.cabecalho.campo(25, 1, l - 25, 5, QStringLiteral("CTA_DESCRICAO")));
    Negrito(porConta.cabecalho.rotulo(0, 6, 60, 5, QStringLiteral("SALDO ANTERIOR :")));
    Direita(porConta.cabecalho.campo(60, 6, 35, 5, QStringLiteral("SALDOANTERIOR"), kMascaraGlobal));
    Negrito(porConta.cabecalho.rotulo(0, 11, l - 60, 5, QStringLiteral("HISTÓRICO")));
    Negrito(porConta.cabecalho.rotulo(l - 60, 11, 25, 5, QStringLiteral("STATUS")));
    Direita(Negrito(porConta.cabecalho.rotulo(l - 35, 11, 35, 5, QStringLiteral("VALOR"))));
    porConta.cabecalho.altura = 16;
    cc.detalhe.memo(0, 0, l - 62, 5, QStringLiteral("HISTORICO"));
    cc.detalhe.campo(l - 60, 0, 25, 5, QStringLiteral("BCX_NATUREZA"));
    Direita(cc.detalhe.campo(l - 35, 0, 35, 5, QStringLiteral("VALOR"), kMascaraGlobal));
    cc.detalhe.altura = 5;
    Sombreia(cc.detalhe);
    Negrito(porConta.rodape.rotulo(0, 1, 60, 5, QStringLiteral("MOVIMENTAÇÃO DO DIA :  ")));
    // Summed from the printed rows, the same ones ContasCorrentesGlobal added up, so earlier
    // balance plus this line gives the current balance below it.
    Direita(porConta.rodape.soma(60, 1, 35, 5, QStringLiteral("VALOR"), kMascaraGlobal));
    Negrito(porConta.rodape.rotulo(0, 6, 60, 5, QStringLiteral("SALDO ATUAL :")));
    Direita(porConta.rodape.campo(60, 6, 35, 5, QStringLiteral("SALDOATUAL"), kMascaraGlobal));
    porConta.rodape.altura = 13;
    cc.dados = DadosDasLinhas(contas);

    g.pagas = std::make_unique<Relatorio>();
    Relatorio &p = *g.pagas;
    p.nome = c.nome;
    // No period is passed. This layout has no group either, so its headings go on the column
    // header instead of a group header.
    p.titulo.altura = TituloGlobal(p, QStringLiteral("CONTAS PAGAS DO PERÍODO"), {}, hoje);
    Negrito(p.cabecalhoColunas.rotulo(0, 0, 35, 5, QStringLiteral("Pl.Conta")));
    Negrito(p.cabecalhoColunas.rotulo(35, 0, l - 70, 5, QStringLiteral("Descrição")));
    Direita(Negrito(p.cabecalhoColunas.rotulo(l - 35, 0, 35, 5, QStringLiteral("Valor"))));
    p.cabecalhoColunas.altura = 6;
    p.detalhe.campo(0, 0, 35, 5, QStringLiteral("PLC_CONTA"));
    p.detalhe.memo(35, 0, l - 72, 5, QStringLiteral("RPG_HISTREL"));
    Direita(p.detalhe.campo(l - 35, 0, 35, 5, QStringLiteral("BXA_VALOR"), kMascaraGlobal));
    p.detalhe.altura = 5;
    Sombreia(p.detalhe);
    p.dados = DadosDasLinhas(pagas);
    p.resumo.linha(0, 1, l, 1);
    Direita(Negrito(p.resumo.soma(l - 95, 2, 95, 5, QStringLiteral("BXA_VALOR"), kMascaraGlobal))).texto =
        QStringLiteral("Valor total de títulos : ");
    p.resumo.altura = 8;

    // Plain pointers to reports owned by `g`. Returning or moving `g` moves only the owners, so
    // the addresses hold, but replacing or freeing `contas` or `pagas` before generating would
    // leave the chain dangling.
    c.proximo = &cc;
    cc.proximo = &p;
    return g;
}

FechamentoGlobal LeFechamentoGlobal(TDm &dm, const QDate &inicial, const QDate &final, const QDate &hoje)
{
    // The readers do not depend on one another, which matters because C++ does not fix the order
    // in which these arguments are evaluated. The same dates go to the queries and to the caption,
    // so the printed period is the one read.
    return RelatorioFechamentoGlobal(ResultadosCaixasGlobal(dm, inicial, final),
                                     ContasCorrentesGlobal(dm, inicial, final), ContasPagasGlobal(dm, inicial, final),
                                     inicial, final, hoje);
}

}  // namespace velkor
