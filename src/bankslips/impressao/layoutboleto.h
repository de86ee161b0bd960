#pragma once
// The two slip layouts on the report engine: the standard slip (one per A4
// page: delivery receipt, payer's receipt and compensation form) and the
// booklet page (three per A4 page: the stub and the compensation form). Both
// run over a title's print records; the bars are drawn as rectangles.

#include "bankslips/registroboleto.h"
#include "bankslips/titulo.h"

#include "core/report/layout.h"

#include <memory>
#include <vector>

namespace velkor {

std::unique_ptr<relatorio::Relatorio> BoletoPadrao(const std::vector<RegistroBoleto> &registros);
std::unique_ptr<relatorio::Relatorio> BoletoCarne(const std::vector<RegistroBoleto> &registros);

// The pages of the records in the layout the title's BoletoLayout names.
relatorio::Documento DocumentoBoletos(const std::vector<RegistroBoleto> &registros, TBoletoLayout layout);

}  // namespace velkor
