#pragma once
// "Transferência por colaborador": the transfers from the cash desks to an
// account with the days they took to be reconciled.

#include "core/database/linhas.h"
#include "core/network/exportacao.h"
#include "core/report/layout.h"

#include <QDate>

#include <memory>
#include <utility>
#include <vector>

namespace velkor {

class TDm;

// "Somente lançamentos não conciliados", "Somente lançamentos conciliados", "Todos os lançamentos".
enum class NaturezaTransferencia { NaoConciliados, Conciliados, Todos };
QStringList TextosNaturezaTransferencia();

struct FiltroTransferencias {
    int conta = 0;                          // the account that received them
    QDate caixaInicial, caixaFinal;         // closing date of the source desk
    QDate conciliacaoInicial, conciliacaoFinal;
    NaturezaTransferencia natureza = NaturezaTransferencia::NaoConciliados;
    int colaborador = 0;  // 0: every staff member
};

// BCX_DTCONCILIACAO (of the receiving side), CAI_CODIGO, CAI_DTABERTURA,
// BCX_HISTORICO, COL_NOME, BCX_VALOR and BCX_DIF (days from the desk's
// closing to the reconciliation; empty while not reconciled); by
// reconciliation and opening date.
Linhas TransferenciasColaborador(TDm &dm, const FiltroTransferencias &f);

// Landscape; `ecos` the echoed filters ("Conta :", "Dt.Caixa :", ...).
std::unique_ptr<relatorio::Relatorio> RelatorioTransferencias(const Linhas &linhas,
                                                              const std::vector<std::pair<QString, QString>> &ecos);
TabelaExportacao PlanilhaTransferencias(const Linhas &linhas);

}  // namespace velkor
