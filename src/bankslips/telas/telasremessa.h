#pragma once
// Makes the slip screens reachable from the main menu by the names it gives
// them: slip issue, remittance, slip-number look-up and daily due list.

namespace velkor {

void RegistraTelasRemessa();

}  // namespace velkor
