#pragma once
// A database brought to the latest version without ever being left half done.
// A new file is built beside its place and moved there only when complete. An
// existing database is migrated after a backup made by the services manager
// (on a server, with the database closed to every other workstation until the
// update ended, so that the backup can go back without losing their work);
// while the run lasts a mark names that backup, so a run that failed or was
// killed (an engine killed inside a script's DDL can leave a file that only a
// backup and restore recover) is undone from it before anything else.

#include "core/database/migracao.h"

#include <QList>
#include <QString>

#include <functional>

namespace velkor {

class TDm;

// The new database while it is being built, beside the local file.
QString ArquivoCriacao(const QString &caminho);
// The backup made before a migration: beside the database's file (a path on
// the server, for a server).
QString ArquivoCopiaAtualizacao(const QString &database);
// The mark of a migration under way: beside a local file; in the program's
// data folder for a server.
QString ArquivoMarcaAtualizacao(const QString &database);

struct ResultadoRecuperacao {
    bool havia = false;  // a mark was found
    bool ok = true;      // false: the backup could not be restored; nothing may run
    QString mensagem;    // what happened, for the user (empty when there was no mark)
};

// Restores the backup named by the mark of a migration that did not end, and
// removes the mark. A local database's mark, and the backup it names, are
// read only as the custody trusts a file beside the database (custodia.h),
// and only a backup beside the database, under the name an update gives it,
// is ever restored: any other mark is refused (ok false, nothing may run) and
// nothing is restored. The TDm form closes the connection for the restore and
// opens it again. A server's database is restored only while it stayed
// closed since that update's last step and nobody wrote to it: its next
// transaction number is the one the mark noted (read before this
// connection's first transaction), or, moved by an engine restart or a
// refused workstation, no table holds a record of a later transaction. Once
// reopened, or written to: the mark goes, the backup stays where it is, and
// what the update committed (each script whole, with its version) stays.
ResultadoRecuperacao RecuperaMigracaoInterrompida(const QString &database, const QString &usuario,
                                                  const QString &senha, const AvisosMigracao &avisos = {});
ResultadoRecuperacao RecuperaMigracaoInterrompida(TDm &dm, const AvisosMigracao &avisos = {});

// The start of a run: an interrupted one undone first (r.impedimento when it
// could not be), then the version the database has (versaoInicial).
ResultadoMigracao ComecaMigracao(TDm &dm, const AvisosMigracao &avisos = {});

// What becomes of the backup once every script applied: a second copy of the
// office's personal data, it goes unless the user keeps it.
enum class CopiaAposMigracao { Remove, Mantem };
// Installation setting: true keeps the backup once the update went well.
inline const QString ChaveMantemCopia = QStringLiteral("banco/mantem_copia");
CopiaAposMigracao CopiaDaInstalacao();

// Migration of an existing database: an interrupted run is undone first; when
// scripts are due, the backup is made and marked, the scripts applied, and on
// a failure the backup is restored at once (and stays). A server's database is
// first closed to everyone else (refused, naming them, while another
// workstation is attached), and opened again at the end. Nothing runs without
// a backup. After a success the backup is removed (r.copia then empty) unless
// kept; a server's backup is a path on the server, removed only when this
// computer reaches it (r.copia names it otherwise).
ResultadoMigracao MigraComCopia(TDm &dm, const QList<ScriptBanco> &scripts, const AvisosMigracao &avisos = {},
                                CopiaAposMigracao copia = CopiaAposMigracao::Remove);
// The failure of a run, in the user's words (empty when it went well).
QString MensagemMigracao(const ResultadoMigracao &r);

struct ResultadoPreparo {
    bool ok = false;
    bool criado = false;  // a new database was built
    ResultadoMigracao migracao;
    QString mensagem;  // the failure, for the user
};

// A local database file made ready: created when missing (a leftover of an
// interrupted creation is removed, a database this program left half made
// moved aside; through a name that is a link, where the link leads, the link
// kept), otherwise migrated with MigraComCopia; refused before any of it when
// the custody refuses the database where it lives (ConfereCustodia: its
// folder is no set-up a database may live in, or a link on the way could
// have been laid by another user), while another run of the program holds
// the file (ReservaBancoLocal), and when the file under the name is not a
// database of this program's (nothing is moved or replaced then). The
// administrator's creation is given to the folder's owner and group. A run that fails
// removes the lock file it made. A database on a server
// ("host/port:path") is created by the server when it finds no file at that
// path (with every script, removed again if they fail); otherwise it is
// brought to the scripts' version by PoeNaVersaoDosScripts (versaobanco.h),
// refused while others are attached.
ResultadoPreparo PreparaBanco(const QString &caminho, const QString &usuario, const QString &senha,
                              const QList<ScriptBanco> &scripts, const AvisosMigracao &avisos = {},
                              CopiaAposMigracao copia = CopiaAposMigracao::Remove);

// Puts a backup in place of a database the way a failed migration does (a
// local file restored beside it and swapped in whole; through a name that is
// a link, the file it leads to, the link kept). Empty when done, otherwise
// the reason.
QString RestauraCopiaNoLugar(const QString &copia, const QString &database, const QString &usuario,
                             const QString &senha);

// A copy of a local database (a backup, a restored file) that the embedded
// engine writes at `destino` through `grava`, given the path to write: it is
// written in a folder of its own beside `destino` that only this user may
// enter, takes the mode and group of the database file `modelo` (read and
// write for its owner; only them when `modelo` is missing; its owner too when
// this process is the system's administrator) and only then its name, so
// nobody else can open it at any moment. Such a folder a run killed midway
// left is removed first, and nothing else under its name: a link is removed
// as a link (never followed), a folder holding more than the copy, or another
// user's, stays. Empty when done, otherwise the reason (what `grava` threw
// among them).
QString GravaCopiaReservada(const QString &destino, const QString &modelo,
                            const std::function<void(const QString &caminho)> &grava);

}  // namespace velkor
