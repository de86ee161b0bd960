#pragma once
// Makes the partner-network screens reachable from the menu and the F2
// lookups: the medical guide's specialities, clinics and doctors and the
// guide list.

namespace velkor {

void RegistraTelasParceiros();

}  // namespace velkor
