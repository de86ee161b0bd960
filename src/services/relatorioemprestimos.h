#pragma once
// "Empréstimo de equipamentos": the three landscape layouts of the loans
// report, a line per item lent.

#include "core/report/layout.h"
#include "services/consultaemprestimos.h"

#include <memory>

namespace velkor {

// What the page header echoes after "EMISSÃO :", "VENCIMENTO :" and "TIPO :".
struct EcoEmprestimos {
    QString emissao, vencimento, tipo;
};

// "SINTÉTICO": the columns "Associado", "Dt. Empréstimo", "Dt. Vencimento",
// "Dt.Devolução", "Responsável", "Fone", "Celular", "Contrato".
// By collector: a group per collector ("Cobrador : ") and inside it per
// product ("Equipamento : "), the columns plus "Pcl.Atraso", and
// "Qtde de contratos : " closing each product.
// By product: a group per product with the columns plus "Pcl.Atraso" and
// "Cobrador", closed by "Qtde de contratos : " and the count again under
// "Pcl.Atraso".
std::unique_ptr<relatorio::Relatorio> RelatorioEmprestimos(const QList<LinhaEmprestimo> &linhas,
                                                           ModeloEmprestimos modelo, const EcoEmprestimos &eco);

}  // namespace velkor
