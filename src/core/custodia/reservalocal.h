#pragma once
// One program at a time on a local database file.

#include "core/database/arquivolocal.h"

#include <QString>

namespace velkor::firebird {

// The connection's reservation steps (arquivolocal.h) are answered here:
// ReservaBancoLocal, ReservaParaOMotor, ReservadoPorEsteProcesso and
// DesisteDaReservaLocal, as below.
void InstalaReservaLocal(GanchosDoArquivoLocal &ganchos);

// ReservaBancoLocal: reserves a local database file for this process until it ends: false (with
// the reason, in Portuguese) while another run of the program holds it, or
// when the reservation cannot be written. The embedded engine lets several
// processes share a file (PreparaMotorLocal); the program still works on its
// local file alone: it puts a restored or updated copy in the file's place,
// which another process attached to the old file would never see.
// The reservation is a lock the operating system holds on a file beside the
// database's real file (ArquivoReservaBanco) and lets go when the process
// ends, however it ends: every run of every user meets the same one, whatever
// its temporary folder or the name it gives the file, and only whoever can
// write beside the database (or open that file) can hold it. Before anything
// is made beside the database the custody is asked (ConfereCustodia): a
// folder the database may not live in, or a user who may not use it, is
// refused with its reason and commands, and a lock file found there is used
// only when the custody trusts it (RecusaAoLado). A file that does
// not exist yet is reserved by the path it will have (its creation is this
// run's alone) once its folder exists; a database on a server needs none.
// The file itself is locked too (by whoever may write it), so a second name
// of it (a hard link, with a lock file of its own) is refused while a run
// holds the first; that lock names its holder too (program, process, user)
// to a run it keeps out. Called again by the run that holds it, it follows
// the file the name now leads to (made, or replaced, since).
// The lock file is made with the database's group and mode, whoever makes
// it (before the database exists: the folder's group, read and written by
// the group in the office's group folder, so a colleague is told who holds a
// creation under way and finishes one that was stopped); a run refused
// removes the one it made.
//
// ReservaParaOMotor: before the engine of this process opens the local file `database` in any
// way (a connection, a service, the driver's own attach): the file is made
// this process's as a run that writes it holds it (ReservaBancoLocal), or,
// by a user who may not write it, as a run that only reads it: a lock on the
// file shared with other readers, which every writer's lock on the file meets
// (each run keeps the engine's lock tables apart, and two engines on one file
// must never meet). Nothing for a server's database, or a name with no file
// yet (the engine makes it for this run alone). False, with the reason in
// Portuguese, while another run holds it.
//
// DesisteDaReservaLocal removes the lock file when this process made it
// while still locked, so no other run takes a file gone from the folder.

// Before the file `novo` takes the name of the local database `database`
// that this process holds (a copy put in its place, a file built under
// another name): it is held as the database is, so no other run opens it by
// that name in the moment after. Nothing when this process does not hold it.
void ReservaArquivoNovo(const QString &database, const QString &novo);

// Gives the reservation up before the process ends, for a process that has
// closed its connections to the file and hands it to another run.
void LiberaBancoLocal(const QString &database);

// Gives up the reservation of a file built under a temporary name and
// removes its lock file with it: only for a name no other run can reach (one
// of this process's own, or one under another file's reservation).
void DescartaReservaDeTemporario(const QString &database);

// Who holds the file, as a refusal's reason (one that starts with
// MotivoBancoReservado) names him: the program, its process and its user;
// empty fields where the reason names nobody (the engine's own refusal).
struct DonoDaReserva {
    QString programa, processo, usuario;
    bool conhecido() const { return !processo.isEmpty(); }
};
DonoDaReserva QuemReservou(const QString &motivo);

// The reservation's file of a local database: "<real file>.reserva", kept
// beside the file for good once a run held it (removing it would let two runs
// lock two files; a refused run removes the one it made while still holding
// its lock). Empty for a path through a link the reservation refuses.
QString ArquivoReservaBanco(const QString &database);

}  // namespace velkor::firebird
