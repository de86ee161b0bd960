#pragma once
// The cipher key of the stored settings (the SMS service address, the
// companies' mail passwords), the same on every workstation of a database.
// The database keeps the key's check value (config.cfg_conferecifra), never
// the key: a workstation without the database's key is stopped before it
// stores what the others could not read, or shows them garbage.

#include "core/base/desfecho.h"

namespace velkor {

class TDm;

// Run by the start, before anyone reads or writes an enciphered setting:
// - the installation's key matches the database's check value: done;
// - the database has no check value yet: its settings were enciphered by
//   earlier versions, with the key they had built in. An installation
//   without a key of its own makes one, enciphers those settings again with
//   it and writes its check value, all in one transaction; an installation
//   that already had its own key (it enciphered with it) writes its check
//   value only;
// - otherwise refused (error box): the administrator copies the key of a
//   workstation that uses the database into this installation's settings.
// A key made here is kept aside ("cifra/chave_nova") until the database took
// its check value, so a run stopped half-way goes on with the same key.
Desfecho PreparaChaveCifra(TDm &dm);

}  // namespace velkor
