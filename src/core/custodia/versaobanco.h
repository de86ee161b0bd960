#pragma once
// The database at the program's level before anyone works on it. The
// version is the number of the last script applied; numbers may have gaps.

#include "core/database/migracao.h"
#include "core/custodia/preparabanco.h"

#include <QList>

namespace velkor {

class TDm;

// The version a set of scripts brings a database to: its highest number.
int VersaoDosScripts(const QList<ScriptBanco> &scripts);

// An update interrupted earlier is undone first (RecuperaMigracaoInterrompida).
// Then a database that an update on a server keeps closed, one newer than the
// scripts, and one that is older while other workstations are attached are
// refused (r.impedimento, nothing changed); an older one with no one else on
// it is brought up to the scripts' version with MigraComCopia.
ResultadoMigracao PoeNaVersaoDosScripts(TDm &dm, const QList<ScriptBanco> &scripts, const AvisosMigracao &avisos = {},
                                        CopiaAposMigracao copia = CopiaAposMigracao::Remove);

}  // namespace velkor
