#pragma once
// The member screens the menu and the F2 lookups reach: "Associado" (the
// member list, frmassociado.h, which opens the member editor), the
// contract-state screens of the menu and the lookup kind 8, which returns the
// chosen member's contract number; the collection screens and the tasks.
// Also the member data module the start creates. Called once at start-up.

namespace velkor {

void RegistraTelasAssociado();

}  // namespace velkor
