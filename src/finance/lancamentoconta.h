#pragma once
// Money put into or taken out of an account by hand, and money moved between
// accounts. A manual entry is written as an already settled title: the
// instalment, its cost-centre share, the settlement and the movement, in one
// transaction. A transfer is a debit on the origin and a credit on the
// destination pointing at each other; a cheque transfer moves today's cheques
// of a desk to a bank account.

#include "core/base/desfecho.h"
#include "core/base/money.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace velkor {
class TDm;
template <class R>
class ColunasRegistro;
}

namespace velkor::financeiro {

struct LancamentoManual {
    int tipo = 1;             // bcx_tipo: 1 cash, 2 cheque
    qint64 conta = 0;         // cta_codigo of the movement
    int origem = 1;           // bcx_origem: 1 account statement, 2 cash-desk screen
    qint64 planoConta = 0;    // its nature decides credit/receivable or debit/payable
    qint64 pessoa = 0;        // supplier code, the title's person; a credit's movement reads it as a contract number
    bool pessoaPorContrato = true;  // false: a supplier code on either nature (bank fees)
    qint64 centroCusto = 0;
    bool centroCustoDigitado = true;  // false: the company's own, which the user's list does not narrow
    QDate emissao;
    QDate vencimento;
    QDate conciliacao;        // may be empty
    Money valor;
    QString documento;
    QString historico;
    QString banco, agencia, contaCheque, numero;  // cheque entries
    int caixa = -1;           // the user's desk of today, -1 none (see CaixaDoLancamento)
    int empresa = 0;
};

// The desk an entry by hand goes into (a manual entry, the fee of the manual
// reconciliation): the user's desk of today while it is open. A desk already
// closed keeps the totals, commission and audit it closed with, so the entry
// goes without a desk (-1), as for a user who opened none.
int CaixaDoLancamento(TDm &dm, int caixaDoDia);

// Refused (nothing written): a mandatory field empty, a value of zero or
// less, a date outside the back-dated entry window, a code its lookup
// refuses (a grouping chart account or one without nature, a chart account
// or cost centre outside the user's allowed ones, an unknown cost centre or
// supplier), with the lookup's message. The date window is checked here again: the screen's check on
// leaving a field can be skipped. The desk is CaixaDoLancamento's, read in
// the writing transaction. The title is stored as the supplier's (person
// nature 2), whatever member holds the same code. `movimento` gets the new
// bcx_codigo.
Desfecho GravaLancamentoManual(TDm &dm, const LancamentoManual &l, qint64 *movimento = nullptr);

// A payment movement as the read-only view shows it, with the titles its
// settlement covered (name, document, instalment, due date, amount paid,
// chart account number). Nothing when the movement has no settlement. The
// cost centre is that of the (first) title when it has a single share, else 0.
struct TituloDoMovimento {
    QString pessoa, documento, parcela, planoConta;
    QDate vencimento;
    Money valor;
};
std::optional<LancamentoManual> CarregaMovimento(TDm &dm, qint64 movimento, std::vector<TituloDoMovimento> *titulos);

inline const QString ValorLancamentoZero = QStringLiteral("O valor do lançamento deve ser maior que zero.");
inline const QString LancamentoRetroativo = QStringLiteral("Não é permitido efetuar lançamentos retroativos.");
inline const QString ErroLancamento = QStringLiteral("Erro ao concluir essa operação");

struct TransferenciaConta {
    qint64 origem = 0;    // account debited
    qint64 destino = 0;   // account credited
    int origemMov = 1;    // bcx_origem of both rows: 1 statement, 2 cash desk
    QDate emissao, vencimento, conciliacao;
    QString documento;
    QString historico;
    Money valor;
    int caixa = -1;       // the user's desk of today, on the debit only (see CaixaDoLancamento)
};

// The debit then the credit, each pointing at the other through
// bcx_codtransf, stamped with the server's time. Refused before writing:
// mandatory fields, the same account on both sides (by code), a value of
// zero or less. The debit's desk is CaixaDoLancamento's, read in the writing
// transaction: a desk closed since the screen looked it up gets nothing.
Desfecho GravaTransferencia(TDm &dm, const TransferenciaConta &t, qint64 *debito = nullptr, qint64 *credito = nullptr);

inline const QString MesmaConta =
    QStringLiteral("Não é possível efetuar transferência para a mesma conta de destino.");
inline const QString ValorTransferenciaZero = QStringLiteral("O valor da transferência deve ser maior que zero.");
inline const QString FalhaTransferencia = QStringLiteral("Não possivel efetuar esse lançamento no conta corrente.");
inline const QString TransferenciaEfetuada = QStringLiteral("Lançamento efetuado com sucesso.");

struct ChequeTransferivel {
    qint64 movimento = 0;
    QString banco, agencia, conta, numero, historico;
    Money valor;
    QDate vencimento;
};
// bcx_codigo is the movement; the other columns are bancocaixa's own names.
const ColunasRegistro<ChequeTransferivel> &ColunasChequeTransferivel();
// The cheques of a desk still in the default situation on the user's
// account that the desk's transfer takes: those in the desk's view, never
// handed over. A cheque the portfolio brought back to the account after it
// left the desk is not the desk's to move again (one its reversed moves
// brought back is).
std::vector<ChequeTransferivel> ChequesParaTransferir(TDm &dm, int caixa, qint64 conta, int situacao);

// The desk a cheque's exit is written in: the cheque's own desk while it is
// open and the cheque is still in it, never having left outside it (its
// slot held until the end of the caller's transaction), else none.
// `doCheque` gets the cheque's desk; `saiu` whether the cheque left its
// desk's view already (through the desk or handed over outside it).
int CaixaDaSaidaCheque(TDm &dm, qint64 cheque, int *doCheque = nullptr, bool *saiu = nullptr);

// A cheque leaving `conta` (the account it is on) for `destino`, in the
// caller's transaction, dated today and due on the later of today and the
// cheque's due date (a cheque already due moves today; a post-dated one
// moved early keeps its day): the debit naming the cheque and its
// destination on `conta`, the credit on `destino`, both in `caixa` when
// given and reconciled as AcompanhaConciliacaoCheque says. The cheque's own
// row stays on its account and day (no past statement changes) with
// `destino` as the account the cheque is on now (bcx_ctaatual). In a desk
// the row leaves the desk's view (bcx_caixa) and the credit stands for it
// among the desk's movements; outside any desk the desk's figures stay as
// they are, and a cheque still in its desk's view is handed over
// (bcx_entregue). Either way no later exit of it is its desk's.
void GravaSaidaCheque(TDm &dm, const ChequeTransferivel &c, qint64 conta, qint64 destino, int origem, int caixa,
                      const QString &descOrigem, const QString &descDestino);

// The lines of a cheque's moves (bcx_codtransf = the cheque) as the cheque
// is now, in the caller's transaction, so that every account reads the same
// cheque in its cleared and in its pending statement:
// - on the account of the cheque's own row every such line takes the
//   cheque's reconciliation date (none while it is pending);
// - on another account, a credit the cheque left again is settled on the
//   day of the exit that took it on (as that exit's debit is);
// - the credit that brought it to the account it is on now is that
//   account's line of the cheque and takes the cheque's date.
void AcompanhaConciliacaoCheque(TDm &dm, qint64 cheque);

// A condition (" and ...") on bancocaixa under `tabela`, that leaves out what
// a statement's pending rows and a reconciliation's candidates must not
// offer: a cheque's own row once the cheque left its account, and the lines
// of its moves on that account, which cancel the row there in every state.
QString CondicaoChequeNaConta(const QString &tabela = QStringLiteral("bancocaixa"));

struct TransferenciaCheques {
    std::vector<qint64> cheques;  // movement codes of the marked cheques, in grid order
    qint64 contaOrigem = 0;
    qint64 destino = 0;
    int origemMov = 2;
    QString descOrigem, descDestino;
};
// Every marked cheque moves (both sides written in the cheque's desk, see
// GravaSaidaCheque) or none does; a cheque that already left its desk, or
// whose desk is no longer open, stays, named in the refusal with its reason.
Desfecho TransfereCheques(TDm &dm, const TransferenciaCheques &t);
inline const QString ChequesTransferidos = QStringLiteral("Cheques transferidos com sucesso.");
inline const QString ErroTransferirCheques = QStringLiteral("Erro ao transferir cheques.");
inline const QString NenhumChequeMarcado = QStringLiteral("Nenhum cheque selecionado.");
inline const QString ChequeDeCaixaFechado =
    QStringLiteral("O caixa do cheque nº %1 já foi fechado; ele não pode ser transferido.");
inline const QString ChequeJaSaiuDoCaixa =
    QStringLiteral("O cheque nº %1 já saiu do caixa uma vez; ele não pode ser transferido pelo caixa, "
                   "só pela Movimentação de cheques.");

}  // namespace velkor::financeiro
