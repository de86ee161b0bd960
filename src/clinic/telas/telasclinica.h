#pragma once
// The clinic's registries under the names the main menu and the F2 lookups use.

namespace velkor {

void RegistraTelasClinica();

}  // namespace velkor
