#pragma once
// The embedded engine this process runs for a local database file.

namespace velkor::firebird {

// Before the first connection: the embedded engine gives each connection a
// page cache of its own (SuperClassic), so the connections a report reads on
// at once no longer queue on one shared cache. The system's installation
// stays as it is: this process reads its settings through a folder of its
// own, which includes them, and lives as long as the process. Another program
// that opens the same file on the system's settings still finds it in use.
// Nothing is changed when FIREBIRD already names an installation, or when the
// system's installation is not where the Debian package puts it. A process
// started by a run of the program makes a folder of its own: the one it
// inherited goes when that run ends.
void PreparaMotorLocal();

}  // namespace velkor::firebird
