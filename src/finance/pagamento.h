#pragma once
// The payment of payables without its window: the open payable instalments
// of any origin, the values each one is paid with, the cash and cheque lines
// that pay them (each on an account of its own), when "Pagar" may run, and
// the payment itself, handed to the settlement writer in pay mode (one
// settlement code, a baixa per instalment, a debit movement per line, one
// transaction; an instalment paid meanwhile elsewhere undoes it all).

#include "core/base/desfecho.h"
#include "core/base/money.h"
#include "finance/liquidacao.h"

#include <QDate>
#include <QString>

#include <vector>

namespace velkor {
class TDm;
}

namespace velkor::financeiro {

struct FiltroPagar {
    int empresa = 0;
    qint64 fornecedor = 0;  // 0: any
    QDate emissaoDe, emissaoAte;
    QDate vencimentoDe, vencimentoAte;
    Money valorDe, valorAte;  // zero: no limit
    QString documento;        // exact match
    QString nossoNumero;
};

struct TituloAPagar {
    qint64 codigo = 0;
    int parcela = 0;
    int origem = 0;
    qint64 fornecedor = 0;
    QString nome;
    QString documento;
    QString pclDesc;
    QDate emissao, vencimento;
    Money valor, vlrTotal, vlrPago, pendente;
    // Set by the settlement-values dialog when the line is marked.
    bool marcada = false;
    Money juros, multa, desconto, pagamento;
};

// Open payables (pending above 0) of the filter, by due date, name and value.
std::vector<TituloAPagar> BuscaTitulosPagar(TDm &dm, const FiltroPagar &f);
inline const QString NenhumTituloPagar = QStringLiteral("Não foram encontradas contas a pagar com esse filtro.");

// Marks the line with the dialog's values, or unmarks it and clears them.
void MarcaTitulo(TituloAPagar &t, const Money &juros, const Money &multa, const Money &desconto,
                 const Money &pagamento);
void DesmarcaTitulo(TituloAPagar &t);

struct TotaisPagamento {
    Money juros, multa, desconto, total;  // of the marked lines; total = the amounts to pay
    Money aberto;                         // pending of every line listed
    int marcadas = 0;
};
TotaisPagamento SomaTitulos(const std::vector<TituloAPagar> &titulos);

// One means of payment: "DINHEIRO" or "CHEQUE" (the firm's own) on an account.
struct LinhaPagamento {
    int tipo = meio::Dinheiro;
    qint64 conta = 0;
    QString contaDescricao;
    Money valor;
    QString banco, agencia, contaCheque, numero;
    QDate vencimento;
    qint64 emitente = 0;
};
Money SomaLinhas(const std::vector<LinhaPagamento> &linhas);

// The firm's own cheque drawn on an account: the account's three-digit bank
// code, agency and account number (empty when it has none).
struct BancoDaConta {
    QString banco, agencia, conta;
};
BancoDaConta DadosBancoConta(TDm &dm, qint64 conta);

// "Incluir pagamento.": a value above 0 while the lines listed are below the
// amount marked, on an account, and for a cheque bank, agency, number and
// due date; or a cash line when the marked lines leave nothing to pay.
bool PodeIncluirLinha(const LinhaPagamento &l, const std::vector<LinhaPagamento> &linhas, const TotaisPagamento &t);
// A line of the same means, account, cheque data, due date and issuer adds
// its value to the one listed; any other is appended.
void IncluiLinha(std::vector<LinhaPagamento> &linhas, const LinhaPagamento &l);

// "Pagar": at least one marked line, and the lines listed equal to the
// amount marked (to the cent, both above 0), or nothing to pay and a line.
bool PodePagar(const TotaisPagamento &t, const std::vector<LinhaPagamento> &linhas);

// The movements' history: the supplier of the one line paid, else "PAGAMENTOS AGRUPADOS".
QString HistoricoPagamento(const std::vector<TituloAPagar> &titulos);

// The desk the rows land in: none (-1) for a global desk (mode 2), else the
// desk of the day found when the screen opened (-1 when there is none).
int CaixaDoPagamento(int modoCaixa, int caixaDia);

struct Pagamento {
    std::vector<TituloAPagar> titulos;  // every line listed; the marked ones are paid
    std::vector<LinhaPagamento> linhas;
    QDate data;       // "Baixa"
    int caixa = SemCaixa;
    int situacaoCheque = 0;  // the company's default cheque situation
};

// Refused, nothing written: no marked line, no payment line, a back-dated
// day outside the allowed window, totals that do not agree, an instalment no
// longer pending as listed. Done: "Título(s) pago(s) com sucesso.".
Desfecho PagaTitulos(TDm &dm, const Pagamento &p, qint64 *baixa = nullptr);

inline const QString NenhumTituloMarcado = QStringLiteral("Selecione ao menos uma parcela para pagar.");
inline const QString NenhumaLinhaPagamento = QStringLiteral("Inclua ao menos uma forma de pagamento.");
inline const QString TotaisNaoConferem =
    QStringLiteral("O total dos pagamentos não confere com o total das parcelas selecionadas.");
inline const QString TitulosPagos = QStringLiteral("Título(s) pago(s) com sucesso.");
inline const QString ErroPagarTitulos = QStringLiteral(
    "Não foi possível realizar a baixa do(s) título(s) selecionado(s), tente navemente.");
inline const QString PagamentosAgrupados = QStringLiteral("PAGAMENTOS AGRUPADOS");

}  // namespace velkor::financeiro
