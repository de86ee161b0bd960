#pragma once
// The custody of a local database file: where it lives, who may open it, its
// lock, the marks, the key and the engine's folders beside or for it, its
// update and its recovery. The connection asks it before the engine serves a
// local file (core/database/arquivolocal.h): every program installs it once
// as it starts, before its first connection.

namespace velkor {

// Installs the custody's answers to the connection; again: nothing.
void InstalaCustodia();

}  // namespace velkor
