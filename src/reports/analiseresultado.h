#pragma once
// The company's result along the chart of accounts: "Análise de resultado por
// centro de custo" and "Análise de resultados geral". Titles of every kind add
// up under their account and its three grouping levels, revenue positive and
// the amounts of 'D' accounts negative; the settled reading of the general
// analysis sums the settlements instead, negative for payables. Account
// numbers follow the mask "9.99.99.9999": a grouping account keeps the dots
// and leaves the digits below its level blank. A title written on no account
// of the chart is no less part of the result: it is signed by its kind
// (a payable negative) and summed after the chart under "SEM PLANO DE
// CONTAS", the receivables and the payables each on a line and in a group of
// their own, with their own sums (an account range leaves them out). The
// rows carry SEM_PLANO_A_PAGAR, 1 on the payables' line, which the printouts
// key their groups by.

#include "core/base/money.h"
#include "core/database/colunas.h"
#include "core/database/linhas.h"
#include "core/database/rotinasbanco.h"
#include "core/network/exportacao.h"
#include "core/report/layout.h"

#include <QDate>
#include <QHash>

#include <memory>

namespace velkor {

class TDm;

// "Movimento :": the title date the period applies to (the settled reading
// takes the settlement's date for "BAIXA").
enum class MovimentoAnalise { Emissao, Vencimento, Baixa };
// "EMISSAO", "VENCIMENTO" and, when `comBaixa`, "BAIXA".
QStringList TextosMovimentoAnalise(bool comBaixa = true);
// "Tipo :": "TODOS", "PENDENTES", "BAIXADOS".
enum class TipoAnalise { Todos, Pendentes, Baixados };
QStringList TextosTipoAnalise();
// "Modelo :": "SINTÉTICO", "ANALÍTICO".
enum class ModeloAnalise { Sintetico, Analitico };
QStringList TextosModeloAnalise();

struct FiltroAnalise {
    QDate inicial, final;  // each bound applies only when valid
    MovimentoAnalise movimento = MovimentoAnalise::Emissao;
    TipoAnalise tipo = TipoAnalise::Todos;
    qint64 contaInicial = 0, contaFinal = 0;  // chart accounts (plc_codigo) bounding the range; 0: open
    QString empresas;  // checked company codes
    QString centros;   // checked cost centres (by cost centre only); none: all
};

// The three grouping accounts above an account number.
struct NiveisConta {
    QString nivel1, nivel2, nivel3;
};
NiveisConta NiveisDaConta(const QString &conta);

// One end of the account range by the bounding account's number: a posting
// account (12 characters) compares whole, a level-3 account (8 characters,
// the 7th set) its first 8, a level-2 account its first 5, a level-1 account
// its first 2; any other number bounds nothing. The number is bound, never pasted.
FiltroSql LimiteConta(const QString &conta, bool inicial);

// The chart's grouping headings: "number   description" of every account by
// its number; trailing blanks and dots do not count, so a grouping account
// stored without the mask's empty positions ("1.01") heads its level too.
class TitulosPlano {
public:
    static TitulosPlano Le(TDm &dm);
    void adiciona(const QString &conta, const QString &descricao);
    QString titulo(const QString &numero) const;

private:
    QHash<QString, QString> m_titulos;
};

// Adds NIVEL1, NIVEL2, NIVEL3, NV1DESC, NV2DESC and NV3DESC to rows holding
// PLC_CONTA. A row with neither number nor description (PLC_DESCRICAO) is
// of titles on no account: SemPlanoDeContas is its description and its
// level-1 heading, its levels are empty.
void CompletaNiveis(Linhas &linhas, const TitulosPlano &plano);

// Splits `valor` by the weights, to the cent: each part rounded, the last
// part with a weight taking what the others leave, so the parts add up to
// the value and a part without weight gets nothing. No weight above zero
// splits evenly.
std::vector<Money> Rateia(Money valor, const std::vector<Money> &pesos);

// By cost centre: per centre and account CTC_CODIGO, CTC_DESCRICAO, PLC_CONTA,
// PLC_DESCRICAO, the levels, AGROUP1..3 (the centre's code before NIVEL1..3)
// and the signed sums RPG_VALOR, RPG_VALORPAGO and RPG_VALORPENDENTE, by
// centre and account number. Each centre adds its share of a title (the
// title's amounts split by the weights of its rpgctcusto rows), so a split
// title counts once; a title without shares is left out. Under "BAIXADOS"
// the paid sum is read settlement by settlement, each one in its own day
// ("BAIXA" filters the settlement's date) and split on its own, so a bill
// paid in parts counts each part in the month it was paid. A title a
// renegotiation absorbed counts what was paid on it before. The companies
// are the title's: the checked ones, or the user's.
Linhas AnaliseCentroCusto(TDm &dm, const FiltroAnalise &f);

// The general analysis' statement of a model and type, bound values
// included (the settled reading under "BAIXADOS"). The companies are the
// checked ones on the title's person; none checked, any.
ComandoSql ConsultaAnaliseGeral(TDm &dm, ModeloAnalise modelo, const FiltroAnalise &f);
// Its rows with the levels (and PES_RAZAO's fallback in the analytic model):
// - synthetic: PLC_CONTA, PLC_DESCRICAO and RPG_VALOR, RPG_VALORPAGO,
//   RPG_VALORPENDENTE (signed sums), or under "BAIXADOS" PLC_CODIGO and
//   RPG_VLRPAGO (settlements signed by the title's kind), by account number;
// - analytic: one row per instalment (per settled instalment and day under
//   "BAIXADOS") with PLC_CONTA, PLC_DESCRICAO, PLC_DESCRICAOCTA, RPG_PCLDESC,
//   RPG_DOCUMENTO, PES_RAZAO, RPG_HISTORICO, RPG_DTEMISSAO, RPG_DTVENCIMENTO,
//   RPG_DTBAIXA and RPG_VALOR (or PLC_CODIGO and RPG_VLRPAGO).
Linhas AnaliseGeral(TDm &dm, ModeloAnalise modelo, const FiltroAnalise &f);
// The same from rows already read by ConsultaAnaliseGeral.
void CompletaAnaliseGeral(Linhas &linhas, ModeloAnalise modelo, const TitulosPlano &plano);

// The field a layout prints and sums: the general analysis prints the face
// value under "TODOS" and "PENDENTES"; by cost centre the type's column.
QString CampoValorGeral(TipoAnalise tipo);
QString CampoValorCentroCusto(TipoAnalise tipo);

// "Excel" of the general analysis: the visible columns of the model's rows,
// headed by their field names.
TabelaExportacao PlanilhaAnaliseGeral(const Linhas &linhas, ModeloAnalise modelo, TipoAnalise tipo);

// The filters echoed under the common header.
struct EcoAnalise {
    QString contaInicial, contaFinal, periodo, movimento, tipo, empresa;
};
// A4 portrait: centre, then the three levels, one line per account, the
// level sums and "RESULTADO GERAL: ".
std::unique_ptr<relatorio::Relatorio> RelatorioAnaliseCentroCusto(const Linhas &linhas, TipoAnalise tipo,
                                                                  const EcoAnalise &eco);
// The layout of the model and type; `historico` adds the history line under
// each instalment of the analytic model.
std::unique_ptr<relatorio::Relatorio> RelatorioAnaliseGeral(const Linhas &linhas, ModeloAnalise modelo,
                                                           TipoAnalise tipo, bool historico, const EcoAnalise &eco);

}  // namespace velkor
