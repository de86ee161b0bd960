#pragma once
// The cipher key of the stored settings (the SMS service address, the
// companies' mail passwords), the same on every workstation of a database.
// The database keeps the key's check value (config.cfg_conferecifra), never
// the key: a workstation without the database's key is stopped before it
// stores what the others could not read, or shows them garbage.

#include "core/base/desfecho.h"

namespace velkor {

class TDm;

// Run by the start, before anyone reads or writes an enciphered setting. The
// key comes from the installation's settings ("cifra/chave") or, for a local
// database, from the file beside it that every user of the computer who
// shares the database reads (chavelocal.h):
// - a key that matches the database's check value: it becomes the
//   installation's (the one it had is kept among "cifra/outras_chaves", the
//   keys of the other databases it opened, which match as well), and is
//   kept beside a local database;
// - the database has no check value yet: the key beside a local database
//   wins, then the installation's own, then one kept aside, then a new one.
//   A local database's is kept beside it first (a key file another run made
//   meanwhile wins; a key that cannot be kept there marks nothing: refused).
//   Unless an installation's key enciphered the database's settings already
//   (cfg_cifrapropria), they are those earlier versions enciphered with the
//   key they had built in: they are enciphered again with the key taken, and
//   its check value written, all in one transaction;
// - otherwise refused (error box), saying where the key is and who can copy
//   it into this installation's settings.
// A key made here is kept aside (beside a local database, or in
// "cifra/chave_nova" for a server's) until the database took its check
// value, so a run stopped half-way goes on with the same key; a key file
// beside the database this user may not read stops a database without a
// check value too, rather than have a second key made. Done with a notice
// (texto) when a key the database already had could not be kept beside it.
Desfecho PreparaChaveCifra(TDm &dm);

// For the administrator's tool (velkor-dbinit), on a local database, leaving
// the database itself as it is: the file beside it holds the key that matches
// its check value (known to this installation or already there), given the
// database's owner, group and mode; while it has no check value, a new key
// is kept there for the first start to take (the key file already there
// serves; one not to read is never replaced). Done, with a notice (texto)
// when the key is not known here or cannot be kept there.
Desfecho GuardaChaveAoLadoDoBanco(TDm &dm);

}  // namespace velkor
