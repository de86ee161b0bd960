#pragma once
// Makes the report screens of the "Relatórios" menu reachable.

namespace velkor {

void RegistraTelasRelatorios();

}  // namespace velkor
