#pragma once
// Whose a file is, by name, and a file the program puts in another's place
// (or beside it, for the same people) given the same owner and group, so that
// every user of the computer who shares the one keeps the other.

#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

namespace velkor {

// The user's (group's) name on this computer; its number when it has none.
QString NomeDoUsuario(uid_t uid);
QString NomeDoGrupo(gid_t gid);
// The user's home folder; empty when the computer knows none.
QString PastaPessoal(uid_t uid);

// Whether this process's user is in the group (as his main group or one of
// the others).
bool NoGrupo(gid_t gid);
// Whether the user `uid` of this computer is in the group (as his main group
// or one of the others his login gives him).
bool UsuarioNoGrupo(uid_t uid, gid_t gid);

// Gives the open file `fd` the group of `modelo` (a file's stat), and its
// owner too when this process is the system's administrator: a user may give
// a file of his own any group he is in, nothing more. True when the file is
// then the model's group (and owner, for the administrator).
bool DaDonoEGrupoDe(int fd, const struct stat &modelo);

}  // namespace velkor
