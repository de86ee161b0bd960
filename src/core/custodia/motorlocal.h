#pragma once
// The embedded engine this process runs for a local database file.

#include <QString>
#include <QStringList>

namespace velkor::firebird {

struct GanchosDoArquivoLocal;

// Before the first connection: the embedded engine gives each connection a
// page cache of its own (SuperClassic), so the connections a report reads on
// at once no longer queue on one shared cache. The system's installation
// stays as it is: the engine reads its settings through a folder of the
// program's own (the engine's folder), which includes them. That folder is
// made once, beside the executable (where the system lets programs be
// loaded: the program itself was), and serves every later run of every user;
// one who cannot write there and finds none gets one in his data folder.
// Where no folder can serve (none can be made, or the engine could not load
// its character sets from it) the engine runs on the system's settings and
// the error log says why. The engine's lock tables go to a folder of the
// run's own (travasmotor.h), unless FIREBIRD_LOCK names one or the system's
// settings let several processes share a database (they share the tables
// then). Nothing is changed when FIREBIRD already names an installation, or
// when the system's installation is not where the Debian package puts it.
void PreparaMotorLocal();

// The connection's engine steps (arquivolocal.h) answered here: before the
// engine serves a database, PreparaMotorLocal, and for a local one the
// refusal (ErroBanco, with AvisoTravasMotor) when the engine has nowhere to
// keep its lock tables; whether the engine this process runs (FIREBIRD's
// settings, else the system's) opens a local file in this process alone
// (ServerMode Super: any other engine is then kept out of it by the engine
// itself; otherwise it shares the file with other processes through the lock
// tables, which each run of the program keeps apart, and every attach must
// hold the file); the folder of its lock tables (FIREBIRD_LOCK, else the
// system's shared one); and this run's lock tables removed at its end.
void InstalaMotorLocal(GanchosDoArquivoLocal &ganchos);

// Why PreparaMotorLocal left the engine on the system's settings (for the
// tools to show); empty when the engine's folder serves or nothing was asked.
QString AvisoMotorLocal();

// The engine's folder for the system's installation as it is now inside
// `pasta`; empty when that installation is missing.
QString PastaMotorEm(const QString &pasta);

// Why the engine cannot open a local database (in Portuguese): no folder of
// the run's own could take its lock tables, or the folder it must use has no
// room on its disk; empty otherwise.
QString AvisoTravasMotor();

struct EscolhaMotor {
    QString raiz;   // the engine's folder that serves; empty: the system's settings
    QString aviso;  // why none served, in Portuguese
};

// The first of `pastas` whose engine's folder serves, made there when
// missing. Each one made is made whole beside its name and only then takes
// it, so a run that dies midway, or another making it at the same moment,
// never leaves a part of one under that name.
EscolhaMotor EscolheMotorLocal(const QStringList &pastas);

}  // namespace velkor::firebird
