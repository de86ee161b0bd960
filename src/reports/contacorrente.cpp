/*
 * Reads the movements of one bank account, gives each a running balance and prints or exports
 * them. LeContaCorrente puts the steps together: the movements of the period, the balance before
 * it, then one pass that adds the SALDO field and splits the amounts into reconciled and future.
 * RelatorioContaCorrente needs that result, because it prints SALDO; the spreadsheet uses only
 * fields of the query. The same chosen date drives the filter, the order, the column title and the
 * printed field.
 */
#include "reports/contacorrente.h"

#include "core/base/locale.h"
#include "core/database/dm.h"
#include "core/report/mascara.h"
#include "reports/linhasplanilha.h"

namespace velkor {

using namespace relatorio;

namespace {

// The text and the values grow together: the values are bound by position, so each "?" added to
// sql needs its value added at the same point.
struct CondicaoContaCorrente {
    QString sql;
    QVariantList valores;
};

// The account, the situation and, when `periodo`, the period on the chosen date.
CondicaoContaCorrente CondicaoConta(const FiltroContaCorrente &f)
{
    // Only the account and the situation are set here. The callers add the dates themselves, as
    // the list and the previous balance need opposite sides of the start date.
    CondicaoContaCorrente c{QStringLiteral(" where cta_codigo = ?"), {f.conta}};
    // A movement of exactly 0 is neither credit nor debit and appears only when no situation is
    // chosen.
    if (f.situacao == SituacaoContaCorrente::Credito) c.sql += QStringLiteral(" and bcx_debcred > 0");
    if (f.situacao == SituacaoContaCorrente::Debito) c.sql += QStringLiteral(" and bcx_debcred < 0");
    return c;
}

Money ValorMovimento(const QVariant &v) { return Money::fromVariant(v); }

}  // namespace

QStringList TextosDataContaCorrente()
{
    return {QStringLiteral("EMISSÃO"), QStringLiteral("VENCIMENTO"), QStringLiteral("CONCILIAÇÃO")};
}

QStringList TextosSituacaoContaCorrente()
{
    return {QStringLiteral("QUALQUER"), QStringLiteral("SOMENTE CRÉDITO"), QStringLiteral("SOMENTE DÉBITO")};
}

QString TituloDataContaCorrente(DataContaCorrente d)
{
    switch (d) {
    case DataContaCorrente::Vencimento: return QStringLiteral("Vencimento");
    case DataContaCorrente::Conciliacao: return QStringLiteral("Conciliação");
    default: return QStringLiteral("Emissão");
    }
}

// Gives one of three fixed names, used in lower case as SQL text, where a "?" could not stand for
// a column, and as it is for the report's field.
QString CampoDataContaCorrente(DataContaCorrente d)
{
    switch (d) {
    case DataContaCorrente::Vencimento: return QStringLiteral("BCX_DTVENCIMENTO");
    case DataContaCorrente::Conciliacao: return QStringLiteral("BCX_DTCONCILIACAO");
    default: return QStringLiteral("BCX_DTEMISSAO");
    }
}

Linhas MovimentosContaCorrente(TDm &dm, const FiltroContaCorrente &f)
{
    const QString data = CampoDataContaCorrente(f.data).toLower();
    CondicaoContaCorrente c = CondicaoConta(f);
    // Without a start date the list goes back to the first movement; the end date is bound in
    // either case.
    if (f.inicial.isValid()) {
        c.sql += QStringLiteral(" and ") + data + QStringLiteral(" >= ?");
        c.valores << f.inicial;
    }
    // A movement with null in the chosen column fails this comparison. By reconciliation date the
    // list therefore holds reconciled movements only, and the future sum in LeContaCorrente stays
    // at zero.
    c.sql += QStringLiteral(" and ") + data + QStringLiteral(" <= ?");
    c.valores << f.finalEfetivo();
    // The debit keeps its sign: a movement of -50 gives credito 0 and debito -50. The code after
    // the date fixes the order within a day, and with it the running balance shown on each row.
    return LeLinhas(dm,
                    QStringLiteral("select bcx_documento, bcx_codigo, bcx_historico, bcx_debcred, bcx_dtconciliacao, "
                                   "bcx_dtvencimento, bcx_dtemissao, "
                                   "iif(bcx_debcred >= 0, bcx_debcred, 0.00) as credito, "
                                   "iif(bcx_debcred < 0, bcx_debcred, 0.00) as debito from bancocaixa") +
                        c.sql + QStringLiteral(" order by ") + data + QStringLiteral(", bcx_codigo"),
                    c.valores);
}

Money SaldoAnteriorContaCorrente(TDm &dm, const FiltroContaCorrente &f)
{
    // With no start date the list already holds all earlier movements, so there is nothing to
    // carry forward.
    if (!f.inicial.isValid()) return {};
    CondicaoContaCorrente c = CondicaoConta(f);
    // Strictly before the start date, where the list takes from that date on, so a movement on the
    // day itself counts once. The situation applies here too: with credits alone chosen, the
    // previous balance is the sum of earlier credits.
    c.sql += QStringLiteral(" and ") + CampoDataContaCorrente(f.data).toLower() + QStringLiteral(" < ?");
    c.valores << f.inicial;
    const Linhas l = LeLinhas(dm, QStringLiteral("select coalesce(sum(bcx_debcred), 0) as saldoanterior from bancocaixa") +
                                      c.sql,
                              c.valores);
    // A sum without grouping gives one row even when nothing matches, and the coalesce makes it 0,
    // so row 0 can be read directly.
    return ValorMovimento(l.valor(0, QStringLiteral("SALDOANTERIOR")));
}

relatorios::ContaCorrente LeContaCorrente(TDm &dm, const FiltroContaCorrente &f)
{
    relatorios::ContaCorrente c;
    c.movimentos = MovimentosContaCorrente(dm, f);
    // An empty period returns before the earlier balance is read: it stays at its initial value
    // and no SALDO field is added.
    if (c.movimentos.vazio()) return c;
    c.saldoAnterior = SaldoAnteriorContaCorrente(dm, f);
    Money saldo = c.saldoAnterior;
    c.movimentos.campos << QStringLiteral("SALDO");
    // From a previous balance of 100, a reconciled 50 and then an open -30 give balances of 150
    // and 120, with 50 reconciled and -30 future. The previous balance enters the running balance
    // but neither of these two sums. The rows must stay in the order of the query for SALDO to
    // make sense.
    for (int i = 0; i < c.movimentos.tamanho(); ++i) {
        const Money valor = ValorMovimento(c.movimentos.valor(i, QStringLiteral("BCX_DEBCRED")));
        saldo += valor;
        (c.movimentos.valor(i, QStringLiteral("BCX_DTCONCILIACAO")).isNull() ? c.posicao.futuro
                                                                              : c.posicao.conciliado) += valor;
        c.movimentos.valores[i] << saldo.toVariant();
    }
    return c;
}

// Zero counts as positive and is blue.
QColor CorSaldo(Money saldo) { return saldo < Money() ? QColor(Qt::red) : QColor(Qt::blue); }

std::unique_ptr<Relatorio> RelatorioContaCorrente(const relatorios::ContaCorrente &c, const FiltroContaCorrente &f,
                                                  const QString &conta)
{
    auto r = std::make_unique<Relatorio>();
    r->nome = QStringLiteral("Conta corrente");
    r->papel = Papel::A4();
    const double l = r->papel.larguraUtil();
    const QString mascara = QStringLiteral(",0.00");
    // Date, history, document, value, balance.
    const double xHist = 22, xDoc = l - 90, xValor = l - 60, xSaldo = l - 30;

    Banda &t = r->titulo;
    t.rotulo(0, 18, 30, 5, QStringLiteral("CONTA : ")).fonte.negrito = true;
    t.rotulo(30, 18, l - 30, 5, conta);
    t.rotulo(0, 23, 30, 5, QStringLiteral("PERIODO :")).fonte.negrito = true;
    t.rotulo(30, 23, l - 30, 5,
             formataData(f.inicial) + QStringLiteral(" a ") + formataData(f.finalEfetivo()));
    const struct {
        double x, largura;
        QString texto;
        Qt::Alignment alinhamento;
    } titulos[] = {{0, xHist, TituloDataContaCorrente(f.data), Qt::AlignLeft},
                   {xHist, xDoc - xHist, QStringLiteral("LANCAMENTO"), Qt::AlignLeft},
                   {xDoc, 30, QStringLiteral("DOCUMENTO"), Qt::AlignLeft},
                   {xValor, 30, QStringLiteral("VALOR"), Qt::AlignRight},
                   {xSaldo, 30, QStringLiteral("SALDO"), Qt::AlignRight}};
    for (const auto &tt : titulos) {
        Controle &k = t.rotulo(tt.x, 30, tt.largura, 5, tt.texto);
        k.fonte.negrito = true;
        k.alinhamento = tt.alinhamento;
    }
    t.linha(0, 35, l, 35);
    t.rotulo(0, 36, xHist, 5, formataData(f.inicial));
    t.rotulo(xHist, 36, xDoc - xHist, 5, QStringLiteral("SALDO ANTERIOR"));
    t.rotulo(xValor, 36, 30, 5, formataMascara(mascara, c.saldoAnterior)).alinhamento = Qt::AlignRight;
    Controle &anterior = t.rotulo(xSaldo, 36, 30, 5, formataMascara(mascara, c.saldoAnterior));
    anterior.alinhamento = Qt::AlignRight;
    // This balance is the same for the whole report, so its colour is set once here; the rows get
    // theirs at print time.
    anterior.cor = CorSaldo(c.saldoAnterior);
    t.altura = 42;

    Banda &d = r->detalhe;
    d.campo(0, 0, xHist, 5, CampoDataContaCorrente(f.data));
    // The 2 units taken off the width keep a long history clear of the document number.
    d.memo(xHist, 0, xDoc - xHist - 2, 5, QStringLiteral("BCX_HISTORICO"));
    d.campo(xDoc, 0, 30, 5, QStringLiteral("BCX_DOCUMENTO"));
    d.campo(xValor, 0, 30, 5, QStringLiteral("BCX_DEBCRED"), mascara).alinhamento = Qt::AlignRight;
    Controle &saldo = d.campo(xSaldo, 0, 30, 5, QStringLiteral("SALDO"), mascara);
    saldo.alinhamento = Qt::AlignRight;
    saldo.nome = QStringLiteral("lbSaldo");
    d.altura = 5;
    // One control prints the balance of all rows, so its colour is set again before each one,
    // found by the name given above.
    d.antesImprimir = [](ContextoImpressao &ctx) {
        ctx.controle(QStringLiteral("lbSaldo")).cor = CorSaldo(Money::fromVariant(ctx.valor(QStringLiteral("SALDO"))));
    };
    r->dados = DadosDasLinhas(c.movimentos);

    Banda &s = r->resumo;
    s.linha(0, 1, l, 1);
    s.rotulo(0, 2, l, 5, QStringLiteral("POSICAO DO CONTA CORRENTE")).fonte.negrito = true;
    // The available balance is the reconciled sum shown again, and the only one of the four
    // coloured by its sign.
    const struct {
        QString texto;
        Money valor;
        bool colorido;
    } posicoes[] = {{QStringLiteral("FUTUROS : "), c.posicao.futuro, false},
                    {QStringLiteral("CONCILIADOS :"), c.posicao.conciliado, false},
                    {QStringLiteral("(=) SALDO GERENCIAL : "), c.posicao.gerencial(), false},
                    {QStringLiteral("(=) SALDO DISPONIVEL : "), c.posicao.conciliado, true}};
    double y = 8;
    for (const auto &p : posicoes) {
        s.rotulo(0, y, 60, 5, p.texto).fonte.negrito = true;
        Controle &v = s.rotulo(60, y, 35, 5, formataMascara(mascara, p.valor));
        v.alinhamento = Qt::AlignRight;
        if (p.colorido) v.cor = CorSaldo(p.valor);
        y += 5;
    }
    // The four positions take y from 8 to 28, so the band ends at 29; a position added to the
    // table makes it grow by itself.
    s.altura = y + 1;
    return r;
}

TabelaExportacao PlanilhaContaCorrente(const Linhas &m)
{
    // Fields are picked by name, so rows with or without SALDO both serve; the balance is not
    // exported.
    return TabelaDasLinhas(m, {{QStringLiteral("Documento"), QStringLiteral("BCX_DOCUMENTO")},
                               {QStringLiteral("Código"), QStringLiteral("BCX_CODIGO")},
                               {QStringLiteral("Histórico"), QStringLiteral("BCX_HISTORICO")},
                               {QStringLiteral("Valor"), QStringLiteral("BCX_DEBCRED")},
                               {QStringLiteral("Dt.Conciliação"), QStringLiteral("BCX_DTCONCILIACAO")},
                               {QStringLiteral("Dt.Vencimento"), QStringLiteral("BCX_DTVENCIMENTO")},
                               {QStringLiteral("Dt.Emissão"), QStringLiteral("BCX_DTEMISSAO")},
                               {QStringLiteral("Crédito"), QStringLiteral("CREDITO")},
                               {QStringLiteral("Débito"), QStringLiteral("DEBITO")}});
}

}  // namespace velkor
