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
// - the database has no check value yet: its settings were enciphered by
//   earlier versions, with the key they had built in. An installation that
//   already had its own key (it enciphered with it) writes its check value
//   only; otherwise the key beside the database, or one made now, enciphers
//   those settings again and writes its check value, all in one
//   transaction;
// - otherwise refused (error box), saying where the key is and who can copy
//   it into this installation's settings.
// A key made here is kept aside (beside a local database, or in
// "cifra/chave_nova") until the database took its check value, so a run
// stopped half-way goes on with the same key; a key file beside the database
// this user may not read stops a database without a check value too, rather
// than have a second key made. Done with a notice (texto) when the key could
// not be kept beside a local database.
Desfecho PreparaChaveCifra(TDm &dm);

// For the administrator's tool (velkor-dbinit), on a local database, leaving
// the database itself as it is: the file beside it holds the key that matches
// its check value (known to this installation or already there), given the
// database's owner, group and mode; while it has no check value, a new key
// is kept there for the first start to take (the key file already there
// serves, unless it is not one to read). Done, with a notice (texto) when the
// key is not known here or cannot be kept there.
Desfecho GuardaChaveAoLadoDoBanco(TDm &dm);

}  // namespace velkor
