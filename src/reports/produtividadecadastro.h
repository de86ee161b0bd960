#pragma once
// "Produtividade de cadastro": members registered in a period per staff
// member who registered them or per seller.

#include "reports/contratos.h"

namespace velkor {

class TDm;

enum class AgrupaProdutividade { Cobrador, Vendedor };

struct FiltroProdutividade {
    QDate inicial, final;  // registration date
    qint64 colaborador = 0, vendedor = 0, cobrador = 0;
    SituacaoFiltro situacao = SituacaoFiltro::Todos;
    AgrupaProdutividade agrupa = AgrupaProdutividade::Cobrador;
};

// Fields COL_NOME, QTDE: per staff member of the user's companies who
// registered the members ("COBRADOR") or sold them ("VENDEDOR").
Linhas ProdutividadeCadastro(TDm &dm, const FiltroProdutividade &filtro);

struct EcoProdutividade {
    QString periodo, colaborador, vendedor, cobrador, situacao;
};
std::unique_ptr<relatorio::Relatorio> RelatorioProdutividade(const Linhas &linhas, const EcoProdutividade &eco);

}  // namespace velkor
