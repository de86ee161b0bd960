#pragma once
// The bank modules the program offers, registered once at start-up before
// any screen opens.

namespace velkor {

void RegistraBancos();

}  // namespace velkor
