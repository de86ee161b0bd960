#pragma once
// One program at a time on a local database file.

#include <QString>

namespace velkor::firebird {

// Reserves a local database file for this process until it ends: false (with
// the reason, in Portuguese) while another run of the program holds it. The
// embedded engine lets several processes share a file (PreparaMotorLocal);
// the program still works on its local file alone: it puts a restored or
// updated copy in the file's place, which another process attached to the
// old file would never see. A file that does not exist yet is reserved by
// the path it will have (its creation is this run's alone); a database on a
// server needs no reservation.
bool ReservaBancoLocal(const QString &database, QString *motivo);

// Gives the reservation up before the process ends, for a process that has
// closed its connections to the file and hands it to another run.
void LiberaBancoLocal(const QString &database);

// The words the reason starts with (to tell it from the engine's errors).
QString MotivoBancoReservado();

}  // namespace velkor::firebird
