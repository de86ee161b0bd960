#pragma once
// The update check of the program start, run under the splash.

#include <QString>

#include <functional>

namespace velkor {

class TDm;

struct TelaAtualizacao {
    std::function<void(const QString &)> passo;        // the splash's step text
    std::function<void(qint64, qint64)> progresso;     // bytes received, expected
};

// First undoes a database update that did not end (from the backup made
// before it; when that fails the user is told which backup to restore and the
// program ends). Then asks the update service about this installation and,
// when an update is due (mandatory, or accepted by the user), applies it. Returns true when the
// program must start again (something changed); failures are logged and
// shown, and the start goes on with what it has.
bool VerificaAtualizacao(TDm &dm, const TelaAtualizacao &tela);

// Starts the program again (the new executable) and asks this run to end.
void ReiniciaPrograma();
// Whether this run is the one a run that ended for an update started (it may
// still hold the local file for a moment); asked once, at the start.
bool IniciadaPorReinicio();
// Another restart (tests).
void DefineReinicio(std::function<void()> reinicio);

}  // namespace velkor
