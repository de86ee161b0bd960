#pragma once
// The custody of a local database file: where it lives, who may open it, its
// lock, the marks, the key and the engine's folders beside it or for it, its
// update and its recovery. The connection asks it before the engine serves a
// local file (core/database/arquivolocal.h): every program installs it once
// as it starts, before its first connection.
//
// A local database lives in one of two set-ups:
// - one user's database: nobody but the owner of its folder writes the
//   folder or the database (his own group counts as his when nobody else is
//   in it: a user's private group with umask 002);
// - the office's group folder: the folder and the database are of one group,
//   only the folder's owner and that group write the folder, which has the
//   setgid bit and not the sticky one (every member makes, replaces and
//   removes the files beside the database, and they are the group's), and
//   the group reads and writes the database, which is of one of them or of
//   the administrator.
// Who writes is counted from the modes and from the group's real members
// (its list of members and the users whose main group it is), as the
// computer's user database tells them. Any other folder (one that users
// outside the database's owner and group may write, open to all with or
// without the sticky bit; a group folder with the sticky bit or without
// setgid; a folder its users cannot write) is refused before anything beside
// the database is read, made or restored, naming the folder, what is wrong
// and the commands that make it the office's group folder.

#include <QString>

#include <sys/types.h>

namespace velkor {

// Installs the custody's answers to the connection; again: nothing.
void InstalaCustodia();

// The one place every run asks first (the program, velkor-dbinit, an update,
// a recovery, a mend; the administrator's too): the local database's set-up
// and its people. For a database on a server: ok, with nothing else told.
struct Custodia {
    enum class Arranjo {
        DeUmUsuario,  // the folder and the database are one user's
        DoGrupo,      // the office's group folder
    };
    QString arquivo;  // the database's real file
    QString pasta;    // its folder
    Arranjo arranjo = Arranjo::DeUmUsuario;
    uid_t dono = uid_t(-1);   // the database's owner (the folder's while there is no file)
    gid_t grupo = gid_t(-1);  // the database's group (the folder's while there is no file)
    uid_t donoDaPasta = uid_t(-1);
    gid_t grupoDaPasta = gid_t(-1);
    // The group a refusal's commands give the folder (the office's, when one
    // can be told); -1 when none can. With `grupoPelasPessoas`, it is the
    // folder's group, else the database's, when several people are in it:
    // told only by a refusal, as it reads every user of the computer.
    gid_t grupoDoEscritorio = gid_t(-1);
    bool grupoPelasPessoas = false;
    // Why this run may not use the database (in Portuguese: the folder, what
    // is wrong, and the commands that make it right); empty when it may.
    QString recusa;
    bool ok() const { return recusa.isEmpty(); }
    // The people a file beside the database is read from: the database's
    // owner, the system's administrator and the members of its group.
    bool deConfianca(uid_t uid) const;
};
Custodia ConfereCustodia(const QString &database);

// A refusal in the custody's words, for what is wrong with a database whose
// set-up was told (`errado`, a clause naming it): the database, that nothing
// was read or made beside it, and the commands that make its folder the
// office's group folder, naming every file of the set-up there is (the
// folder and the database of a user outside the group given to the
// administrator), and those that remove what users outside the group left
// beside it.
QString RecusaDoArranjo(const Custodia &custodia, const QString &errado);

// Whether the group `gid` has people besides `alem` and the administrator
// (its list of members, and the users whose main group it is): one an office
// could share a database through.
bool GrupoDeVarios(gid_t gid, uid_t alem);

// A file's mode as ls shows it ("rwxrws---").
QString TextoDoModo(mode_t modo);

// The one trust rule of every file beside the database (the lock file, the
// marks of an update, a creation or a run, the backup a mark names, the key
// file): the file open at `fd`, found by the name `arquivo`, is read only when
// it is a plain file of one name that is still the one under that name, and
// its owner is one of the custody's people. Empty when it may be read;
// otherwise why not, in Portuguese, naming the file and its owner.
QString RecusaAoLado(const Custodia &custodia, const QString &arquivo, int fd);

}  // namespace velkor
