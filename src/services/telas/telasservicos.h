#pragma once
// Makes the assistance-service screens reachable from the menu and the F2
// lookups: funeral homes, funerals, death records, the deaths report and
// removals with their report.

namespace velkor {

void RegistraTelasServicos();

}  // namespace velkor
