#pragma once
// Reconciliation: movements ticked off against what the card company or the
// bank says was paid get the date in bcx_dtconciliacao, with one logsql line
// per update, all of one action in one transaction. Three ways in: card
// credits, the lines of a bank statement file matched to the account's
// movements, and an account's credits marked by hand (with an optional bank
// fee booked as a settled title on the same account).

#include "core/base/desfecho.h"
#include "core/base/money.h"
#include "finance/leitorofc.h"

#include <QDate>
#include <QString>

#include <vector>

namespace velkor {
class TDm;
}

namespace velkor::financeiro {

// ---- Card credits --------------------------------------------------------

// The accounts the card control offers: every account in use that is not a
// funeral one, within the user's allowed accounts (CarregaContas of kind "T").
inline const QString TipoContasCartoes = QStringLiteral("T");

struct FiltroCartoes {
    std::vector<qint64> contas;  // empty, or holding 0 ("QUALQUER"): every account offered
    QDate emissaoIni, emissaoFim, vencimentoIni, vencimentoFim;
    Money valorIni, valorFim;  // 0: no limit
};

struct MovimentoCartao {
    qint64 codigo = 0;
    QDate emissao, vencimento;
    QString documento;  // bcx_ncheque
    Money valor;
};

// Card credits (bcx_tipo 3, signed value not negative) with no
// reconciliation date, by the filter, on the accounts offered only.
std::vector<MovimentoCartao> BuscaCartoesNaoConciliados(TDm &dm, const FiltroCartoes &f);

// Stamps the receipt date on every movement given. Refused without a
// movement or without a valid date; a movement reconciled or removed
// meanwhile undoes the whole batch.
Desfecho ConciliaCartoes(TDm &dm, const std::vector<qint64> &movimentos, const QDate &recebimento);

inline const QString CartoesSemFiltro =
    QStringLiteral("Não foram encontrados lançamentos para esse filtro, por favor verifique.");
inline const QString CartaoNaoSelecionado = QStringLiteral("Não existe lançamento selecionado para conciliação.");
inline const QString CartoesConciliados = QStringLiteral("Conciliação de cartões realizado com sucesso.");
inline const QString FalhaConciliarCartoes =
    QStringLiteral("Não foi possível conciliar os lançamentos selecionados, tente novamente.");
inline const QString MovimentoJaConciliado =
    QStringLiteral("O lançamento %1 não está mais como foi listado: outra estação pode tê-lo conciliado ou "
                   "excluído. Nada foi gravado; busque os lançamentos novamente.");

// ---- Statement file ----------------------------------------------------

// An account movement that may still be reconciled.
struct MovimentoAberto {
    qint64 codigo = 0;
    QDate vencimento;     // the due date, the issue date when it has none
    Money valorComSinal;  // bcx_debcred
    QString cheque;       // bcx_ncheque
    QString historico;
};

// A statement as read: the bank's number of the account (<ACCTID>) and its
// lines in file order.
struct ExtratoBancario {
    QString contaBanco;
    std::vector<TOFCItem> linhas;
};

// Each line's identity, the same on every reading of the file (and in a
// later file that carries the line again): its FITID with its posting date
// and signed amount, since banks number FITIDs per file and send one again
// for another line; its date, amount and document when the bank gave none.
// A line whose identity an earlier line of the file already has gets "#2",
// "#3"... Pure.
std::vector<QString> IdentidadesExtrato(const std::vector<TOFCItem> &linhas);

// Pendente: loaded, neither linked nor tried yet. Recusada: the pass could
// not store its link (the reason in `lancamento`); the others went on.
enum class SituacaoLinhaExtrato { Vinculada, SemLancamento, VariosLancamentos, Pendente, Recusada };

struct VinculoExtrato {
    SituacaoLinhaExtrato situacao = SituacaoLinhaExtrato::SemLancamento;
    qint64 movimento = 0;  // when linked
    QString lancamento;    // a stored link's movement as the grid shows it: code, account, history
};

// How many days the posting date may lie from the movement's due date.
constexpr int ToleranciaDiasExtrato = 3;

// One link per statement line, in line order. A line goes with a movement
// of the same signed amount whose due date lies within the tolerance of the
// posting date; of several, the one whose cheque number is the line's
// document; a movement two lines would take goes to neither. Pure: reads
// nothing.
std::vector<VinculoExtrato> VinculaExtrato(const std::vector<TOFCItem> &linhas,
                                           const std::vector<MovimentoAberto> &movimentos);

// The stored links of the statement's lines, in line order: Vinculada with
// the movement (on whatever account it was linked), Pendente for the others.
std::vector<VinculoExtrato> VinculosDoExtrato(TDm &dm, const ExtratoBancario &e);

struct ResultadoConciliacaoExtrato {
    std::vector<VinculoExtrato> vinculos;  // per line, the stored links included
    int conciliados = 0;                   // links made by this pass
    int naoVinculados = 0;
};

// Done when the statement may be the account's: the file's account
// (<ACCTID>) and the account's number compared by NumeroConfere, the rule of
// every bank file that names its account (a file without a number tells
// nothing). Otherwise refused naming both: no line of another account's
// statement is linked to this account's movements. A cash account
// (cta_tipo 0) never takes a bank statement, and an account without a
// number cannot be told from another: both refused, naming what to do.
Desfecho ConfereContaExtrato(TDm &dm, qint64 conta, const ExtratoBancario &e);
inline const QString ExtratoDeOutraConta =
    QStringLiteral("O extrato não é da conta %1: no arquivo, conta %2; na conta, conta %3. Escolha a conta do "
                   "extrato e concilie de novo; nada foi conciliado.");
inline const QString ExtratoEmCaixa =
    QStringLiteral("A conta %1 é um caixa: um extrato bancário só é conciliado numa conta corrente. Escolha a conta "
                   "do extrato e concilie de novo; nada foi conciliado.");
inline const QString ExtratoContaSemNumero =
    QStringLiteral("O extrato (conta %2) não pode ser conferido com a conta %1, que está sem \"Nº Conta\". "
                   "Preencha o número da conta no cadastro e concilie de novo; nada foi conciliado.");

// Matches the lines not linked yet against the account's open movements
// that no line holds, stamps each new link's movement with its line's
// posting date and stores the link (line, account, movement). A line linked
// before, by hand or by an earlier pass, on this account or another, keeps
// its link and takes no other movement. Refused, nothing linked, for the
// statement of another account (ConfereContaExtrato). Done also when lines are left
// unlinked: the text says so. A line whose link cannot be stored (its
// movement taken meanwhile, the database refusing it) is left out on its
// own, named in the text; the other lines' links stay.
Desfecho ConciliaExtrato(TDm &dm, qint64 conta, const ExtratoBancario &e,
                         ResultadoConciliacaoExtrato *resultado = nullptr);

// Linking one line by hand ("Cadastrar vinculo"): the account's open
// movements of the line's signed amount that no line holds, nearest due date
// first; and the chosen one stamped with the line's posting date and the
// link stored. Refused when the line is linked already, or the movement is
// no longer open, of that account and amount, and free, or when the
// statement is another account's. `vinculo` gets the stored link.
std::vector<MovimentoAberto> CandidatosLinhaExtrato(TDm &dm, qint64 conta, const TOFCItem &linha);
Desfecho VinculaLinhaExtrato(TDm &dm, qint64 conta, const ExtratoBancario &e, size_t linha, qint64 movimento,
                             VinculoExtrato *vinculo = nullptr);
inline const QString LinhaJaVinculada = QStringLiteral("Essa linha do extrato já foi conciliada.");
inline const QString LinhaSemCandidato =
    QStringLiteral("Não existe lançamento em aberto com esse valor na conta selecionada.");
inline const QString LinhaVinculada = QStringLiteral("Vínculo cadastrado com sucesso.");

// Undoing a line's link made in error ("Excluir vínculo"), on whatever
// account it was made: the stored link deleted and the movement open again
// (its reconciliation date cleared when it is still the one the link gave
// it), both recorded in the audit log, in one transaction. The line is then
// free to be linked on the right account. Refused when the line holds no
// link (or lost it meanwhile). `vinculo` gets the line as it is left.
Desfecho ExcluiVinculoExtrato(TDm &dm, const ExtratoBancario &e, size_t linha, VinculoExtrato *vinculo = nullptr);
inline const QString LinhaNaoVinculada = QStringLiteral("Essa linha do extrato não está conciliada.");
inline const QString ConfirmaExcluirVinculo =
    QStringLiteral("Confirma a exclusão do vínculo desta linha do extrato? O lançamento %1 volta a ficar em aberto.");
inline const QString VinculoExcluido = QStringLiteral("Vínculo excluído com sucesso.");
// The link is gone but the movement was reconciled again on another date:
// the movement (%1) and that date (%2).
inline const QString VinculoExcluidoMovimentoConciliado =
    QStringLiteral("Vínculo excluído com sucesso. O lançamento %1 continua conciliado em %2, data dada à parte "
                   "deste extrato.");

inline const QString ExtratoSemConta = QStringLiteral("Selecione a conta a conciliar.");
inline const QString ExtratoNaoCarregado = QStringLiteral("Nenhum lançamento de extrato carregado. Localize o arquivo.");
inline const QString ExtratoNaoVinculados = QStringLiteral("Existem lançamentos não vinculados.");
inline const QString ExtratoConciliado = QStringLiteral("Conciliação bancária realizada com sucesso.");
inline const QString ExtratoJaConciliado =
    QStringLiteral("Todas as linhas deste extrato já estavam conciliadas: nenhum lançamento novo foi conciliado.");
inline const QString FalhaConciliarExtrato = QStringLiteral("Erro ao conciliar os lançamentos.");
// Line number (from 1), its FITID, date and amount, and why.
inline const QString LinhaExtratoRecusada = QStringLiteral("Linha %1 (FITID %2, %3, %4) não conciliada: %5");
// The per-line text the screen shows.
QString TextoSituacaoExtrato(SituacaoLinhaExtrato s);

// ---- Account credits by hand ----------------------------------------------

enum class NaturezaConciliacao { NaoConciliados = 0, Conciliados = 1, Todos = 2 };

struct FiltroCreditosConta {
    qint64 conta = 0;
    qint64 colaborador = 0;  // 0: every one
    QDate emissaoIni, emissaoFim;
    NaturezaConciliacao natureza = NaturezaConciliacao::NaoConciliados;
};

struct CreditoConta {
    qint64 codigo = 0;
    QDate emissao;
    Money valor;
    QString colaborador;  // owner of the desk the credit was transferred from
};

std::vector<CreditoConta> BuscaCreditosConta(TDm &dm, const FiltroCreditosConta &f);
inline const QString CreditoSemOrigem = QStringLiteral("LANÇAMENTO NÃO ENCONTRADO.");
inline const QString CreditosNaoEncontrados = QStringLiteral("Não existem lançamentos a serem listados.");

struct ConciliacaoManual {
    qint64 conta = 0;
    QDate data;                     // the reconciliation date
    std::vector<qint64> movimentos;  // marked, in grid order
    // The optional fee: none when the value is zero.
    qint64 planoConta = 0;
    qint64 fornecedor = 0;
    Money valorTarifa;
    int caixa = -1;  // the user's desk of today; the fee follows CaixaDoLancamento
    int empresa = 0;
};

// Refused (nothing written): no date, no movement, a date outside the
// back-dated window, a fee with a value but without its chart account or
// supplier (or with either not found), a negative fee.
Desfecho ConciliaManual(TDm &dm, const ConciliacaoManual &c);

inline const QString ManualSemMovimento =
    QStringLiteral("É necessário selecionar pelo menos um lançamento para efetuar a conciliação");
inline const QString ManualConciliado = QStringLiteral("Lançamentos conciliados com sucesso.");
inline const QString FalhaConciliarManual = QStringLiteral("Erro ao conciliar os lançamentos.");
inline const QString TarifaNegativa = QStringLiteral("O valor da tarifa não pode ser negativo.");
inline const QString TarifaIncompleta = QStringLiteral(
    "Para lançar a tarifa informe o plano de contas e o fornecedor, ou deixe o valor em 0,00.");
inline const QString TarifaSemCentroCusto =
    QStringLiteral("A empresa do usuário não tem centro de custo: não é possível lançar a tarifa.");

}  // namespace velkor::financeiro
