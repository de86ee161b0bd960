#pragma once
// The movements of a cash desk as the movement screen lists them, their
// totals by means, and the reversal of one of them. A reversal takes the
// whole settlement the movement belongs to: every movement of that receipt or
// payment, every instalment reopened, the clinic bookings it marked as
// received cleared. A cheque-transfer reversal takes only that transfer's two
// sides and puts the cheque back where it was. Every statement is recorded
// in logsql.

#include "core/base/desfecho.h"
#include "core/base/money.h"

#include <QDate>
#include <QString>

#include <vector>

namespace velkor {
class TDm;
}

namespace velkor::financeiro {

struct MovimentoCaixa {
    qint64 codigo = 0;
    QDate emissao;
    QString historico;
    QString natureza;
    Money valor;
    qint64 baixa = 0;
    qint64 transferencia = 0;  // bcx_codtransf, 0 none
    int origem = 0;
    int tipo = 0;
    qint64 conta = 0;
    bool doCaixa = false;  // one of the desk's own movements, which its totals count
};

// The desk's own movements (those its closing sums) plus its debits on other
// accounts, listed only; by day and code. None for a code of no desk.
std::vector<MovimentoCaixa> LeMovimentosCaixa(TDm &dm, int caixa);

struct TotaisMovimento {
    Money dinheiro, cheque, cartao, debito;
    Money credito() const { return dinheiro + cheque + cartao; }
    Money total() const { return credito() - debito; }
};
// Only the desk's own movements count.
TotaisMovimento SomaMovimentos(const std::vector<MovimentoCaixa> &movimentos);

struct PedidoEstorno {
    qint64 movimento = 0;
    QString tela;           // logsql's screen
    QString autorizadoPor;  // the manager who authorised it, empty: none
};

// "Confirma estorno do lançamento N ?", and for a bank return's receipt what
// happens to the bank's charge on its title: booked with it, it is reversed
// with it (named with its value); booked by an earlier version, which tied
// no charge to its title, it stays and is reversed apart.
QString PerguntaEstorno(TDm &dm, qint64 movimento);

// Reverses the movement in one transaction; refused (nothing changed) when
// it is the credit side of a cheque transfer, when its desk is closed, when
// a cheque of the settlement was moved on to another account since, when a
// title it would remove (an entry's, a consultation's) is billed by an
// agreement closing or held by another settlement or a renegotiation, or
// when another workstation reversed it meanwhile. A bank return's settlement
// reversed leaves its titles without the return and its occurrence, and
// takes with it the bank's charge booked on them with it (its payable, cost
// share, settlement and debit).
Desfecho EstornaMovimento(TDm &dm, const PedidoEstorno &pedido);

// Reverses a desk closing's commission entry, in the caller's transaction
// (the desk's slots held): the debit movement `debito`, its settlement and
// the settled payable with its cost-centre share; recorded in logsql under
// `tela`.
void EstornaComissao(TDm &dm, qint64 debito, const QString &tela);

inline const QString SemLancamentosEstornar = QStringLiteral("Não existem lançamentos para estornar.");
inline const QString SemPermissaoGerenteExclusao =
    QStringLiteral("Usuário não tem permissão de gerente de exclusão.");
inline const QString CreditoTransfChequeNaoEstorna =
    QStringLiteral("Esse lançamento não pode ser estornado, estorne a transferência de cheque que ele será apagado "
                   "automaticamente.");
inline const QString LancamentoEstornado = QStringLiteral("Lançamento estornado com sucesso.");
inline const QString ErroEstornarLancamento = QStringLiteral("Erro ao estornar lançamento");
inline const QString LancamentoNaoEncontrado =
    QStringLiteral("Esse lançamento não existe mais; ele pode ter sido estornado em outra estação.");
inline const QString CaixaDoLancamentoFechado =
    QStringLiteral("O caixa desse lançamento está fechado; ele não pode ser estornado.");
inline const QString ChequeJaTransferido =
    QStringLiteral("Um cheque desse recebimento já foi transferido para outra conta; estorne a transferência do "
                   "cheque primeiro.");
inline const QString ChequeMovimentadoDepois =
    QStringLiteral("Esse cheque foi movimentado depois dessa transferência; estorne primeiro a transferência mais "
                   "recente.");
// A title the reversal would remove that an agreement closing bills, another
// settlement or a renegotiation holds: the refusal names it and what holds it.
inline const QString LancamentoNaoEstornavel = QStringLiteral("Esse lançamento não pode ser estornado");
inline const QString SemSaldoTransferir = QStringLiteral("Você não possui saldo para fazer transferências.");
inline const QString TarifaEstornadaJunto =
    QStringLiteral("Com ele será estornada a despesa de cobrança do banco sobre esse título (%1).");
inline const QString TarifaSemVinculoFica =
    QStringLiteral("As despesas de cobrança desse retorno foram lançadas por uma versão anterior, sem ligação com os "
                   "títulos: a desse título, se o banco cobrou, continua no caixa e deve ser estornada à parte "
                   "(lançamento a débito \"DESPESA DE COBRANÇA DO BANCO\" do nosso número %1).");

}  // namespace velkor::financeiro
