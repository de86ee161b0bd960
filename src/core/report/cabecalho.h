#pragma once
// The common header of the report screens: title, company, product line,
// support telephone, user, "Pagina.: # de #", hour and date, laid on a band.

#include "core/report/layout.h"

namespace velkor::relatorio {

// Names of the eight controls; building the header again replaces them.
extern const QStringList kControlesCabecalho;

// `largura`: the band's width in millimetres (the paper's usable width).
void ConfiguraCabecalhoRelatorio(Banda &banda, const QString &titulo, double largura);
void LiberaCabecalhoRelatorio(Banda &banda);

}  // namespace velkor::relatorio
