#pragma once
// "Recebimentos por período" and "Recebimento por empresa (Caixa)": what the
// closed cash desks received, per owner, chart account, paid value or city,
// the amounts still open per collector, and the closing totals per company.

#include "core/database/linhas.h"
#include "core/network/exportacao.h"
#include "core/report/layout.h"
#include "reports/filtrosrelatorio.h"

#include <QDate>

#include <memory>

namespace velkor {

class TDm;

enum class ModeloRecebimento { Sintetico, Analitico, SinteticoValores, AnaliticoCidade, SinteticoCidade };
// In the order of the "Natureza :" combo.
enum class NaturezaRecebimento { Mensalidade, Remocao, TaxaAdesao, Equipamento, Todas };

struct FiltroRecebimentos {
    QDate inicial, final;
    bool pendentes = false;  // "PENDENTES": the open amounts due in the period
    ModeloRecebimento modelo = ModeloRecebimento::Sintetico;
    NaturezaRecebimento natureza = NaturezaRecebimento::Todas;
    QString empresas;  // checked codes of the members' companies; none: all
};

// The model counts only for settled receipts; the nature for the open amounts
// and, of the settled ones, the analytic model.
bool ModeloRecebimentoHabilitado(bool pendentes);
bool NaturezaRecebimentoHabilitada(bool pendentes, ModeloRecebimento modelo);

// Settled: each settlement written in a desk closed in the period, through
// a credit movement of that desk, counts once with what it paid (COL_CODIGO,
// COL_NOME, TOTAL and the model's own fields; RPG_VLRPAGO is the
// settlement's amount). Open: COL_CODIGO, COL_NOME, PES_NOME,
// PES_CONTRATO, PES_FONE, PES_CELULAR, AGROUP2 and the pending sums by nature
// VLRMENSALIDADE, VLRREMOCAO, VLRADESAO, VLREQUIPAMENTO; a member is listed
// only for open titles of those four natures ("TODAS" is the four of them),
// never with nothing in every column for titles no column takes.
Linhas RecebimentosPeriodo(TDm &dm, const FiltroRecebimentos &filtro);
std::unique_ptr<relatorio::Relatorio> RelatorioRecebimentosPeriodo(const Linhas &linhas, const FiltroRecebimentos &filtro,
                                                                   const QString &periodo);

// The closed desks per company and login: COL_USUARIO, EMP_FANTASIA,
// EMP_CODIGO, TOTAL, DINHEIRO, CHEQUE, CARTAO, DEBITO, COMISSAO. The
// companies are the desk owners'; none checked: the user's.
Linhas RecebimentosEmpresa(TDm &dm, const QDate &inicial, const QDate &final, const QString &empresas);
std::unique_ptr<relatorio::Relatorio> RelatorioRecebimentosEmpresa(const Linhas &linhas, const QString &periodo,
                                                                   const QString &empresa);

// The rows as the spreadsheet takes them, the field names as labels.
TabelaExportacao TabelaDasLinhas(const Linhas &linhas);

}  // namespace velkor
