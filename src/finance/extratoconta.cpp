/*
 * Builds the statement of one account out of bancocaixa and deletes movements from it.
 * MontaExtrato starts from the balance SaldoAnterior works out, then reads the rows in the chosen
 * order and carries the balance down them. Both apply the same kind filter, while the value,
 * history and document filters narrow the listed rows only. ExcluiMovimentoExtrato reads the
 * movement's partner, origin and settlement first and picks its deletes by them; within the
 * transaction the desk check has to come before the first delete. The cell colour and the
 * double-click answer depend only on a row already built.
 */
#include "finance/extratoconta.h"

#include "core/database/auditoria.h"
#include "core/database/linhas.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/database/rotinasbanco.h"
#include "finance/estornocaixa.h"
#include "finance/financeiro.h"
#include "finance/lancamentoconta.h"
#include "core/database/pesquisa.h"

#include <QSqlQuery>

namespace velkor::financeiro {

namespace {

// Appends text and no bound values, so the callers' value lists stay in step with their
// placeholders wherever this is called. TipoExtrato::Ambos adds nothing.
void condicaoTipo(const FiltroExtrato &f, QString &sql)
{
    if (f.tipo == TipoExtrato::Compensados) sql += QStringLiteral(" and bcx_dtconciliacao is not null");
    // A cheque that left for another account is not pending on this one,
    // nor are its moves there.
    if (f.tipo == TipoExtrato::NaoCompensados)
        sql += QStringLiteral(" and bcx_dtconciliacao is null") + CondicaoChequeNaConta();
}

// The movement code closes each order so that rows with the same date, value or history keep one
// fixed sequence; the running balance shown on a row depends on which rows come before it.
QString ordem(OrdemExtrato o)
{
    switch (o) {
    case OrdemExtrato::Vencimento: return QStringLiteral(" order by bcx_dtvencimento,bcx_codigo");
    case OrdemExtrato::Conciliacao: return QStringLiteral(" order by bcx_dtconciliacao,bcx_codigo");
    case OrdemExtrato::Valor: return QStringLiteral(" order by bcx_valor,bcx_codigo");
    case OrdemExtrato::Historico: return QStringLiteral(" order by bcx_historico,bcx_codigo");
    case OrdemExtrato::Emissao: break;
    }
    // Reached by Emissao, and by a value outside the enum as well.
    return QStringLiteral(" order by bcx_dtemissao,bcx_codigo");
}

// Adds the unsigned value to one side. Whatever is not exactly "C" counts as a debit.
void acumula(Extrato &e, const LinhaExtrato &l)
{
    if (l.natureza == Credito)
        e.creditos += l.valor;
    else
        e.debitos += l.valor;
}

// A statement row. bcx_debcred is read into the running balance: the caller
// turns each row's signed amount into the balance after it.
const ColunasRegistro<LinhaExtrato> &colunasLinhaExtrato()
{
    using L = LinhaExtrato;
    // Built on the first call and shared afterwards. The select in MontaExtrato names each of
    // these columns, so a field added here needs its column there too.
    static const auto c = ColunasRegistro<L>()
        .data(QStringLiteral("bcx_dtemissao"), &L::emissao)
        .data(QStringLiteral("bcx_dtvencimento"), &L::vencimento)
        .data(QStringLiteral("bcx_dtconciliacao"), &L::conciliacao)
        .valor(QStringLiteral("bcx_valor"), &L::valor)
        .valor(QStringLiteral("bcx_debcred"), &L::saldo)
        .texto(QStringLiteral("bcx_historico"), &L::historico)
        .codigo(QStringLiteral("bxa_codigo"), &L::baixa)
        .codigo(QStringLiteral("bcx_codigo"), &L::codigo)
        .texto(QStringLiteral("bcx_natureza"), &L::natureza)
        .inteiro(QStringLiteral("bcx_origem"), &L::origem)
        .momento(QStringLiteral("bcx_dthrgerou"), &L::gerou)
        .codigo(QStringLiteral("bcx_codtransf"), &L::codTransf);
    return c;
}

// What deleting a movement depends on.
struct MovimentoExcluido {
    int origem = 0;
    qint64 par = 0;  // the other side of a transfer
    // 0 when the movement has no settlement; the select turns null into 0.
    qint64 baixa = 0;
};

const ColunasRegistro<MovimentoExcluido> &colunasMovimentoExcluido()
{
    using M = MovimentoExcluido;
    static const auto c = ColunasRegistro<M>()
        .inteiro(QStringLiteral("bcx_origem"), &M::origem)
        .codigo(QStringLiteral("bcx_codtransf"), &M::par)
        .codigo(QStringLiteral("bxa_codigo"), &M::baixa);
    return c;
}

// The deletes of this file go through here so that each one leaves its text and values in logsql
// under the screen's name.
void exclui(TDm &dm, const QString &sql, const QVariantList &v, const QString &tela)
{
    dm.executa(sql, v);
    GravaLogSql(sql, v, tela);
}

// Whether a movement the delete would take (those `condicao` names) belongs
// to a desk that is not open: the desk closed with it in its totals, and its
// own reversal refuses it as well. Read inside the delete's transaction.
bool deCaixaFechado(TDm &dm, const QString &condicao, const QVariantList &v)
{
    // The parentheses around the condition matter: the payment delete passes an "or", and without
    // them the desk test would bind to its first half only.
    QSqlQuery caixas = dm.executa(
        QStringLiteral("select distinct b.cai_codigo from bancocaixa b where coalesce(b.cai_codigo,0) > 0 and (") +
            condicao + u')',
        v);
    // The codes are gathered first so that this query is finished before the slots are taken.
    QList<qint64> codigos;
    while (ProximaLinha(dm, caixas)) codigos << caixas.value(0).toLongLong();
    caixas.finish();
    // The slots come before the status is read, so a desk found open below cannot be closed until
    // this transaction ends.
    for (qint64 caixa : codigos) OcupaVagaCaixa(dm, caixa);
    // The left join with -1 for a missing status makes a movement whose desk row does not exist
    // count as not open. CaixaAberto is bound first because its placeholder stands before those of
    // the condition.
    QSqlQuery q = dm.executa(QStringLiteral("select first 1 1 from bancocaixa b "
                                            "left join caixa c on (c.cai_codigo = b.cai_codigo) "
                                            "where coalesce(b.cai_codigo,0) > 0 and coalesce(c.cai_status,-1) <> ? "
                                            "and (") +
                                 condicao + u')',
                             QVariantList{CaixaAberto} + v);
    return ProximaLinha(dm, q);
}

}  // namespace

std::optional<Money> SaldoAnterior(TDm &dm, const FiltroExtrato &f)
{
    // Each later rule replaces an earlier one; an end date without a start
    // gives a balance of nothing before it.
    QString data;
    QVariantList v{f.conta};
    // Stays invalid while the chosen date rule has no placeholder; only a valid limit is bound
    // below.
    QVariant limite;
    if (f.emissaoIni.isValid()) {
        data = QStringLiteral(" and bcx_dtemissao < ?");
        limite = f.emissaoIni;
    } else if (f.emissaoFim.isValid()) {
        // Matches no movement the statement lists, as those have codes above 0. The sum is then 0,
        // not nullopt, so the statement still opens with a previous balance row.
        data = QStringLiteral(" and bcx_codigo = -1");
    }
    if (f.vencimentoIni.isValid()) {
        // Takes the place of the issue-date rule instead of adding to it: with an issue start of 1
        // March and a due start of 10 March, the balance sums what fell due before 10 March,
        // whatever its issue date.
        data = QStringLiteral(" and bcx_dtvencimento < ?");
        limite = f.vencimentoIni;
    } else if (f.vencimentoFim.isValid()) {
        data = QStringLiteral(" and bcx_codigo = -1");
        // Drops an issue date set above; left in place it would be bound with no placeholder to
        // receive it.
        limite = QVariant();
    }
    if (data.isEmpty()) return std::nullopt;
    QString sql = QStringLiteral("select coalesce(sum(bcx_debcred),0) from bancocaixa where cta_codigo = ?");
    condicaoTipo(f, sql);
    sql += data;
    if (limite.isValid()) v << limite;
    QSqlQuery q = dm.executa(sql, v);
    return ProximaLinha(dm, q) ? Money::fromVariant(q.value(0)) : Money{};
}

Extrato MontaExtrato(TDm &dm, const FiltroExtrato &f)
{
    Extrato e;
    Money saldo;
    if (const std::optional<Money> ant = SaldoAnterior(dm, f)) {
        LinhaExtrato l;
        l.anterior = true;
        // The row shows the amount unsigned with its nature, and the balance signed: -50.00 gives
        // value 50.00, nature "D" and balance -50.00.
        l.valor = ant->isNegative() ? Money{} - *ant : *ant;
        l.natureza = ant->isNegative() ? Debito : Credito;
        l.historico = SaldoAnteriorTexto;
        l.saldo = *ant;
        saldo = *ant;
        // The opening balance enters the totals too, so credits minus debits starts from the same
        // figure as the running balance.
        acumula(e, l);
        e.linhas.push_back(l);
    }
    // The condition holds the whole select, and each filter appends its text and its value
    // together, which keeps the values in placeholder order.
    FiltroSql r{QStringLiteral("select bcx_dtemissao,bcx_dtvencimento,bcx_dtconciliacao,bcx_valor,bcx_debcred,"
                               "bcx_historico,bxa_codigo,bcx_codigo,bcx_natureza,bcx_origem,bcx_dthrgerou,"
                               "bcx_codtransf from bancocaixa where bcx_codigo > 0 and cta_codigo = ?"),
                {f.conta}};
    // The names a history holds are stored with "´" for the apostrophe.
    const FiltroSql historico = CondicaoComoGravado(QStringLiteral("bcx_historico"), Contenha, f.historico);
    r.condicao += historico.condicao;
    r.valores += historico.valores;
    if (f.emissaoIni.isValid()) r.acrescenta(" and bcx_dtemissao >= ?", f.emissaoIni);
    if (f.emissaoFim.isValid()) r.acrescenta(" and bcx_dtemissao <= ?", f.emissaoFim);
    // A negative limit is ignored just as 0 is.
    if (f.valorIni > Money{}) r.acrescenta(" and bcx_valor >= ?", f.valorIni.toVariant());
    if (f.valorFim > Money{}) r.acrescenta(" and bcx_valor <= ?", f.valorFim.toVariant());
    if (f.vencimentoIni.isValid()) r.acrescenta(" and bcx_dtvencimento >= ?", f.vencimentoIni);
    if (f.vencimentoFim.isValid()) r.acrescenta(" and bcx_dtvencimento <= ?", f.vencimentoFim);
    if (!f.documento.trimmed().isEmpty()) r.acrescenta(" and bcx_documento = ?", f.documento.trimmed());
    condicaoTipo(f, r.condicao);
    // Has to come last, since no condition can follow the order by.
    r.condicao += ordem(f.ordem);
    for (LinhaExtrato &l : colunasLinhaExtrato().lista(dm, r.condicao, r.valores)) {
        // The row arrives with its signed amount in saldo. From an opening 100.00, rows of 30.00
        // and -50.00 leave with balances 130.00 and 80.00.
        saldo += l.saldo;
        l.saldo = saldo;
        acumula(e, l);
        e.linhas.push_back(l);
    }
    return e;
}

// The partner code is tested before the origin, so a movement with a partner never reaches the
// switch and is deleted with its other side or refused.
Desfecho ExcluiMovimentoExtrato(TDm &dm, qint64 codigo, const QString &tela)
{
    const std::optional<MovimentoExcluido> m = colunasMovimentoExcluido().primeiro(
        dm,
        QStringLiteral("select bcx_origem, coalesce(bcx_codtransf,0) as bcx_codtransf, "
                       "coalesce(bxa_codigo,0) as bxa_codigo from bancocaixa where bcx_codigo = ?"),
        {codigo});
    if (!m) return Desfecho::recusado(LancamentoNaoExcluido);
    const int origemMov = m->origem;
    const qint64 par = m->par;
    const qint64 baixa = m->baixa;

    const QString movimento = QStringLiteral("delete from bancocaixa where bcx_codigo = ?");
    OpcoesGravacao o;
    o.form = tela;
    o.falha = LancamentoNaoExcluido;
    o.caixa = MsgInformacao;
    if (par > 0) {
        if (origemMov == origem::Caixa) return Desfecho::recusado(SoEstornoCaixa);
        if (origemMov != origem::ContaCorrente) return Desfecho::recusado(QString());
        return ExecutaGravacao(dm, o, [&] {
            // Either side may belong to a desk, so both are checked before the first is deleted.
            // One transaction takes the two, and neither account is left with half a transfer.
            if (deCaixaFechado(dm, QStringLiteral("b.bcx_codigo in (?, ?)"), {codigo, par}))
                return Desfecho::recusado(CaixaDoLancamentoFechado);
            exclui(dm, movimento, {codigo}, tela);
            exclui(dm, movimento, {par}, tela);
            return Desfecho::feito(LancamentoExcluido);
        });
    }
    switch (origemMov) {
    case 0:
    case origem::Caixa: return Desfecho::recusado(SoEstornoCaixa);
    case origem::ContaCorrente:
        return ExecutaGravacao(dm, o, [&] {
            if (deCaixaFechado(dm, QStringLiteral("b.bcx_codigo = ?"), {codigo}))
                return Desfecho::recusado(CaixaDoLancamentoFechado);
            // The entry's own title: its shares, its settlement and itself go with it.
            const QList<ChaveParcela> titulos = ColunasChaveParcela().lista(
                dm, QStringLiteral("select rpg_codigo,rpg_parcela from baixa where bxa_codigo = ?"), {baixa});
            exclui(dm, movimento, {codigo}, tela);
            if (baixa > 0) exclui(dm, QStringLiteral("delete from baixa where bxa_codigo = ?"), {baixa}, tela);
            for (const auto &[titulo, parcela] : titulos) {
                // Only a title the entry itself created.
                QSqlQuery m = dm.executa(QStringLiteral("select 1 from recpag where rpg_codigo = ? and rpg_parcela = ? "
                                                        "and rpg_origem = ?"),
                                         {titulo, parcela, OrigemLancamentoManual});
                const bool manual = ProximaLinha(dm, m);
                m.finish();
                // A title of another origin that was settled by this entry keeps its row and its
                // shares; only the settlement goes.
                if (!manual) continue;
                // The shares are found by the title's key and go before the title itself.
                exclui(dm, QStringLiteral("delete from rpgctcusto where rpg_codigo = ? and rpg_parcela = ?"),
                       {titulo, parcela}, tela);
                exclui(dm, QStringLiteral("delete from recpag where rpg_codigo = ? and rpg_parcela = ? and rpg_origem = ?"),
                       {titulo, parcela, OrigemLancamentoManual}, tela);
            }
            return Desfecho::feito(LancamentoExcluido);
        });
    case 5:
    case origem::Pagamento:
        return ExecutaGravacao(dm, o, [&] {
            // The delete takes every movement of the settlement, so the check covers them all and
            // not just the one selected: a single closed desk among them refuses the whole delete.
            if (deCaixaFechado(dm, QStringLiteral("b.bcx_codigo = ? or b.bxa_codigo = ?"),
                               {codigo, baixa > 0 ? baixa : -1}))
                return Desfecho::recusado(CaixaDoLancamentoFechado);
            exclui(dm, QStringLiteral("delete from bancocaixa where bxa_codigo = ?"), {baixa}, tela);
            exclui(dm, QStringLiteral("delete from baixa where bxa_codigo = ?"), {baixa}, tela);
            return Desfecho::feito(LancamentoExcluido);
        });
    // Monthly-fee receipts and cheque movements without a partner code end here.
    default: return Desfecho::recusado(QString());
    }
}

QColor CorCelulaExtrato(const LinhaExtrato &l, int coluna, bool selecionada, int linhas)
{
    // The invalid colour returned here leaves the cell as the grid draws it.
    if (selecionada || linhas < 2) return {};
    if (coluna == colunaextrato::Valor) return l.natureza == Credito ? QColor(Qt::blue) : VermelhoExtrato;
    if (coluna == colunaextrato::Saldo) return l.saldo > Money() ? QColor(Qt::blue) : VermelhoExtrato;
    return {};
}

// The tests run from the most specific: a transfer made at a cash desk gets the transfer text, not
// the cash-desk one.
AcaoDuploClique AcaoAoAbrir(const LinhaExtrato &l)
{
    // The previous balance row stands for no single movement, so there is nothing to open or
    // explain.
    if (l.anterior) return {};
    if (l.codTransf > 0)
        return {QStringLiteral("Lançamento originado a partir de uma transferência, não pode ser alterado, somente "
                               "excluído."),
                false};
    switch (l.origem) {
    case 0:
        return {QStringLiteral("Lançamento originado de uma baixa de contas a receber ou pagar, não é permitido a "
                               "alteração, efetue o estorno caso queira alterar."),
                false};
    case origem::Caixa: return {QStringLiteral("Lançamento originado de uma caixa, não é possível alterar."), false};
    case origem::Pagamento: return {QString(), true};
    // Neither a text nor an opening: the double-click does nothing.
    default: return {};
    }
}

}  // namespace velkor::financeiro
