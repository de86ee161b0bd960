#pragma once
// "Contratos por cobrador / vendedor ( Data de cadastro )": contracts per
// collector or seller in four models, the sales-team one with its two
// breakdowns, and the rules between the model and "Por".

#include "reports/contratos.h"

namespace velkor {

class TDm;

enum class ModeloCobrador { Sintetico, PorVencimento, PorCadastro, PorEquipe };
enum class PorColaborador { Cobrador, Vendedor };

// What the screen's filters become after a change of "Por" or of the model.
struct EstadoFiltrosCobrador {
    PorColaborador por;
    bool porHabilitado = true;
    bool cidadeHabilitada = true;
    bool limpaCidade = false;
    bool equipeHabilitada = false;
    bool limpaEquipe = false;
};
// The sales-team model forces the seller and takes no city; "Por" on the
// collector takes no team.
EstadoFiltrosCobrador RegraFiltrosCobrador(ModeloCobrador modelo, PorColaborador por);

struct FiltroCobrador {
    QDate inicial, final;
    SituacaoFiltro situacao = SituacaoFiltro::Todos;
    ModeloCobrador modelo = ModeloCobrador::Sintetico;
    PorColaborador por = PorColaborador::Cobrador;
    qint64 colaborador = 0, cidade = 0;
    QString empresas;  // checked codes; none: the user's companies
    QString equipes;   // checked team codes; none: every team
};

// The rows of the model:
// - synthetic: COL_NOME, TOTAL (contracts), PLA_VALOR (sum of plan values);
// - by due date: COL_CODIGO, COL_NOME, RPG_DTVENCIMENTO, PES_CONTRATO,
//   PES_NOME, PES_LOGRADOURO, PES_FONE, VENCIDO ("*" while open), CID_DESCRICAO,
//   CID_UF, one row per member, due date and pending value;
// - by registration date: the same with PES_DTCADASTRO instead of the due date;
// - by team: EQU_DESCRICAO ("NAO INFORMADA" without team), COL_CODIGO,
//   COL_NOME, the member's fields, PLA_VALOR and RPG_VLRADESAO (his
//   membership fees, 0 when none).
Linhas ContratosPorCobrador(TDm &dm, const FiltroCobrador &filtro);

// The sales-team breakdowns, from the rows of the team model.
// Per team: EQU_DESCRICAO, TOTAL, RPG_VLRADESAO.
Linhas DesmembramentoEquipes(const Linhas &linhas);
// Per team, seller and plan value: EQU_DESCRICAO, COL_CODIGO, COL_NOME,
// PLA_VALOR, TOTAL (plans), PLA_TOTAL (their values), RPG_VLRADESAO.
Linhas DesmembramentoPlanos(const Linhas &linhas);

struct EcoCobrador {
    QString periodo, situacao, colaborador, cidade;
};
std::unique_ptr<relatorio::Relatorio> RelatorioContratosCobrador(const Linhas &linhas, const FiltroCobrador &filtro,
                                                                 const EcoCobrador &eco);

}  // namespace velkor
