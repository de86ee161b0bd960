#pragma once
// The member list's printouts: the list of members found, the registration
// sheet with the paid monthly fees, the dependants of a member, the list of
// cancelled members, the list a plan's re-pricing leaves and the list of
// printed slips a new value left to print again. Their
// spreadsheets are the screens' (members/telas/planilhaassociados.h).

#include "core/report/layout.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace velkor {

class TDm;
struct ResultadoReajuste;
struct BoletoParaReimprimir;

// The lists take the rows a screen shows: their count and the text of a field of a row.
using ValorListado = std::function<QString(int linha, const QString &campo)>;
std::unique_ptr<relatorio::Relatorio> RelatorioListagemAssociados(int linhas, const ValorListado &valor);
std::unique_ptr<relatorio::Relatorio> RelatorioListagemCancelados(int linhas, const ValorListado &valor);
std::unique_ptr<relatorio::Relatorio> RelatorioFichaAssociado(TDm &dm, qint64 codigo);
std::unique_ptr<relatorio::Relatorio> RelatorioDependentesAssociado(TDm &dm, qint64 codigo);
// The fees a plan's re-pricing kept at their former value and those whose
// slip is to be printed again, each with its contract, name, instalment and why.
std::unique_ptr<relatorio::Relatorio> RelatorioReajusteMensalidades(const ResultadoReajuste &r);
// The slips printed (never sent) whose titles took a new value, to print
// again: contract, name, instalment, due date, slip number, former and new value.
std::unique_ptr<relatorio::Relatorio> RelatorioBoletosAReimprimir(const QString &titulo,
                                                                  const QList<BoletoParaReimprimir> &boletos);

}  // namespace velkor
