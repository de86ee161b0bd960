#pragma once
// One staff row per login name. The save refuses a name another row already
// uses; databases that already hold such twins keep working: the login and
// the re-authentication weigh only the row of that name, an active one first.

#include <QString>

namespace velkor {

class TDm;

// The order in which the rows of one login name are weighed, the row that
// owns the name first: active and not deleted, then the lowest code. `a` is
// the table's alias with its dot ("a.") or empty.
QString OrdemLinhaDoLogin(const QString &a = {});

// True when a staff row other than `codigo`, not deleted, has exactly this
// login name (as the login compares it: the stored text, blanks included).
bool LoginDeOutroColaborador(TDm &dm, const QString &usuario, int codigo);

// "SIM" (else null) when another staff row that is not deleted has the same login as the
// row of alias `a` (with its dot): the staff list shows the twins.
QString ExpressaoLoginRepetido(const QString &a);

}  // namespace velkor
