#pragma once
// "Dependentes por associado": the dependants grouped by their holder.

#include "core/database/linhas.h"
#include "core/database/pesquisa.h"
#include "core/report/layout.h"
#include "reports/comparacaoanos.h"

#include <QDate>

#include <memory>

namespace velkor {

class TDm;

struct FiltroDependentes {
    QDate inicial, final;  // the holder's registration date; invalid: open
    QString titular;       // part of the holder's name, any case
    SituacaoFiltro situacao = SituacaoFiltro::Todos;
    QString empresas;      // checked codes; none: the user's companies
    QString parentescos;   // checked kinship codes; none: every kinship
    ComparacaoAnos comparacao = ComparacaoAnos::Igual;
    int anos = 0;          // the dependant's age; 0: any
};

// Fields DEP_CODIGO, DEP_NOME, DEP_CPF, DEP_RG, DEP_FONE, CID_DEP,
// DEP_DTNASCIMENTO, PRT_CODIGO, DEP_CELULAR, PES_CODIGO, PES_NOME,
// PES_CPFCNPJ, PES_RGIE, PES_CONTRATO, PES_FONE, CID_CODIGO, CID_TIT,
// PES_DTCADASTRO, EMP_CODIGO, PES_SITUACAO; by contract and dependant.
Linhas DependentesPorAssociado(TDm &dm, const FiltroDependentes &filtro);

struct EcoDependentes {
    QString periodo, situacao, empresas, parentescos, idade;
};
// "Idade " comparison " a " years " ano(s)".
QString TextoIdade(ComparacaoAnos comparacao, int anos);
std::unique_ptr<relatorio::Relatorio> RelatorioDependentes(const Linhas &linhas, const EcoDependentes &eco);

}  // namespace velkor
