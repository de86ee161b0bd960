#include "finance/estornocaixa.h"

#include "core/base/sqlliterals.h"
#include "core/database/auditoria.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/database/linhas.h"
#include "finance/financeiro.h"
#include "finance/lancamentoconta.h"
#include "finance/textoaparado.h"
#include "members/tituloretido.h"

#include <QSqlQuery>

namespace velkor::financeiro {

namespace {

// A movement of the settlement and the other side of its transfer (0: none).
struct MovimentoDaBaixa {
    qint64 codigo = 0;
    qint64 par = 0;
};

const ColunasRegistro<MovimentoDaBaixa> &colunasMovimentoDaBaixa()
{
    static const auto c = ColunasRegistro<MovimentoDaBaixa>()
        .codigo(QStringLiteral("bcx_codigo"), &MovimentoDaBaixa::codigo)
        .codigo(QStringLiteral("bcx_codtransf"), &MovimentoDaBaixa::par);
    return c;
}

// The movement as the reversal finds it, with the state of its desk.
struct MovimentoEstornado {
    int tipo = 0;
    int origem = 0;
    qint64 baixa = 0;
    qint64 cheque = 0;  // bcx_codtransf: the cheque the debit side of a cheque transfer moved
    qint64 conta = 0;
    int caixa = 0;
    bool caixaAberto = false;
};

const ColunasRegistro<MovimentoEstornado> &colunasMovimentoEstornado()
{
    using M = MovimentoEstornado;
    static const auto c = ColunasRegistro<M>()
        .inteiro(QStringLiteral("bcx_tipo"), &M::tipo)
        .inteiro(QStringLiteral("bcx_origem"), &M::origem)
        .codigo(QStringLiteral("bxa_codigo"), &M::baixa)
        .codigo(QStringLiteral("bcx_codtransf"), &M::cheque)
        .codigo(QStringLiteral("cta_codigo"), &M::conta)
        .codigo(QStringLiteral("cai_codigo"), &M::caixa)
        .leitura(QStringLiteral("cai_status"),
                 [](M &m, const QVariant &v) { m.caixaAberto = !v.isNull() && v.toInt() == CaixaAberto; });
    return c;
}

const ColunasRegistro<MovimentoCaixa> &colunasMovimentoCaixa()
{
    using M = MovimentoCaixa;
    static const auto c = ColunasRegistro<M>()
        .codigo(QStringLiteral("bcx_codigo"), &M::codigo)
        .data(QStringLiteral("bcx_dtemissao"), &M::emissao)
        .texto(QStringLiteral("bcx_historico"), &M::historico)
        .leitura(QStringLiteral("bcx_natureza"), TextoAparado(&M::natureza))
        .valor(QStringLiteral("bcx_valor"), &M::valor)
        .codigo(QStringLiteral("bxa_codigo"), &M::baixa)
        .codigo(QStringLiteral("bcx_codtransf"), &M::transferencia)
        .inteiro(QStringLiteral("bcx_origem"), &M::origem)
        .inteiro(QStringLiteral("bcx_tipo"), &M::tipo)
        .codigo(QStringLiteral("cta_codigo"), &M::conta)
        .leitura(QStringLiteral("docaixa"), [](M &m, const QVariant &v) { m.doCaixa = v.toInt() == 1; });
    return c;
}

// The bank's charge a return's import booked on a title of the settlement:
// its payable and the settlement that paid it out of the desk.
struct TarifaDaBaixa {
    ChaveParcela titulo;
    qint64 baixa = 0;
    Money valor;
};

const ColunasRegistro<TarifaDaBaixa> &colunasTarifaDaBaixa()
{
    using T = TarifaDaBaixa;
    static const auto c = ColunasRegistro<T>()
        .leitura(QStringLiteral("rpg_codigo"), [](T &t, const QVariant &v) { t.titulo.codigo = v.toLongLong(); })
        .leitura(QStringLiteral("rpg_parcela"), [](T &t, const QVariant &v) { t.titulo.parcela = v.toInt(); })
        .codigo(QStringLiteral("bxa_codigo"), &T::baixa)
        .valor(QStringLiteral("rpg_valor"), &T::valor);
    return c;
}

// The charges booked with a return's receipt (settlement `baixa`): those of
// the same return that name a title it settled. None for any other settlement.
QList<TarifaDaBaixa> tarifasDaBaixa(TDm &dm, qint64 baixa)
{
    if (baixa <= 0) return {};
    return colunasTarifaDaBaixa().lista(
        dm,
        QStringLiteral("select c.rpg_codigo, c.rpg_parcela, x.bxa_codigo, c.rpg_valor from baixa b "
                       "join recpag c on c.rpg_codtitulocobrado = b.rpg_codigo and c.rpg_pcltitulocobrado = b.rpg_parcela "
                       "join baixa x on x.rpg_codigo = c.rpg_codigo and x.rpg_parcela = c.rpg_parcela "
                       "and x.ret_codigo = b.ret_codigo "
                       "where b.bxa_codigo = ? and b.ret_codigo is not null order by x.bxa_codigo"),
        {baixa});
}

// Runs a statement and records it in logsql; the statements that remove the
// settlement and its movements carry the manager's name when one authorised.
class Estorno {
public:
    Estorno(TDm &dm, const PedidoEstorno &p, QString &ultimo) : m_dm(dm), m_p(p), m_ultimo(ultimo) {}

    int executa(const QString &sql, const QVariantList &valores, bool autorizado = false)
    {
        m_ultimo = SqlComValores(sql, valores);
        const int n = m_dm.executaComando(sql, valores);
        QString texto = m_ultimo;
        if (autorizado && !m_p.autorizadoPor.isEmpty())
            texto += QStringLiteral("\n*** Autorizado por ") + m_p.autorizadoPor + QStringLiteral(" ***");
        GravaLogSql(texto, m_p.tela);
        return n;
    }
    QSqlQuery le(const QString &sql, const QVariantList &valores)
    {
        m_ultimo = SqlComValores(sql, valores);
        return m_dm.executa(sql, valores);
    }
    Linhas linhas(const QString &sql, const QVariantList &valores)
    {
        m_ultimo = SqlComValores(sql, valores);
        return LeLinhas(m_dm, sql, valores);
    }

    // A title the reversal would remove that something besides the settlement
    // reversed holds (a closing that bills it, another settlement, a
    // renegotiation) refuses the whole reversal; one held only by its bank
    // slip stays, open again.
    Desfecho confereRemocao(const ChaveParcela &p)
    {
        const std::optional<TituloRetido> r = TituloRetidoPor(m_dm, p.codigo, p.parcela);
        if (!r || (!r->baixa && !r->renegociado && r->fechamento <= 0)) return Desfecho::feito();
        return RecusaTituloRetido({*r}, LancamentoNaoEstornavel);
    }

    // The title goes with its cost-centre shares unless a bank slip was issued for it.
    bool removeTitulo(const ChaveParcela &p)
    {
        QSqlQuery q = le(QStringLiteral("select coalesce(rpg_nossonumero,'') from recpag where rpg_codigo = ? "
                                        "and rpg_parcela = ?"),
                         {p.codigo, p.parcela});
        if (!ProximaLinha(m_dm, q) || !q.value(0).toString().trimmed().isEmpty()) return false;
        executa(QStringLiteral("delete from rpgctcusto where rpg_codigo = ? and rpg_parcela = ?"), {p.codigo, p.parcela});
        executa(QStringLiteral("delete from recpag where rpg_codigo = ? and rpg_parcela = ?"), {p.codigo, p.parcela});
        return true;
    }

    Desfecho simples(qint64 movimento, int origemMov, qint64 baixa)
    {
        QList<MovimentoDaBaixa> movimentos;
        QList<ChaveParcela> parcelas;
        if (baixa > 0) {
            movimentos = colunasMovimentoDaBaixa().registros(
                linhas(QStringLiteral("select bcx_codigo, coalesce(bcx_codtransf,0) as bcx_codtransf from bancocaixa "
                                      "where bxa_codigo = ? and bcx_tipo not in (?,?) order by bcx_codigo"),
                       {baixa, meio::CreditoTransfCheque, meio::DebitoTransfCheque}));
            parcelas = ColunasChaveParcela().registros(
                linhas(QStringLiteral("select rpg_codigo, rpg_parcela from baixa where bxa_codigo = ? "
                                      "order by rpg_codigo, rpg_parcela"),
                       {baixa}));
        }
        if (movimentos.empty()) {
            QSqlQuery q = le(QStringLiteral("select coalesce(bcx_codtransf,0) from bancocaixa where bcx_codigo = ?"),
                             {movimento});
            ProximaLinha(m_dm, q);
            movimentos.push_back({movimento, q.value(0).toLongLong()});
        }
        // A cheque of the settlement already moved on: its transfer sides point at it.
        for (const MovimentoDaBaixa &m : movimentos) {
            QSqlQuery t = le(QStringLiteral("select first 1 1 from bancocaixa where bcx_codtransf = ? "
                                            "and bcx_tipo in (?,?)"),
                             {m.codigo, meio::CreditoTransfCheque, meio::DebitoTransfCheque});
            if (ProximaLinha(m_dm, t)) return Desfecho::recusado(ChequeJaTransferido);
        }

        const bool reabre = origemMov == origem::ContaCorrente || origemMov == origem::Caixa ||
                            origemMov == origem::Mensalidade;
        if (!reabre) parcelas.clear();
        for (const ChaveParcela &p : parcelas)
            executa(QStringLiteral("update recpag set rpg_microlog = null where rpg_codigo = ? and rpg_parcela = ?"),
                    {p.codigo, p.parcela}, true);
        // A bank return's settlement marked its titles with the return and
        // the bank's occurrence: reopened, they no longer read as paid by the bank.
        bool doRetorno = false;
        if (baixa > 0) {
            QSqlQuery r =
                le(QStringLiteral("select first 1 1 from baixa where bxa_codigo = ? and ret_codigo is not null"), {baixa});
            doRetorno = ProximaLinha(m_dm, r);
        }
        if (doRetorno)
            executa(QStringLiteral("update recpag r set r.rpg_ocoboleto = null, r.ret_codigo = null "
                                   "where exists (select 1 from baixa b where b.bxa_codigo = ? "
                                   "and b.rpg_codigo = r.rpg_codigo and b.rpg_parcela = r.rpg_parcela "
                                   "and b.ret_codigo is not null and b.ret_codigo = r.ret_codigo)"),
                    {baixa}, true);
        // The bank's charge on a title a return's receipt settled goes with
        // the receipt: the bank took it on that payment, which the desk no
        // longer holds, and a new reading of the file books it again.
        for (const TarifaDaBaixa &t : tarifasDaBaixa(m_dm, baixa)) {
            executa(QStringLiteral("delete from bancocaixa where bxa_codigo = ?"), {t.baixa}, true);
            executa(QStringLiteral("delete from baixa where bxa_codigo = ?"), {t.baixa}, true);
            executa(QStringLiteral("delete from rpgctcusto where rpg_codigo = ? and rpg_parcela = ?"),
                    {t.titulo.codigo, t.titulo.parcela});
            executa(QStringLiteral("delete from recpag where rpg_codigo = ? and rpg_parcela = ?"),
                    {t.titulo.codigo, t.titulo.parcela});
        }
        if (baixa > 0) executa(QStringLiteral("delete from baixa where bxa_codigo = ?"), {baixa}, true);
        // Entries and money transfers created their title together with the
        // movement; a consultation's title (it carries its booking) goes too.
        const bool lancamento = origemMov == origem::ContaCorrente || origemMov == origem::Caixa;
        QList<std::pair<ChaveParcela, qint64>> consultas;
        for (const ChaveParcela &p : parcelas) {
            QSqlQuery a = le(QStringLiteral("select coalesce(agm_codigo,0) from recpag where rpg_codigo = ? "
                                            "and rpg_parcela = ?"),
                             {p.codigo, p.parcela});
            const qint64 agendamento = ProximaLinha(m_dm, a) ? a.value(0).toLongLong() : 0;
            if (agendamento > 0) consultas.append({p, agendamento});
        }
        // Whatever the reversal removes must be held by nothing else.
        if (lancamento) {
            for (const ChaveParcela &p : parcelas)
                if (Desfecho d = confereRemocao(p); !d.ok()) return d;
        } else {
            for (const auto &c : consultas)
                if (Desfecho d = confereRemocao(c.first); !d.ok()) return d;
        }
        if (lancamento)
            for (const ChaveParcela &p : parcelas) removeTitulo(p);
        for (const MovimentoDaBaixa &m : movimentos) {
            executa(QStringLiteral("delete from bancocaixa where bcx_codigo = ?"), {m.codigo}, true);
            if (m.par > 0) executa(QStringLiteral("delete from bancocaixa where bcx_codigo = ?"), {m.par}, true);
        }
        for (const auto &[p, agendamento] : consultas) {
            // A title kept for its bank slip still bills the consultation: the
            // booking stays charged with it, or charging it again would bill twice.
            if (removeTitulo(p))
                executa(QStringLiteral("update agmedica set agm_recebido = 0, rpg_codigo = null where agm_codigo = ?"),
                        {agendamento});
        }
        return Desfecho::feito(LancamentoEstornado);
    }

    // The debit side of a cheque transfer: its credit side is the nearest
    // earlier credit side of the same cheque in the same desk.
    Desfecho transferenciaCheque(qint64 debito, qint64 cheque, qint64 contaOrigem, int caixa)
    {
        QSqlQuery depois = le(QStringLiteral("select first 1 1 from bancocaixa where bcx_codtransf = ? "
                                             "and bcx_tipo in (?,?) and bcx_codigo > ?"),
                              {cheque, meio::CreditoTransfCheque, meio::DebitoTransfCheque, debito});
        if (ProximaLinha(m_dm, depois)) return Desfecho::recusado(ChequeMovimentadoDepois);
        QSqlQuery c = le(QStringLiteral("select first 1 bcx_codigo, cta_codigo from bancocaixa where bcx_codtransf = ? "
                                        "and bcx_tipo = ? and bcx_codigo < ? and cai_codigo = ? "
                                        "order by bcx_codigo desc"),
                         {cheque, meio::CreditoTransfCheque, debito, caixa});
        const bool achou = ProximaLinha(m_dm, c);
        const qint64 credito = achou ? c.value(0).toLongLong() : 0;
        // An exit whose credit reached the destination left the cheque's own
        // row where it was; earlier ones took the row along.
        const bool linhaFicou = achou && c.value(1).toLongLong() != contaOrigem;
        c.finish();

        executa(QStringLiteral("delete from bancocaixacheque where bcx_origemestelcto = ?"), {debito});
        // Back on the account it left; back in its desk's view when it left
        // from the desk, and then no longer handed over: a later exit outside
        // the desk found it out of the desk already. One that left outside
        // any desk never left the view, and stays handed over if it was.
        if (linhaFicou)
            executa(QStringLiteral("update bancocaixa set bcx_ctaatual = nullif(?, cta_codigo) where bcx_codigo = ?"),
                    {contaOrigem, cheque});
        else
            executa(QStringLiteral("update bancocaixa set cta_codigo = ?, bcx_ctaatual = null where bcx_codigo = ?"),
                    {contaOrigem, cheque});
        if (caixa > 0)
            executa(QStringLiteral("update bancocaixa set bcx_caixa = ?, bcx_entregue = null where bcx_codigo = ?"),
                    {NoCaixa, cheque});
        executa(QStringLiteral("delete from bancocaixa where bcx_codigo = ?"), {debito});
        if (credito > 0) executa(QStringLiteral("delete from bancocaixa where bcx_codigo = ?"), {credito});
        // Back where it was, the line that brought it there clears with it again.
        AcompanhaConciliacaoCheque(m_dm, cheque);
        return Desfecho::feito(LancamentoEstornado);
    }

private:
    TDm &m_dm;
    const PedidoEstorno &m_p;
    QString &m_ultimo;
};

}  // namespace

std::vector<MovimentoCaixa> LeMovimentosCaixa(TDm &dm, int caixa)
{
    // The rows of no desk are no desk's movements.
    if (caixa <= 0) return {};
    const QString colunas = QStringLiteral(
        "b.bcx_codigo, b.bcx_dtemissao, b.bcx_historico, b.bcx_natureza, b.bcx_valor, "
        "coalesce(b.bxa_codigo,0) as bxa_codigo, coalesce(b.bcx_codtransf,0) as bcx_codtransf, "
        "coalesce(b.bcx_origem,0) as bcx_origem, coalesce(b.bcx_tipo,0) as bcx_tipo, "
        "coalesce(b.cta_codigo,0) as cta_codigo, ");
    const QList<MovimentoCaixa> r = colunasMovimentoCaixa().lista(
        dm,
        QStringLiteral("select ") + colunas +
            QStringLiteral("1 as docaixa from caixa_lancamentos(?) l join bancocaixa b on b.bcx_codigo = l.bcx_codigo "
                           "union all select ") +
            colunas +
            QStringLiteral("0 from caixa_conta(?) k join bancocaixa b on b.cai_codigo = ? "
                           "where b.bcx_debcred < 0 and b.cta_codigo is distinct from k.cta_codigo "
                           "order by 2, 1"),
        {caixa, caixa, caixa});
    return {r.begin(), r.end()};
}

TotaisMovimento SomaMovimentos(const std::vector<MovimentoCaixa> &movimentos)
{
    TotaisMovimento t;
    for (const MovimentoCaixa &m : movimentos) {
        if (!m.doCaixa) continue;
        if (m.natureza == Debito)
            t.debito += m.valor;
        else if (m.natureza == Credito) {
            if (ContaComoDinheiro(m.tipo))
                t.dinheiro += m.valor;
            else if (ContaComoCheque(m.tipo))
                t.cheque += m.valor;
            else if (m.tipo == meio::Cartao)
                t.cartao += m.valor;
        }
    }
    return t;
}

QString PerguntaEstorno(TDm &dm, qint64 movimento)
{
    QString pergunta = QStringLiteral("Confirma estorno do lançamento ") + QString::number(movimento) +
                       QStringLiteral(" ?");
    QSqlQuery q = dm.executa(QStringLiteral("select coalesce(bxa_codigo,0), coalesce(bcx_tipo,0) from bancocaixa "
                                            "where bcx_codigo = ?"),
                             {movimento});
    if (!ProximaLinha(dm, q)) return pergunta;
    const qint64 baixa = q.value(0).toLongLong();
    // A cheque transfer's sides have their own reversal, which takes no settlement.
    if (baixa <= 0 || q.value(1).toInt() == meio::CreditoTransfCheque || q.value(1).toInt() == meio::DebitoTransfCheque)
        return pergunta;
    q.finish();
    const QList<TarifaDaBaixa> tarifas = tarifasDaBaixa(dm, baixa);
    if (!tarifas.isEmpty()) {
        Money total;
        for (const TarifaDaBaixa &t : tarifas) total += t.valor;
        return pergunta + u'\n' + TarifaEstornadaJunto.arg(total.toBr());
    }
    // Charges an earlier version booked with the same return in the same desk
    // name no title: which one is this title's cannot be told.
    const Linhas semVinculo = LeLinhas(
        dm,
        QStringLiteral("select first 1 coalesce(t.rpg_nossonumero, '') from baixa b "
                       "join recpag t on t.rpg_codigo = b.rpg_codigo and t.rpg_parcela = b.rpg_parcela "
                       "join bancocaixa m on m.bxa_codigo = b.bxa_codigo "
                       "where b.bxa_codigo = ? and b.ret_codigo is not null and t.rpg_tipo = ? and exists ("
                       "select 1 from baixa x join recpag c on c.rpg_codigo = x.rpg_codigo and c.rpg_parcela = x.rpg_parcela "
                       "join bancocaixa d on d.bxa_codigo = x.bxa_codigo "
                       "where x.ret_codigo = b.ret_codigo and c.rpg_tipo = ? and c.rpg_codtitulocobrado is null "
                       "and d.cai_codigo = m.cai_codigo and d.bcx_natureza = ?)"),
        {baixa, TituloReceber, TituloPagar, Debito});
    if (!semVinculo.vazio())
        pergunta += u'\n' + TarifaSemVinculoFica.arg(semVinculo.valores.first().value(0).toString().trimmed());
    return pergunta;
}

void EstornaComissao(TDm &dm, qint64 debito, const QString &tela)
{
    PedidoEstorno p;
    p.movimento = debito;
    p.tela = tela;
    QString ultimo;
    Estorno e(dm, p, ultimo);
    QSqlQuery q = e.le(QStringLiteral("select coalesce(bxa_codigo,0) from bancocaixa where bcx_codigo = ?"), {debito});
    if (!ProximaLinha(dm, q)) return;
    const qint64 baixa = q.value(0).toLongLong();
    q.finish();
    e.simples(debito, origem::Caixa, baixa);
}

Desfecho EstornaMovimento(TDm &dm, const PedidoEstorno &pedido)
{
    QString ultimo;
    OpcoesGravacao o;
    o.form = QStringLiteral("TFrmMovCaixa");
    o.falha = ErroEstornarLancamento;
    o.caixa = MsgInformacao;
    o.sqlDoLog = &ultimo;
    return ExecutaGravacaoRepetindo(dm, o, [&] {
        Estorno e(dm, pedido, ultimo);
        const auto le = [&] {
            return colunasMovimentoEstornado().registros(e.linhas(
                QStringLiteral("select coalesce(b.bcx_tipo,0) as bcx_tipo, coalesce(b.bcx_origem,0) as bcx_origem, "
                               "coalesce(b.bxa_codigo,0) as bxa_codigo, coalesce(b.bcx_codtransf,0) as bcx_codtransf, "
                               "coalesce(b.cta_codigo,0) as cta_codigo, coalesce(b.cai_codigo,0) as cai_codigo, "
                               "c.cai_status from bancocaixa b left join caixa c on c.cai_codigo = b.cai_codigo "
                               "where b.bcx_codigo = ?"),
                {pedido.movimento}));
        };
        QList<MovimentoEstornado> lidos = le();
        // The desk's state counts once its slot is held: a closing under way
        // is waited for, and then seen.
        if (!lidos.isEmpty() && lidos.front().caixa > 0) {
            OcupaVagaCaixa(dm, lidos.front().caixa);
            lidos = le();
        }
        if (lidos.isEmpty()) return Desfecho::recusado(LancamentoNaoEncontrado);
        const MovimentoEstornado &m = lidos.front();
        if (m.tipo == meio::CreditoTransfCheque) return Desfecho::recusado(CreditoTransfChequeNaoEstorna);
        if (m.caixa > 0 && !m.caixaAberto) return Desfecho::recusado(CaixaDoLancamentoFechado);
        if (m.tipo == meio::DebitoTransfCheque)
            return e.transferenciaCheque(pedido.movimento, m.cheque, m.conta, m.caixa);
        return e.simples(pedido.movimento, m.origem, m.baixa);
    });
}

}  // namespace velkor::financeiro
