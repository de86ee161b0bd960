#pragma once
// Makes the assistance-service screens reachable from the menu and the F2
// lookups: funeral homes, funerals, death records and the deaths report.

namespace velkor {

void RegistraTelasServicos();

}  // namespace velkor
