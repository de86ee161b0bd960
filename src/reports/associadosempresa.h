#pragma once
// "Associados por empresa": the members of the companies and plans checked,
// optionally by the years since their registration.

#include "core/database/linhas.h"
#include "core/report/layout.h"
#include "reports/comparacaoanos.h"

#include <memory>

namespace velkor {

class TDm;

struct FiltroAssociadosEmpresa {
    QString empresas;  // checked codes; none: the user's companies
    QString planos;    // checked codes; none: every plan
    ComparacaoAnos comparacao = ComparacaoAnos::Igual;
    int anos = 0;      // 0: any registration date
};

// Fields PES_CODIGO, PES_NOME, PES_DTCADASTRO, PES_ENDERECO (street "-"
// number), PES_RGIE, PES_CPFCNPJ, PLA_VALOR, PES_CIDADE (city " - " UF),
// PES_CONTRATO, by name.
Linhas AssociadosEmpresa(TDm &dm, const FiltroAssociadosEmpresa &filtro);

// "Com data de cadastro com diferença de N ano(s)".
QString TextoAnosCadastro(int anos);

// Landscape: the companies and the years echoed, the members, their count
// and the sum of their plan values.
std::unique_ptr<relatorio::Relatorio> RelatorioAssociadosEmpresa(const Linhas &linhas, const QString &empresas,
                                                                 int anos);

}  // namespace velkor
