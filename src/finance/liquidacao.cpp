/*
 * Records the settlement of instalments and the money that paid them, writing one baixa row per
 * instalment and one bancocaixa row per means of payment, tied by a shared settlement code. A
 * single settlement goes through its own repeatable transaction, while a batch is written inside
 * the caller's. On both paths the amounts and accounts are checked first, then the codes are
 * reserved together with the desk's state, then the instalments are taken, and the movements come
 * last. A cost charged on a receipt is first written as a payable title, and the settlement built
 * for it is handed back for the caller to write.
 */
#include "finance/liquidacao.h"

#include "core/base/carimbos.h"
#include "core/base/sqlliterals.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/database/preparados.h"
#include "core/database/rotinasbanco.h"
#include "members/carnependente.h"

#include <QSqlQuery>

#include <algorithm>

namespace velkor::financeiro {

namespace {

// Code 0 means none here and is bound as a typed null, so the column stays empty instead of
// pointing at a record 0.
QVariant codigoBaixa(qint64 v) { return v == 0 ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(v); }
QVariant textoBaixa(const QString &t) { return TextoValor(t, true); }
QVariant dataBaixa(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

// Checks the amounts without touching the database. Instalments paying 60.00 and 40.00 pass with
// means of 70.00 and 30.00, and are refused with 70.00 and 20.00, since both sums must be equal to
// the cent.
Desfecho confereValores(const Liquidacao &l)
{
    if (l.parcelas.empty()) return Desfecho::recusado(SemParcelas);
    Money parcelas;
    for (const ParcelaLiquidada &p : l.parcelas) {
        const QString erro = ValidaValoresParcela(p.pendenteListado, p.juros, p.multa, p.desconto, p.pago());
        if (!erro.isEmpty()) return Desfecho::recusado(erro);
        parcelas += p.pago();
    }
    Money meios;
    for (const MeioLiquidacao &m : l.meios) {
        // A fully discounted payment still records its (zero) means.
        if (m.valor.isNegative() || (m.valor.isZero() && !parcelas.isZero()))
            return Desfecho::recusado(MeiosDiferentes);
        meios += m.valor;
    }
    if (meios != parcelas) return Desfecho::recusado(MeiosDiferentes);
    return Desfecho::feito();
}

// The instalment is taken (its row locked until the end of the transaction)
// only while it is still open with the pending value listed. A return's
// settlement marks the title with its return and the bank's occurrence.
bool tomaParcela(ComandosPreparados &sql, const Liquidacao &l, const ParcelaLiquidada &p, const QString &usuario)
{
    return sql.primeiro(QStringLiteral("select tomada from recpag_toma_parcela(?, ?, ?, ?, ?, ?, ?)"),
                        {p.codigo, p.parcela, l.tipoTitulo, qint64(p.pendenteListado.units()), usuario,
                         codigoBaixa(l.retorno), textoBaixa(l.ocorrencia)})
               .toInt() == 1;
}

// A means may name its own account; otherwise its movement falls on the settlement's account.
qint64 contaDoMeio(const Liquidacao &l, const MeioLiquidacao &m) { return m.contaMovimento > 0 ? m.contaMovimento : l.conta; }

// A movement on no account belongs to no desk and no statement: the money
// would vanish from the cashier's closing.
Desfecho confereContas(const Liquidacao &l)
{
    for (const MeioLiquidacao &m : l.meios)
        if (contaDoMeio(l, m) <= 0) return Desfecho::recusado(MovimentoSemConta);
    return Desfecho::feito();
}

// The codes before the blocks taken for a run: the run's settlements and
// movements number from the next one on.
struct Codigos {
    qint64 baixa = 0;
    qint64 movimento = 0;
};

// One trip for a block of settlement codes, a block of movement codes and the desk's state.
// The desk's slot is taken before its state is read: a closing that comes
// after waits for this receipt and counts it, and one that went before is
// seen as closed; read before the slot, the state could be of a desk closed
// a moment later, and the receipt would land in a closed desk.
Desfecho reservaCodigos(ComandosPreparados &sql, int caixa, qint64 baixas, qint64 movimentos, Codigos *c)
{
    QSqlQuery &q = sql.primeiraLinha(QStringLiteral("select baixa, movimento, status from caixa_reserva_codigos(?, ?, ?)"),
                                     {caixa, baixas, movimentos});
    // The query gives the last code of each block, so taking off the block's size leaves the code
    // before its first. With 3 settlements asked and 120 returned, this keeps 117 and the run uses
    // 118 to 120.
    c->baixa = q.value(0).toLongLong() - baixas;
    c->movimento = q.value(1).toLongLong() - movimentos;
    // A null status counts as not open, which refuses the run only when a desk was actually given.
    const bool caixaAberto = !q.value(2).isNull() && q.value(2).toInt() == CaixaAberto;
    q.finish();
    if (caixa > 0 && !caixaAberto) return Desfecho::recusado(CaixaNaoAberto);
    return Desfecho::feito();
}

// The instalments taken and their baixa rows under settlement code `bxa`.
Desfecho baixaParcelas(ComandosPreparados &sql, const Liquidacao &l, const QString &usuario, qint64 bxa)
{
    // Every instalment is taken before the first baixa row is inserted. A refusal halfway leaves
    // the earlier ones taken until the caller's transaction is rolled back, so this must never run
    // outside one.
    for (const ParcelaLiquidada &p : l.parcelas)
        if (!tomaParcela(sql, l, p, usuario))
            return Desfecho::recusado(ParcelaNaoPendente.arg(p.parcela).arg(p.codigo));

    const QString baixa = QStringLiteral(
        "insert into baixa (cai_codigo,bxa_codigo,rpg_codigo,rpg_parcela,bxa_valor,bxa_juros,bxa_multa,bxa_desconto,"
        "bxa_dtbaixa,bxa_dthrbaixa,bxa_porccomissao,bxa_vlrcomissao,bxa_microlog,ret_codigo) "
        "values (?,?,?,?,?,?,?,?,?,current_timestamp,?,?,?,?)");
    for (const ParcelaLiquidada &p : l.parcelas)
        sql.executa(baixa, {l.caixa, bxa, p.codigo, p.parcela, p.valor.toVariant(), p.juros.toVariant(),
                            p.multa.toVariant(), p.desconto.toVariant(), l.data, p.porcComissao.toVariant(),
                            p.comissao.toVariant(), usuario, codigoBaixa(l.retorno)});
    return Desfecho::feito();
}

// The money of settlement `bxa`: a bancocaixa row per means, numbered after `bcx`.
void movimentaMeios(ComandosPreparados &sql, const Liquidacao &l, const QString &usuario, qint64 bxa, qint64 &bcx,
                    std::vector<qint64> *movimentos)
{
    // The values are bound by position, so a column added here needs its value at the same place
    // in the list below.
    const QString movimento = QStringLiteral(
        "insert into bancocaixa (bcx_caixa,bcx_codigo,cta_codigo,bxa_codigo,bcx_origem,bcx_natureza,bcx_dtemissao,"
        "emi_codigo,bcx_dtvencimento,bcx_dtconciliacao,bcx_conta,bcx_tipo,bcx_situacao,chs_codigo,bcx_historico,"
        "bcx_valor,cai_codigo,bcx_banco,bcx_agencia,bcx_microloggerou,bcx_dthrgerou,bcx_ncheque,ret_codigo,"
        "bcx_documento) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,current_timestamp,?,?,?)");
    const QVariant historico = textoBaixa(l.historico);
    for (const MeioLiquidacao &m : l.meios) {
        // The counter holds the last code used and is the caller's own variable, so the next
        // settlement of a batch goes on numbering where this one stopped.
        ++bcx;
        const bool dinheiro = m.tipo == meio::Dinheiro;
        // A card row keeps its number where a cheque keeps the account.
        const QString conta = m.tipo == meio::Cartao ? m.numero : m.conta;
        // Cash is due and reconciled on the settlement's date and carries no account text. Any
        // other means keeps its own due date and starts with no reconciliation date. Only a cheque
        // gets the cheque situation code.
        sql.executa(
            movimento,
            {NoCaixa, bcx, contaDoMeio(l, m), bxa, l.origem, l.natureza, l.data,
             codigoBaixa(m.emitente),
             dinheiro ? l.data : dataBaixa(m.vencimento), dinheiro ? QVariant(l.data) : dataBaixa(QDate()),
             dinheiro ? textoBaixa(QString()) : textoBaixa(conta), m.tipo,
             dinheiro ? SituacaoDinheiro : SituacaoRecebido,
             m.tipo == meio::Cheque ? codigoBaixa(l.situacaoCheque) : codigoBaixa(0), historico, m.valor.toVariant(),
             l.caixa, textoBaixa(m.banco), textoBaixa(m.agencia), usuario, textoBaixa(m.numero),
             codigoBaixa(l.retorno), textoBaixa(m.documento)});
        if (m.tipo == meio::Cheque && !l.eventoCheque.isEmpty())
            GravaEventoCheque(bcx, bcx, l.eventoCheque, l.observacaoCheque);
        if (movimentos) movimentos->push_back(bcx);
    }
}

// Must run inside a transaction: the reserved desk slot and the taken instalments are held until
// it ends. The settlement code is handed out before the commit, so it means something only if the
// whole write succeeds.
Desfecho escreve(ComandosPreparados &sql, const Liquidacao &l, qint64 *codigo, std::vector<qint64> *movimentos)
{
    if (Desfecho d = confereContas(l); !d.ok()) return d;
    const QString usuario = UsuarioLog();
    Codigos c;
    if (Desfecho d = reservaCodigos(sql, l.caixa, 1, qint64(l.meios.size()), &c); !d.ok()) return d;
    const qint64 bxa = c.baixa + 1;
    if (Desfecho d = baixaParcelas(sql, l, usuario, bxa); !d.ok()) return d;
    movimentaMeios(sql, l, usuario, bxa, c.movimento, movimentos);
    if (l.carne > 0) RegistraCarnePendente(sql, ContaCarneRecebimento, bxa, l.carne);
    if (codigo) *codigo = bxa;
    return Desfecho::feito();
}

}  // namespace

size_t IncluiMeio(std::vector<MeioLiquidacao> &meios, const MeioLiquidacao &m)
{
    const auto mesmo = [&](const MeioLiquidacao &x) {
        return x.tipo == m.tipo && x.banco == m.banco && x.agencia == m.agencia && x.conta == m.conta &&
               x.numero == m.numero && x.vencimento == m.vencimento && x.emitente == m.emitente &&
               x.contaMovimento == m.contaMovimento && x.documento == m.documento;
    };
    const auto igual = std::find_if(meios.begin(), meios.end(), mesmo);
    if (igual != meios.end()) {
        igual->valor += m.valor;
        return size_t(igual - meios.begin());
    }
    meios.push_back(m);
    return meios.size() - 1;
}

// For example, 100.00 pending with 2.00 interest, 1.00 fine and 3.00 discount comes to 100.00.
Money ValorBaixaCalculado(const Money &pendente, const Money &juros, const Money &multa, const Money &desconto)
{
    return pendente + juros + multa - desconto;
}

// Returns an empty text when the values are valid, else the message to show. Paying less than the
// calculated value is accepted; paying more is not.
QString ValidaValoresParcela(const Money &pendente, const Money &juros, const Money &multa, const Money &desconto,
                             const Money &pago, SentidoBaixa sentido)
{
    if (juros.isNegative() || multa.isNegative() || desconto.isNegative()) return ValoresNegativos;
    if (pago > ValorBaixaCalculado(pendente, juros, multa, desconto))
        return sentido == SentidoBaixa::Pagar ? PagoAcimaDoPendente : RecebidoAcimaDoPendente;
    // A payment of zero passes only when the discount cancels everything due, such as 100.00
    // pending with 100.00 discount. This has to come before the next test, which refuses any
    // payment of zero.
    if (pago.isZero() && desconto > Money{} && ValorBaixaCalculado(pendente, juros, multa, desconto) == pago) return {};
    if (pago <= Money{}) return ValorBaixaZero;
    return {};
}

// A rate of 1000000 units stands for the whole amount, so 50000 units on 100.00 give 5.00.
Money ComissaoParcela(const Money &pendente, const Taxa &percentual)
{
    return pendente.mulDiv(percentual.units(), 1000000);
}

// The amounts are checked before any transaction is opened. The movement codes are appended to the
// caller's list, and only on success.
Desfecho GravaLiquidacao(TDm &dm, const Liquidacao &l, qint64 *codigo, std::vector<qint64> *movimentos)
{
    if (Desfecho d = confereValores(l); !d.ok()) return d;
    OpcoesGravacao o;
    o.form = l.form;
    o.falha = l.falha;
    o.caixa = MsgInformacao;
    std::vector<qint64> escritos;
    ComandosPreparados sql(dm);
    Desfecho d = ExecutaGravacaoRepetindo(dm, o, [&] {
        // The body may run again after a failed attempt, whose codes must not stay in the list.
        escritos.clear();
        return escreve(sql, l, codigo, &escritos);
    });
    if (d.ok() && movimentos) movimentos->insert(movimentos->end(), escritos.begin(), escritos.end());
    return d;
}

// Writes the title with a single instalment, dated and due on the model's date, and returns the
// settlement that pays it in full. Nothing is settled here: the caller passes the result on in the
// same transaction.
Liquidacao EscreveTituloCusto(TDm &dm, ComandosPreparados &sql, const Liquidacao &molde, const CustoRecebimento &c)
{
    const qint64 titulo = dm.GeraCodigo(QStringLiteral("gen_recpag"));
    const bool cobrado = c.cobrado.codigo > 0;
    sql.executa(QStringLiteral("insert into recpag (rpg_codigo,rpg_parcela,rpg_tipo,rpg_origem,plc_codigo,emp_codigo,"
                               "rpg_dtemissao,rpg_dtvencimento,rpg_valor,rpg_historico,rpg_documento,rpg_pcldesc,"
                               "rpg_microloggerou,rpg_dthrgerou,rpg_codtitulocobrado,rpg_pcltitulocobrado) "
                               "values (?,1,?,?,?,?,?,?,?,?,?,'01/01',?,current_timestamp,?,?)"),
                {titulo, TituloPagar, OrigemLancamentoManual, codigoBaixa(c.planoConta), c.empresa, molde.data,
                 molde.data, c.valor.toVariant(), textoBaixa(c.historico), textoBaixa(c.documento.left(30)),
                 UsuarioLog(), codigoBaixa(c.cobrado.codigo),
                 cobrado ? QVariant(c.cobrado.parcela) : QVariant(QMetaType(QMetaType::Int))});
    if (c.centroCusto > 0)
        sql.executa(QStringLiteral("insert into rpgctcusto (ctc_codigo,rpg_codigo,rpg_parcela,rpc_valor) "
                                   "values (?,?,1,?)"),
                    {c.centroCusto, titulo, c.valor.toVariant()});
    Liquidacao l;
    l.tipoTitulo = TituloPagar;
    l.natureza = Debito;
    l.caixa = molde.caixa;
    l.conta = molde.conta;
    l.origem = molde.origem;
    l.data = molde.data;
    l.historico = c.historico;
    l.form = molde.form;
    l.retorno = molde.retorno;
    ParcelaLiquidada p;
    p.codigo = titulo;
    p.parcela = 1;
    // The listed pending value must equal the one just stored in the title, or the instalment
    // would not be taken.
    p.pendenteListado = p.valor = c.valor;
    l.parcelas.push_back(p);
    MeioLiquidacao m;
    m.valor = c.valor;
    l.meios.push_back(m);
    return l;
}

// The desk is reserved and checked once, from the first settlement, so the whole batch must belong
// to the same desk. An empty batch succeeds without writing.
Desfecho EscreveLiquidacoes(ComandosPreparados &sql, const std::vector<Liquidacao> &lote, std::vector<qint64> *codigos,
                            std::size_t *recusada)
{
    if (lote.empty()) return Desfecho::feito();
    for (std::size_t i = 0; i < lote.size(); ++i) {
        Desfecho d = confereValores(lote[i]);
        if (d.ok()) d = confereContas(lote[i]);
        if (!d.ok()) {
            if (recusada) *recusada = i;
            return d;
        }
    }
    const QString usuario = UsuarioLog();
    qint64 meios = 0;
    for (const Liquidacao &l : lote) meios += qint64(l.meios.size());
    Codigos c;
    // A desk that is not open refuses the batch as a whole, so no index is reported.
    if (Desfecho d = reservaCodigos(sql, lote.front().caixa, qint64(lote.size()), meios, &c); !d.ok()) return d;
    for (std::size_t i = 0; i < lote.size(); ++i)
        if (Desfecho d = baixaParcelas(sql, lote[i], usuario, c.baixa + qint64(i) + 1); !d.ok()) {
            if (recusada) *recusada = i;
            return d;
        }
    // The desk's row, which every movement updates, is held from here to the caller's commit.
    for (std::size_t i = 0; i < lote.size(); ++i)
        movimentaMeios(sql, lote[i], usuario, c.baixa + qint64(i) + 1, c.movimento, nullptr);
    // Codes follow the order of the batch: with 117 as the code before the block, the first
    // settlement gets 118 and the third 120.
    if (codigos)
        for (std::size_t i = 0; i < lote.size(); ++i) codigos->push_back(c.baixa + qint64(i) + 1);
    return Desfecho::feito();
}

}  // namespace velkor::financeiro
