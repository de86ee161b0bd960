/*
 * Opens, totals, closes and reopens the daily cash desk of a staff member. The writes run as
 * lambdas handed to ExecutaGravacao or ExecutaGravacaoRepetindo and answer with a Desfecho, done
 * or refused. A closing claims the desk row and its slots, reads the totals, tests the balance,
 * books the commission and only then stores the figures with the closed status. Reopening changes
 * the status back but leaves the commission entries, so the next closing compares what is earned
 * with what is already booked.
 */
#include "finance/caixadiario.h"

#include "admin/fornecedores.h"
#include "core/base/carimbos.h"
#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/database/auditoria.h"
#include "core/database/linhas.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/database/listagem.h"
#include "finance/estornocaixa.h"
#include "finance/financeiro.h"

#include <QSqlQuery>

namespace velkor::financeiro {

namespace {

const QString FormFechamento = QStringLiteral("TFrmFechamentoCaixa");

// The desk's row with its owner's codes, the sums of the desk's own
// movements and the commission of what it holds, read as one record.
const ColunasRegistro<TotaisCaixa> &colunasTotaisCaixa()
{
    // Built once, on the first call, and shared by later reads.
    static const ColunasRegistro<TotaisCaixa> c = [] {
        using T = TotaisCaixa;
        ColunasRegistro<T> t;
        t.data(QStringLiteral("cai_dtabertura"), &T::abertura)
            .texto(QStringLiteral("cai_hrabertura"), &T::hrAbertura)
            .inteiro(QStringLiteral("col_codigo"), &T::dono)
            .codigo(QStringLiteral("conta"), &T::conta)
            .codigo(QStringLiteral("plc_codigo"), &T::planoConta)
            .codigo(QStringLiteral("emp_codigo"), &T::empresa)
            .codigo(QStringLiteral("pes_codigo"), &T::fornecedor);
        // Each name here must match a column or alias in the select of leTotais; a new sum needs a
        // member, an entry here and a column there.
        const std::pair<const char *, Money T::*> somas[] = {
            {"dinheiro", &T::dinheiro}, {"cheque", &T::cheque},     {"cartao", &T::cartao},
            {"debito", &T::debito},     {"total", &T::total},       {"comissao", &T::comissao},
            {"comissaolancada", &T::comissaoLancada}, {"transfcheque", &T::transfCheque}};
        for (const auto &[coluna, membro] : somas) t.valor(QString::fromLatin1(coluna), membro);
        // The column is a count, of which only "more than zero" matters: it marks a desk that was
        // closed before.
        t.leitura(QStringLiteral("comissoes"), [](T &r, const QVariant &v) { r.jaFechado = v.toInt() > 0; });
        return t;
    }();
    return c;
}

// In the caller's transaction when there is one, so the closing reads what it stores.
std::optional<TotaisCaixa> leTotais(TDm &dm, int caixa)
{
    // The desk number is bound twice, first as the argument of caixa_numeros and then for the
    // where clause. The left join keeps a desk whose owner has no colaborador row.
    const QList<TotaisCaixa> l = colunasTotaisCaixa().lista(
        dm,
        QStringLiteral("select c.cai_dtabertura, c.cai_hrabertura, c.col_codigo, col.plc_codigo, col.emp_codigo, "
                       "col.pes_codigo, n.conta, n.dinheiro, n.cheque, n.cartao, n.debito, n.total, n.transfcheque, "
                       "n.comissaolancada, n.comissoes, "
                       "(select sum(r.rpg_vlrcomissao) from recpag r where r.cai_codigo = c.cai_codigo) as comissao "
                       "from caixa c left join colaborador col on col.col_codigo = c.col_codigo "
                       "cross join caixa_numeros(?) n where c.cai_codigo = ?"),
        {caixa, caixa});
    if (l.isEmpty()) return std::nullopt;
    TotaisCaixa t = l.front();
    // The desk number is not among the mapped columns, so it is filled in here; lancaComissao
    // needs it for the settlement and the debit.
    t.caixa = caixa;
    return t;
}

// A commission entry of the desk: the settled payable to its owner, its
// cost-centre share, the settlement and the debit, all on the desk's day, so
// that a desk closed after its day counts in that day's global closing.
void lancaComissao(TDm &dm, const TotaisCaixa &t, const Money &comissao)
{
    const QString usuario = UsuarioLog();
    // Drawn before the insert because the cost-centre share and the settlement refer to the title
    // by this code, each with instalment 1.
    const qint64 titulo = dm.GeraCodigo(QStringLiteral("gen_recpag"));
    // The owner's supplier record is the payee; an owner without one leaves
    // the title without a person, and so without a person's nature.
    const bool temFornecedor = t.fornecedor > 0;
    // A null that still carries the integer type, bound to both person columns when there is no
    // supplier.
    const QVariant nenhum(QMetaType::fromType<qint64>());
    dm.executa(QStringLiteral("insert into recpag (emp_codigo,rpg_codigo,rpg_parcela,plc_codigo,rpg_dtemissao,"
                              "rpg_dtvencimento,rpg_dtcobranca,rpg_tipo,rpg_natureza,rpg_valor,pes_codigo,pes_natureza,"
                              "rpg_pcldesc,rpg_microloggerou,rpg_dthrgerou,rpg_historico) "
                              "values (?,?,1,?,?,?,?,?,?,?,?,?,'01/01',?,current_timestamp,?)"),
               {t.empresa, titulo, t.planoConta, t.abertura, t.abertura, t.abertura, TituloPagar,
                constantes::natureza::ConsultaOuComissao, comissao.toVariant(),
                temFornecedor ? QVariant(t.fornecedor) : nenhum, temFornecedor ? QVariant(NaturezaFornecedor) : nenhum,
                usuario, HistoricoComissao});
    dm.executa(QStringLiteral("insert into rpgctcusto (ctc_codigo,rpg_codigo,rpg_parcela,rpc_valor) values (?,?,1,?)"),
               {BuscaCentroCustoEmpresa(t.empresa), titulo, comissao.toVariant()});
    // Drawn beforehand as well, since the bancocaixa row below points to this settlement.
    const qint64 bxa = dm.GeraCodigo(QStringLiteral("gen_baixa"));
    dm.executa(QStringLiteral("insert into baixa (cai_codigo,bxa_codigo,rpg_codigo,rpg_parcela,bxa_valor,bxa_dtbaixa,"
                              "bxa_desconto,bxa_dthrbaixa,bxa_porccomissao,bxa_vlrcomissao,bxa_microlog) "
                              "values (?,?,?,1,?,?,0,current_timestamp,0,0,?)"),
               {t.caixa, bxa, titulo, comissao.toVariant(), t.abertura, usuario});
    // The money leaving the desk. Its own code comes from the generator inside the statement
    // because nothing later in this function refers to it.
    dm.executa(QStringLiteral("insert into bancocaixa (bcx_codigo,bcx_origem,plc_codigo,bxa_codigo,cta_codigo,"
                              "bcx_natureza,bcx_dtemissao,bcx_dtvencimento,bcx_dtconciliacao,bcx_historico,bcx_valor,"
                              "bcx_tipo,bcx_microloggerou,bcx_dthrgerou,bcx_caixa,cai_codigo) "
                              "values (gen_id(gen_bancocaixa,1),?,?,?,?,?,?,?,?,?,?,?,?,current_timestamp,?,?)"),
               {origem::Caixa, t.planoConta, bxa, t.conta, Debito, t.abertura, t.abertura, t.abertura,
                HistoricoDebitoComissao, comissao.toVariant(), meio::Dinheiro, usuario, NoCaixa, t.caixa});
}

// The commission debits the desk's closings booked.
std::vector<qint64> debitosDeComissao(TDm &dm, int caixa)
{
    // The codes are collected into a list first, so FechaCaixa does its reversals after this query
    // has been read to the end.
    std::vector<qint64> r;
    QSqlQuery q = dm.executa(QStringLiteral("select bcx_codigo from caixa_lancamentos(?) where comissao = 1"), {caixa});
    while (ProximaLinha(dm, q)) r.push_back(q.value(0).toLongLong());
    return r;
}

}  // namespace

std::optional<TotaisCaixa> LeTotaisCaixa(TDm &dm, int caixa) { return leTotais(dm, caixa); }

// With a commission of 50,00, a desk total of 50,00 or 50,01 closes, while 49,99 (negative
// balance) and 50,02 are refused.
bool SaldoPermiteFechamento(const Money &saldo) { return !saldo.isNegative() && saldo <= Money::fromUnits(1); }

Desfecho AbreCaixa(TDm &dm, int colaborador, const QDate &dataEstacao, const QString &hora, int *codigo)
{
    // This refusal returns before anything is written and leaves `codigo` as the caller had it.
    if (DataDoServidor(dm) != dataEstacao) return Desfecho::recusado(DataDiferenteServidor);
    OpcoesGravacao o;
    o.form = QStringLiteral("TFrmAberturaCaixa");
    o.falha = ErroAbrirCaixa;
    int novo = -1;
    Desfecho d = ExecutaGravacao(dm, o, [&] {
        novo = int(dm.GeraCodigo(QStringLiteral("gen_caixa")));
        // The time is cut to hours and minutes: "08:15:42" is stored as "08:15".
        dm.executa(QStringLiteral("insert into caixa (cai_codigo,cai_hrabertura,cai_dtabertura,col_codigo) "
                                  "values (?,?,?,?)"),
                   {novo, hora.left(5), dataEstacao, colaborador});
        return Desfecho::feito(CaixaAbertoComSucesso);
    });
    if (!d.ok()) {
        // The generator may already have given a number although no desk was stored, so the caller
        // gets -1 instead of a code without a row.
        novo = -1;
        // Another workstation opened this user's desk of the day a moment ago.
        if (CaixaDoDia(dm, colaborador, dataEstacao) > 0)
            d = Desfecho::recusado(QStringLiteral("O caixa do dia ") + formataData(dataEstacao) +
                                   QStringLiteral(" já foi Aberto. "));
    }
    if (codigo) *codigo = novo;
    return d;
}

Desfecho FechaCaixa(TDm &dm, int caixa, const QString &hrFechamento, bool aceitaQualquerSaldo)
{
    OpcoesGravacao o;
    o.form = FormFechamento;
    o.falha = ErroFecharCaixa;
    // This `caixa` is the kind of message box, not the desk number of the parameter with the same
    // name.
    o.caixa = MsgInformacao;
    // Totals and differences are computed inside the lambda and nothing is carried outside it, so
    // each run starts from what the database holds then.
    return ExecutaGravacaoRepetindo(dm, o, [&] {
        // The desk row and every slot of the desk first: movements still
        // being written into it (each holds one slot, or the desk row in a
        // desk opened before the slots existed) are waited for and counted;
        // receipts that reach it after this wait and then find it closed.
        if (dm.executaComando(QStringLiteral("update caixa set cai_microlog = ? where cai_codigo = ? and cai_status = ?"),
                              {UsuarioLog(), caixa, CaixaAberto}) != 1)
            return Desfecho::recusado(CaixaJaFechado);
        // Must come before leTotais: totals read earlier would miss the movements this step waits
        // for.
        dm.executa(QStringLiteral("execute procedure caixa_ocupa_vagas(?)"), {caixa});
        const std::optional<TotaisCaixa> t = leTotais(dm, caixa);
        if (!t) return Desfecho::recusado(CaixaJaFechado);
        // With `aceitaQualquerSaldo` the test is skipped, but the balance is still stored as it
        // is, even when negative.
        if (!aceitaQualquerSaldo && !SaldoPermiteFechamento(t->saldo())) return Desfecho::recusado(SaldoNaoPermiteFechar);
        // A reopened desk books only the commission earned since its last
        // closing; one that holds less than was booked (a receipt reversed)
        // has its entries reversed and the whole booked again.
        const Money falta = t->comissao - t->comissaoLancada;
        // Earned 15,00 against 20,00 booked gives -5,00: every earlier debit is reversed and 15,00
        // booked anew, because the entry made here is always a debit of the desk.
        if (falta.isNegative()) {
            for (qint64 debito : debitosDeComissao(dm, caixa)) EstornaComissao(dm, debito, FormFechamento);
            lancaComissao(dm, *t, t->comissao);
        } else if (!t->jaFechado || !falta.isZero()) {
            // Earned 30,00 against 20,00 booked adds an entry of 10,00. A desk not closed before
            // gets its entry even when the commission is zero; a reopened one with no difference
            // gets none.
            lancaComissao(dm, *t, falta);
        }
        // The figures in `t` were read before the commission was booked and still hold, because
        // the total and the debits leave out the closings' commission entries. The closing date
        // copies the opening date, so a desk of the 10th closed on the 12th is stored as closed on
        // the 10th. The checked mark goes back to 0 with each closing.
        dm.executa(QStringLiteral("update caixa set cai_hrfechamento = ?, cai_dtfechamento = cai_dtabertura, "
                                  "cai_dinheiro = ?, cai_cheque = ?, cai_cartao = ?, cai_debito = ?, cai_comissao = ?, "
                                  "cai_saldofechamento = ?, cai_transfchequefechamento = ?, "
                                  "cai_microlog = ?, cai_conferido = 0, cai_status = ? where cai_codigo = ?"),
                   {hrFechamento.left(5), t->dinheiro.toVariant(), t->cheque.toVariant(), t->cartao.toVariant(),
                    t->debito.toVariant(), t->comissao.toVariant(), t->saldo().toVariant(),
                    t->transfCheque.toVariant(), UsuarioLog(), CaixaFechado, caixa});
        return Desfecho::feito(CaixaFechadoComSucesso);
    });
}

std::optional<int> CaixaFechadoDoDia(TDm &dm, int colaborador, const QDate &dia)
{
    // The status is part of the filter, so a desk of that day that is still open gives no result,
    // just like a day without a desk.
    QSqlQuery q = dm.executa(QStringLiteral("select cai_codigo from caixa where col_codigo = ? and cai_dtabertura = ? "
                                            "and cai_status = ?"),
                             {colaborador, dia, CaixaFechado});
    if (!ProximaLinha(dm, q)) return std::nullopt;
    return q.value(0).toInt();
}

Desfecho ReabreCaixa(TDm &dm, int caixa, const QString &tela)
{
    OpcoesGravacao o;
    o.form = QStringLiteral("TFrmReaberturaCaixa");
    o.falha.clear();
    return ExecutaGravacaoRepetindo(dm, o, [&] {
        // Kept in a variable because the same text is run and then written to the log. Only the
        // status, the closing date and the checking fields are reset; the stored sums remain until
        // the next closing overwrites them.
        const QString sql = QStringLiteral(
            "update caixa set cai_status = 0, cai_dtfechamento = null, cai_dtconferencia = null, "
            "cai_hrconferencia = null, cai_conferenciamicrolog = null, cai_conferido = 0 "
            "where cai_codigo = ? and cai_status = 1");
        // The status test in the where clause makes check and change one step: when two users
        // reopen the same desk, the second changes no row and is refused.
        if (dm.executaComando(sql, {caixa}) != 1) return Desfecho::recusado(SemCaixaFechado);
        GravaLogSql(sql, {caixa}, tela);
        return Desfecho::feito(CaixaReabertoComSucesso);
    });
}

Desfecho CaixaParaFechamentoRetroativo(TDm &dm, int usuario, const QDate &dia, int *caixa)
{
    const Linhas l = LeLinhas(dm,
                              QStringLiteral("select cai_status, cai_codigo from caixa where col_codigo = ? "
                                             "and cai_dtabertura = ?"),
                              {usuario, dia});
    // No desk and a desk already closed are refused with different messages; `caixa` is written
    // only on success. FechaCaixa tests the status again, since it may change between the two
    // calls.
    if (l.vazio()) return Desfecho::recusado(SemCaixaUsuarioData);
    if (l.valor(0, QStringLiteral("cai_status")).toInt() != CaixaAberto) return Desfecho::recusado(CaixaJaFechado);
    if (caixa) *caixa = l.valor(0, QStringLiteral("cai_codigo")).toInt();
    return Desfecho::feito();
}

QDate DiaDeCaixaAberto(TDm &dm, int usuario)
{
    // The ordering makes the oldest open day come first. With no open desk the result is an
    // invalid QDate, which callers must test for.
    QSqlQuery q = dm.executa(QStringLiteral("select cai_dtabertura from caixa where cai_status = 0 and col_codigo = ? "
                                            "order by cai_dtabertura"),
                             {usuario});
    return ProximaLinha(dm, q) ? q.value(0).toDate() : QDate();
}

Money TotalContagem(const std::array<qint64, 12> &quantidades)
{
    Money total;
    // Quantities go by position in Denominacoes, so both must keep the same order: 2 at index 0
    // and 3 at index 8 give 200,00 + 0,75 = 200,75.
    for (size_t i = 0; i < quantidades.size(); ++i) total += Denominacoes[i] * quantidades[i];
    return total;
}

}  // namespace velkor::financeiro
