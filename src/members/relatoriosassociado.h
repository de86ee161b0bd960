#pragma once
// The member list's printouts: the list of members found, the registration
// sheet with the paid monthly fees, the dependants of a member and the list
// of cancelled members.

#include "core/report/layout.h"

#include <QStringList>
#include <QVariantList>

#include <memory>
#include <vector>

namespace velkor {

class TDm;

// The fields of each row the lists expect, in order.
QStringList CamposListagemAssociados();
QStringList CamposListagemCancelados();

std::unique_ptr<relatorio::Relatorio> RelatorioListagemAssociados(const std::vector<QVariantList> &linhas);
std::unique_ptr<relatorio::Relatorio> RelatorioListagemCancelados(const std::vector<QVariantList> &linhas);
std::unique_ptr<relatorio::Relatorio> RelatorioFichaAssociado(TDm &dm, qint64 codigo);
std::unique_ptr<relatorio::Relatorio> RelatorioDependentesAssociado(TDm &dm, qint64 codigo);

}  // namespace velkor
