#pragma once
// "Relatório de fechamento de caixa": one staff member's closed cash desks of
// a period with their movements, optionally the member's city under each
// movement and the count of titles settled per title value.

#include "core/database/linhas.h"
#include "core/report/layout.h"

#include <QDate>

#include <memory>

namespace velkor {

class TDm;

struct FiltroFechamentoCaixa {
    int colaborador = 0;
    QDate inicial, final;
    bool cidade = false;  // "Mostrar cidade do associado"
};

// Per movement that the figures of the staff member's desks closed in the
// period sum (the desk's own movements, as its closing read them):
// CAI_CODIGO, COL_NOME, COL_CODIGO, CAI_DTFECHAMENTO, CAI_DINHEIRO,
// CAI_DEBITO, CAI_CHEQUE, CAI_CARTAO, CAI_SALDO (the desk's balance as its
// closing stored it), CAI_TRANSFCHEQUE, BCX_HISTORICO, VALOR (positive for
// "C", negated otherwise), BCX_CODIGO, BCX_NATUREZA, CAI_COMISSAO,
// CAI_CREDITO (cash + cheque + card) and, in the city mode, CIDADE (city
// " - " UF of the member whose title it settled); by desk and movement.
Linhas MovimentosFechamentoCaixa(TDm &dm, const FiltroFechamentoCaixa &f);
// "DESMEMBRAMENTO DAS PARCELAS": VALOR (a title value) and QTDE (titles of
// that value settled by credits in those desks), by value.
Linhas DesmembramentoParcelas(TDm &dm, const FiltroFechamentoCaixa &f);

// "USUARIO :" text: the code as "000", " - " and the name.
QString UsuarioFechamento(const Linhas &movimentos);

// A4 portrait; the common header goes on the page header. Without
// `desmembramento` rows the report ends after the desks.
std::unique_ptr<relatorio::Relatorio> RelatorioFechamentoCaixa(const Linhas &movimentos, const Linhas &desmembramento,
                                                               const FiltroFechamentoCaixa &f);

}  // namespace velkor
