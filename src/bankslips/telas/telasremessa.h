#pragma once
// Makes the slip screens reachable from the main menu by the names it gives
// them: slip issue, remittance, slip-number look-up, daily due list, the
// return import (the cash-desk movements' "Boleto") and the title status update;
// and the reading of a slip's bar code for the fee receipt's "NN".

namespace velkor {

void RegistraTelasRemessa();

}  // namespace velkor
