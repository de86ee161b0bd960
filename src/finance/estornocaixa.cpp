#include "finance/estornocaixa.h"

#include "core/base/sqlliterals.h"
#include "core/database/auditoria.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "finance/financeiro.h"

#include <QSqlQuery>

#include <utility>

namespace velkor::financeiro {

namespace {

using Parcela = std::pair<qint64, int>;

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

    // The title goes with its cost-centre shares unless a bank slip was issued for it.
    void removeTitulo(const Parcela &p)
    {
        QSqlQuery q = le(QStringLiteral("select coalesce(rpg_nossonumero,'') from recpag where rpg_codigo = ? "
                                        "and rpg_parcela = ?"),
                         {p.first, p.second});
        if (!q.next() || !q.value(0).toString().trimmed().isEmpty()) return;
        executa(QStringLiteral("delete from rpgctcusto where rpg_codigo = ? and rpg_parcela = ?"), {p.first, p.second});
        executa(QStringLiteral("delete from recpag where rpg_codigo = ? and rpg_parcela = ?"), {p.first, p.second});
    }

    Desfecho simples(qint64 movimento, int origemMov, qint64 baixa)
    {
        std::vector<qint64> movimentos;
        std::vector<qint64> pares;
        std::vector<Parcela> parcelas;
        if (baixa > 0) {
            QSqlQuery q = le(QStringLiteral("select bcx_codigo, coalesce(bcx_codtransf,0) from bancocaixa "
                                            "where bxa_codigo = ? and bcx_tipo not in (?,?) order by bcx_codigo"),
                             {baixa, meio::CreditoTransfCheque, meio::DebitoTransfCheque});
            while (q.next()) {
                movimentos.push_back(q.value(0).toLongLong());
                pares.push_back(q.value(1).toLongLong());
            }
            QSqlQuery b = le(QStringLiteral("select rpg_codigo, rpg_parcela from baixa where bxa_codigo = ? "
                                            "order by rpg_codigo, rpg_parcela"),
                             {baixa});
            while (b.next()) parcelas.emplace_back(b.value(0).toLongLong(), b.value(1).toInt());
        }
        if (movimentos.empty()) {
            QSqlQuery q = le(QStringLiteral("select coalesce(bcx_codtransf,0) from bancocaixa where bcx_codigo = ?"),
                             {movimento});
            q.next();
            movimentos.push_back(movimento);
            pares.push_back(q.value(0).toLongLong());
        }
        // A cheque of the settlement already moved on: its transfer sides point at it.
        for (qint64 m : movimentos) {
            QSqlQuery t = le(QStringLiteral("select first 1 1 from bancocaixa where bcx_codtransf = ? "
                                            "and bcx_tipo in (?,?)"),
                             {m, meio::CreditoTransfCheque, meio::DebitoTransfCheque});
            if (t.next()) return Desfecho::recusado(ChequeJaTransferido);
        }

        const bool reabre = origemMov == origem::ContaCorrente || origemMov == origem::Caixa ||
                            origemMov == origem::Mensalidade;
        if (!reabre) parcelas.clear();
        for (const Parcela &p : parcelas)
            executa(QStringLiteral("update recpag set rpg_microlog = null where rpg_codigo = ? and rpg_parcela = ?"),
                    {p.first, p.second}, true);
        if (baixa > 0) executa(QStringLiteral("delete from baixa where bxa_codigo = ?"), {baixa}, true);
        // Entries and money transfers created their title together with the movement.
        if (origemMov == origem::ContaCorrente || origemMov == origem::Caixa)
            for (const Parcela &p : parcelas) removeTitulo(p);
        for (size_t i = 0; i < movimentos.size(); ++i) {
            executa(QStringLiteral("delete from bancocaixa where bcx_codigo = ?"), {movimentos[i]}, true);
            if (pares[i] > 0)
                executa(QStringLiteral("delete from bancocaixa where bcx_codigo = ?"), {pares[i]}, true);
        }
        for (const Parcela &p : parcelas) {
            QSqlQuery a = le(QStringLiteral("select coalesce(agm_codigo,0) from recpag where rpg_codigo = ? "
                                            "and rpg_parcela = ?"),
                             {p.first, p.second});
            if (!a.next() || a.value(0).toLongLong() <= 0) continue;
            executa(QStringLiteral("update agmedica set agm_recebido = 0 where agm_codigo = ?"), {a.value(0)});
            removeTitulo(p);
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
        if (depois.next()) return Desfecho::recusado(ChequeMovimentadoDepois);
        QSqlQuery c = le(QStringLiteral("select first 1 bcx_codigo from bancocaixa where bcx_codtransf = ? "
                                        "and bcx_tipo = ? and bcx_codigo < ? and cai_codigo = ? "
                                        "order by bcx_codigo desc"),
                         {cheque, meio::CreditoTransfCheque, debito, caixa});
        const qint64 credito = c.next() ? c.value(0).toLongLong() : 0;

        executa(QStringLiteral("delete from bancocaixacheque where bcx_origemestelcto = ?"), {debito});
        // Back on the account it left; still in the desk when it left from a desk.
        executa(QStringLiteral("update bancocaixa set cta_codigo = ?, bcx_caixa = ? where bcx_codigo = ?"),
                {contaOrigem, caixa > 0 ? NoCaixa : ForaDoCaixa, cheque});
        executa(QStringLiteral("delete from bancocaixa where bcx_codigo = ?"), {debito});
        if (credito > 0) executa(QStringLiteral("delete from bancocaixa where bcx_codigo = ?"), {credito});
        return Desfecho::feito(LancamentoEstornado);
    }

private:
    TDm &m_dm;
    const PedidoEstorno &m_p;
    QString &m_ultimo;
};

}  // namespace

std::vector<MovimentoCaixa> LeMovimentosCaixa(TDm &dm, int caixa, qint64 contaUsuario)
{
    QSqlQuery q = dm.executa(
        QStringLiteral("select bcx_codigo, bcx_dtemissao, bcx_historico, bcx_natureza, bcx_valor, "
                       "coalesce(bxa_codigo,0), coalesce(bcx_codtransf,0), coalesce(bcx_origem,0), "
                       "coalesce(bcx_tipo,0), coalesce(cta_codigo,0) from bancocaixa where cai_codigo = ? "
                       "and (cta_codigo = ? or (bcx_debcred < 0 and cta_codigo <> ?)) "
                       "order by bcx_dtemissao, bcx_codigo"),
        {caixa, contaUsuario, contaUsuario}, true);
    std::vector<MovimentoCaixa> r;
    while (q.next()) {
        MovimentoCaixa m;
        m.codigo = q.value(0).toLongLong();
        m.emissao = q.value(1).toDate();
        m.historico = q.value(2).toString();
        m.natureza = q.value(3).toString().trimmed();
        m.valor = Money::fromVariant(q.value(4));
        m.baixa = q.value(5).toLongLong();
        m.transferencia = q.value(6).toLongLong();
        m.origem = q.value(7).toInt();
        m.tipo = q.value(8).toInt();
        m.conta = q.value(9).toLongLong();
        r.push_back(std::move(m));
    }
    return r;
}

TotaisMovimento SomaMovimentos(const std::vector<MovimentoCaixa> &movimentos, qint64 contaUsuario)
{
    TotaisMovimento t;
    for (const MovimentoCaixa &m : movimentos) {
        if (m.conta != contaUsuario) continue;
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
        QSqlQuery q = e.le(QStringLiteral("select coalesce(b.bcx_tipo,0), coalesce(b.bcx_origem,0), "
                                          "coalesce(b.bxa_codigo,0), coalesce(b.bcx_codtransf,0), "
                                          "coalesce(b.cta_codigo,0), coalesce(b.cai_codigo,0), c.cai_status "
                                          "from bancocaixa b left join caixa c on c.cai_codigo = b.cai_codigo "
                                          "where b.bcx_codigo = ?"),
                           {pedido.movimento});
        if (!q.next()) return Desfecho::recusado(LancamentoNaoEncontrado);
        const int tipo = q.value(0).toInt();
        const int caixa = q.value(5).toInt();
        if (tipo == meio::CreditoTransfCheque) return Desfecho::recusado(CreditoTransfChequeNaoEstorna);
        if (caixa > 0 && (q.value(6).isNull() || q.value(6).toInt() != CaixaAberto))
            return Desfecho::recusado(CaixaDoLancamentoFechado);
        if (tipo == meio::DebitoTransfCheque)
            return e.transferenciaCheque(pedido.movimento, q.value(3).toLongLong(), q.value(4).toLongLong(), caixa);
        return e.simples(pedido.movimento, q.value(1).toInt(), q.value(2).toLongLong());
    });
}

}  // namespace velkor::financeiro
