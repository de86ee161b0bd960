#pragma once
// The loan printouts: the promissory note of the loan's total and the return
// receipt. Built without widgets; the loan list previews them.

#include "core/report/layout.h"
#include "services/emprestimos.h"

#include <memory>
#include <optional>

namespace velkor {

class TDm;

struct ImpressoEmprestimo {
    DadosEmprestimo emprestimo;
    // The logged company: legal name, CNPJ, city and state.
    QString empresaRazao, empresaCnpj, empresaCidade, empresaUf;
};

// The loan with the logged company's data; nothing when the loan is missing.
std::optional<ImpressoEmprestimo> CarregaImpressoEmprestimo(TDm &dm, qint64 codigo);

// The note's text for the loan (the expected return date as dd/mm/yyyy).
QString TextoPromissoriaEmprestimo(const ImpressoEmprestimo &i);

// One note for the loan's total.
std::unique_ptr<relatorio::Relatorio> PromissoriaEmprestimo(const ImpressoEmprestimo &i);

// The receipt exists only once the loan was returned.
inline const QString SemDevolucao = QStringLiteral("Primeiro efetue a devolução para imprimir o comprovante.");
std::unique_ptr<relatorio::Relatorio> ComprovanteDevolucao(const ImpressoEmprestimo &i);

}  // namespace velkor
