#pragma once
// Makes the configuration, company and mail screens reachable from the main
// menu by the names its table gives them.

namespace velkor {

void RegistraTelasConfiguracao();

}  // namespace velkor
