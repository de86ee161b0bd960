#pragma once
// A loan billed in instalments: the loan's value split into monthly
// receivable titles of the member (nature and origin 20, document
// "EMPRESTIMO"), each with its cost-centre share, all of one generation under
// one series code. Generating again adds another series; earlier ones stay.

#include "core/base/desfecho.h"
#include "core/base/money.h"
#include "services/parcelamento.h"

#include <QDate>
#include <QList>
#include <QString>

namespace velkor {

class TDm;

// The split of "Gerar parcelas automáticamente.": the first instalment
// absorbs what the rounded shares leave over. Refused without a first due
// date or with fewer than one instalment.
Desfecho GeraParcelasEmprestimo(Money valor, int parcelas, const QDate &primeiroVencimento, QList<LinhaParcela> &linhas);

struct FinanceiroEmprestimo {
    qint64 emprestimo = 0;
    qint64 membro = 0;  // pes_codigo of the holder
    QString nome;       // the borrower, for the titles' history
    Money valor;        // "Valor do emprestimo" as typed: the loan's own total is not changed
    QList<LinhaParcela> linhas;
};

// Before the question: lines there, each with due date and value, summing
// to the value.
Desfecho ConfereFinanceiroEmprestimo(const FinanceiroEmprestimo &f);

// The titles and their shares in one transaction, refused when the loan no
// longer exists. `serie`, when given, receives the series code written.
Desfecho LancaFinanceiroEmprestimo(TDm &dm, const FinanceiroEmprestimo &f, qint64 *serie = nullptr);

inline const QString PrimeiroVencimentoObrigatorio = QStringLiteral("O Primeiro vencimento é obrigatório");
inline const QString SomaParcelasEmprestimo =
    QStringLiteral("O valor total das parcelas tem que ser igual ao do total do emprestimo.");
inline const QString FinanceiroEmprestimoGerado = QStringLiteral("Financeiro gerado com sucesso.");
inline const QString ErroFinanceiroEmprestimo = QStringLiteral("Erro ao lançar financeiro para o empréstimo");
inline const QString EmprestimoNaoEncontrado = QStringLiteral("Empréstimo não encontrado.");

}  // namespace velkor
