#pragma once
// The embedded engine's lock tables of one run: a folder of the run's own,
// made fresh when it starts and removed when it ends, so that nothing another
// process holds can make this run's engine wait (a run stuck in the engine
// hangs only itself). A folder left by a run that died is cleared by the next
// run that makes its own in the same place.

#include <QString>
#include <QStringList>

namespace velkor::firebird {

// Why the disk of `pasta` (or of the folder it will be made in) cannot take
// the engine's lock tables, in Portuguese; empty when it has room. The engine
// maps its tables on that disk and dies of SIGBUS when a page cannot be given.
QString SemEspacoParaTravas(const QString &pasta);

struct TravasDaExecucao {
    QString pasta;        // the run's folder; empty when none could be made
    QStringList motivos;  // "\"<place>\": <why>" for each place that could not take it
};

// Makes this run's folder (private to this user, locked by this process
// while it lives) in the first of `lugares` that is a folder of this user's
// alone (made when missing) on a disk with room; what dead runs left there
// is cleared first. Once: a second call gives the same folder.
TravasDaExecucao CriaTravasDaExecucao(const QStringList &lugares);

// Removes this run's folder with what the engine left in it: once the engine
// has stopped, or as the process ends without stopping it (the connection's
// RemoveTravasDaExecucao, arquivolocal.h, comes here).
void ApagaTravasDaExecucao();

}  // namespace velkor::firebird
