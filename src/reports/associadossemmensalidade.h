#pragma once
// "Associado sem mensalidade gerada": the members with no open monthly fee.

#include "core/database/linhas.h"
#include "core/database/pesquisa.h"
#include "core/report/layout.h"

#include <memory>

namespace velkor {

class TDm;

struct FiltroSemMensalidade {
    SituacaoFiltro situacao = SituacaoFiltro::Todos;
    qint64 cobrador = 0, vendedor = 0, cidade = 0;  // 0: any
    QString empresas;                               // checked codes; none: the user's companies
};

// Fields PES_CONTRATO, PES_NOME, PES_FONE, PES_CELULAR, PES_CODIGO, TOTAL
// (always 0): the members none of whose receivable monthly fees is open,
// those without any title included. Titles of other natures do not count.
Linhas AssociadosSemMensalidade(TDm &dm, const FiltroSemMensalidade &filtro);

struct EcoSemMensalidade {
    QString cobrador, vendedor, cidade, situacao, empresas;
};
std::unique_ptr<relatorio::Relatorio> RelatorioSemMensalidade(const Linhas &linhas, const EcoSemMensalidade &eco);

}  // namespace velkor
