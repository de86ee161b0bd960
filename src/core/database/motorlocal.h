#pragma once
// The embedded engine this process runs for a local database file.

#include <QString>
#include <QStringList>

namespace velkor::firebird {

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
// user's own when the engine's usual one is closed to him (EscolheTravasMotor),
// unless FIREBIRD_LOCK names one. Nothing is changed when FIREBIRD already
// names an installation, or when the system's installation is not where the
// Debian package puts it.
void PreparaMotorLocal();

// Why PreparaMotorLocal left the engine on the system's settings (for the
// tools to show); empty when the engine's folder serves or nothing was asked.
QString AvisoMotorLocal();

// The engine's folder for the system's installation as it is now inside
// `pasta`; empty when that installation is missing.
QString PastaMotorEm(const QString &pasta);

// Why the engine cannot open a local database for this user (in
// Portuguese): its lock tables' folder is closed to him and no folder of his
// own could be used; empty otherwise.
QString AvisoTravasMotor();

// The engine's refusal of a local database as this user is told: that
// reason in place of the engine's own words about its lock folder.
QString FalhaDasTravas(const QString &erroDoMotor);

// The folder for the engine's lock tables: empty (the engine's own,
// `doSistema`, which the system's programs share) while this user may work
// there; otherwise the first of `proprias` that is, or can be made, a folder
// of this user's alone (empty when none). Another user's run leaves the
// engine's own folder closed to every user but him and his group.
// PreparaMotorLocal moves the tables only where the system's settings open a
// database in one process alone, so that no program can open a file this
// engine has open on other lock tables than its own (the reservation keeps
// the program's other runs out).
QString EscolheTravasMotor(const QString &doSistema, const QStringList &proprias);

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
