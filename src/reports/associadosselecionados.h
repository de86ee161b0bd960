#pragma once
// "Associados selecionados": the active members of one company's collectors
// registered in a period, marked or not for the service-invoice export.

#include "core/database/linhas.h"
#include "core/report/layout.h"

#include <QDate>

#include <memory>

namespace velkor {

class TDm;

struct FiltroAssociadosSelecionados {
    int empresa = 0;  // the collector's company, not the member's
    bool selecionados = false;
    QDate inicial, final;  // registration date
    qint64 cidade = 0;
};

// Fields PES_CODIGO, PES_NOME, PES_CPFCNPJ, PES_RGIE, PES_LOG (street ", "
// number), PLA_VALOR, PES_CONTRATO; no order of their own.
Linhas AssociadosSelecionados(TDm &dm, const FiltroAssociadosSelecionados &filtro);

// Landscape, with fixed captions instead of the common header; the sum of the
// plan values and the count of members at the end.
std::unique_ptr<relatorio::Relatorio> RelatorioAssociadosSelecionados(const Linhas &linhas);

}  // namespace velkor
