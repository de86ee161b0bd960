#pragma once
// An equipment loan: loanable products lent to a member's holder or one of
// his dependants, with the expected return date. The loan's titles (nature
// 20) and its return are written by the instalment and return dialogs; this
// file holds the loan itself, its delete and the events the list writes.

#include "core/base/desfecho.h"
#include "core/base/modocadastro.h"
#include "core/base/money.h"
#include "core/database/rotinasbanco.h"
#include "services/itensservico.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace velkor {

class TDm;

// The loan list's name: the events it writes carry it.
inline const QString FormEmprestimo = QStringLiteral("FrmEmprestimo");

using ItemEmprestimo = ItemServico<2>;  // the unit price in cents

// The return date proposed for a loan of that day: three calendar months
// later, the day clamped to the month's last (30/11 -> 28/02 or 29/02).
QDate VencimentoEmprestimo(const QDate &dia);
// The loanable product's price (a product, not a service, marked for
// loans); nothing when the code is not such a product.
std::optional<Money> PrecoProdutoEmprestimo(TDm &dm, qint64 produto);

struct DadosEmprestimo {
    qint64 codigo = 0;
    qint64 membro = 0;    // pes_codigo of the holder
    int dependente = 0;   // dep_codigo of the borrower, 0 the holder
    QString associado;    // the borrower's name as chosen
    QDate data, vencimento;
    Money total;          // written as the sum of the items
    QList<ItemEmprestimo> itens;
    // As stored, for the list's actions and printouts.
    qint64 contrato = 0;
    QString hora, microlog;
    QDate dtDevolucao;
    QString hrDevolucao, obsDevolucao, micrologDevolucao;
    bool finalizado = false;
    Lido<DadosEmprestimo> lido;  // as CarregaEmprestimo read it
};

// The loan with its items (and the holder's contract); nothing when missing.
std::optional<DadosEmprestimo> CarregaEmprestimo(TDm &dm, qint64 codigo);

inline const QString EmprestimoSemItens =
    QStringLiteral("Inclua pelo menos um produto no empréstimo antes de gravar.");

// The save of the edit form: the mandatory fields, at least one item, then
// in one transaction the row (insert draws the code; the time and, on
// insert, the user stamp are the current ones) and its item lines. An
// alteration writes only the fields and lines that differ from `lido`
// (without it: the fields that differ from what is stored, and the lines
// replaced), refused whole when another desk changed one of them since. The
// total is the sum of the lines as stored. On success `e` is the loan as
// stored.
Desfecho GravaEmprestimo(TDm &dm, ModoCadastro modo, DadosEmprestimo &e);

// Whether a title of the loan was settled: a paid amount or a settlement of
// 0,00 by discount.
bool EmprestimoPossuiBaixa(TDm &dm, qint64 codigo);
inline const QString EmprestimoComBaixa = QStringLiteral(
    "Existe alguma parcela referente a esse empréstimo que foi baixada, sendo assim não é possível realizar a "
    "exclusâo do empréstimo.");
// A title held otherwise (a bank slip, a renegotiation, an agreement closing):
// the refusal names the instalment and what holds it.
inline const QString EmprestimoNaoExcluivel = QStringLiteral("Esse empréstimo não pode ser excluído");
// The member event's text of a deleted loan: borrower, total and its items.
QString TextoExclusaoEmprestimo(const DadosEmprestimo &e);
// The delete, in one transaction: the held-title check read again inside it, the
// items, the loan's titles of nature 20, the row, the last statement in
// logsql under the list's caption and the event "EXCLUSÃO DE EMPRÉSTIMO".
// A title being paid at the same moment makes it read again and refuse.
Desfecho ExcluiEmprestimo(TDm &dm, qint64 codigo, const QString &tela);

// Whether the loan already has receivable titles.
bool EmprestimoPossuiFinanceiro(TDm &dm, qint64 codigo);
inline const QString FinanceiroJaGerado =
    QStringLiteral("O finaneceiro para esse empréstimo já foi gerado, deseja gerar novamente ?");
// The event of billing a loan again after the warning, in its own transaction.
Desfecho GravaEventoFinanceiroEmprestimo(TDm &dm, qint64 membro, const QString &tela);
// The event of a printed promissory note; a failure is undone and not shown.
void GravaEventoPromissoriaEmprestimo(TDm &dm, qint64 membro, qint64 codigo, const QString &tela);

// The list's statement and the condition of its loans.
QString ConsultaEmprestimos();

}  // namespace velkor
