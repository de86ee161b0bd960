#pragma once
// Makes the configuration and company screens reachable from the main menu by
// the names its table gives them, and the issuer form from the issuer lookup.

namespace velkor {

void RegistraTelasConfiguracao();

}  // namespace velkor
