#pragma once
// What the base forms take from this subsystem: the permission line of the
// list screens, the re-authentication before deletes and the registry lists
// that the F2 lookups open. Called once at start-up, before any screen opens.

namespace velkor {

void InstalaGanchosAdmin();

}  // namespace velkor
