#pragma once
// "Fechamento global": the office's closing over a period in three layouts
// printed one after the other in one document: the cash-desk results per
// staff member and chart account, the current accounts with their balances
// and the bills paid in the period.

#include "core/base/money.h"
#include "core/database/linhas.h"
#include "core/report/layout.h"

#include <QDate>

#include <memory>

namespace velkor {

class TDm;

// Fields CAI_CODIGO, COL_CODIGO, COL_USUARIO, CAI_DTABERTURA, RPG_DTBAIXA,
// PLC_CONTA, PLC_DESCRICAO, PLC_NATUREZA, VALOR and CAI_COLCODIGO (staff
// code, a blank and his login): the results of the desks opened in the
// period and settled in it, by login and chart account.
Linhas ResultadosCaixasGlobal(TDm &dm, const QDate &inicial, const QDate &final);
// Fields CTA_CODIGO, CTA_DESCRICAO, DATA, HISTORICO, BCX_NATUREZA, BCX_TIPO,
// VALOR of the accounts' movements in the period by account and date, with
// each account's SALDOANTERIOR (movements issued before the start),
// MOVIMENTO (the period's sum) and SALDOATUAL (the two added).
Linhas ContasCorrentesGlobal(TDm &dm, const QDate &inicial, const QDate &final);
// Fields BXA_CODIGO, PLC_CONTA, RPG_HISTREL (the history, or the chart
// account's description for "CUSTO DE OPERAÇÃO") and BXA_VALOR of the
// settlements of payable titles in the period on accounts of the closing,
// by value.
Linhas ContasPagasGlobal(TDm &dm, const QDate &inicial, const QDate &final);

// The three layouts, the first chaining the other two.
struct FechamentoGlobal {
    std::unique_ptr<relatorio::Relatorio> caixa, contas, pagas;
    relatorio::Documento gera() { return caixa->gera(); }
};
// `hoje`: the date written in full on each title.
FechamentoGlobal RelatorioFechamentoGlobal(const Linhas &caixa, const Linhas &contas, const Linhas &pagas,
                                           const QDate &inicial, const QDate &final, const QDate &hoje);
// Reads the three and lays them out.
FechamentoGlobal LeFechamentoGlobal(TDm &dm, const QDate &inicial, const QDate &final, const QDate &hoje);

// The shading of the detail rows, by one counter running on across the layouts.
QColor CorLinhaGlobal(int numeroLinha);

}  // namespace velkor
