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

// Without the delivery receipt (comEntrega false) the payer's receipt heads
// the slip and the compensation form follows it, the band that much shorter.
std::unique_ptr<relatorio::Relatorio> BoletoPadrao(const std::vector<RegistroBoleto> &registros,
                                                   bool comEntrega = true);
std::unique_ptr<relatorio::Relatorio> BoletoCarne(const std::vector<RegistroBoleto> &registros);

// Where the parts of a standard slip lie down its page, in millimetres from
// the page's top: where the payer's receipt and the compensation form start,
// and where the slip ends. A part runs to the next one's start (the cut line
// between them is the upper part's last); the delivery receipt, when shown,
// runs from the top margin to the payer's receipt.
struct PartesBoletoPadrao {
    double recibo, compensacao, fim;
};
PartesBoletoPadrao PartesDoBoletoPadrao(bool comEntrega = true);

// The pages of the records in the layout the title's BoletoLayout names.
relatorio::Documento DocumentoBoletos(const std::vector<RegistroBoleto> &registros, TBoletoLayout layout);

}  // namespace velkor
