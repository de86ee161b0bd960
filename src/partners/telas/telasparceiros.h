#pragma once
// Makes the partner-network screens reachable from the menu and the F2
// lookups: the medical guide's specialities, clinics and doctors and the
// guide list; the partner agreements, their monthly closing and its printouts.

namespace velkor {

void RegistraTelasParceiros();

}  // namespace velkor
