#pragma once
// What the connection asks of the custody of a local database file before
// the engine of this process serves it: the engine made ready for it, and the
// file held by this run alone. The custody (core/custodia) decides both and
// installs its answers as the program starts (InstalaCustodia); the
// connection and query code decides neither. Until it is installed a local
// file is refused (a database on a server needs none of it).

#include <QString>

#include <functional>

namespace velkor::firebird {

// The custody's answers, each for a local database file.
struct GanchosDoArquivoLocal {
    std::function<void(const QString &database)> preparaMotor;
    std::function<bool(const QString &database, QString *motivo)> reservaParaOMotor;
    std::function<bool(const QString &database, QString *motivo)> reservaBanco;
    std::function<bool(const QString &database)> reservado;
    std::function<void(const QString &database)> desiste;
    std::function<bool()> motorAbreSozinho;
    std::function<QString()> pastaTravas;
    std::function<void()> removeTravas;
};
void DefineGanchosDoArquivoLocal(GanchosDoArquivoLocal ganchos);

// Before the engine of this process serves `database` (a local file or a
// server's): the embedded engine made ready (its folder, its lock tables),
// and for a local file the refusal (ErroBanco) when it cannot open one.
void PreparaMotorPara(const QString &database);

// Reserves a local database file for this run until it ends (the custody's
// reservalocal.h says how): false, with the reason in Portuguese, when the
// file's folder is not one a database may live in, while another run of the
// program holds it, or when the reservation cannot be written. True for a
// database on a server.
bool ReservaBancoLocal(const QString &database, QString *motivo);

// Before the engine of this process opens the local file `database` in any
// way (a connection, a service, the driver's own attach): held as
// ReservaBancoLocal holds it, or, by a user who may not write it, as a run
// that only reads it. False, with the reason, while another run holds it.
bool ReservaParaOMotor(const QString &database, QString *motivo);

// Whether this process holds the reservation of the local database.
bool ReservadoPorEsteProcesso(const QString &database);

// Gives up the reservation of a run that failed before it made or changed the
// database, and removes the lock file when this process made it.
void DesisteDaReservaLocal(const QString &database);

// Whether the engine this process runs opens a local file in this process
// alone (then no other engine can share it, and no reservation is needed).
bool MotorAbreArquivoSozinho();

// The folder the engine keeps its lock tables in.
QString PastaTravasMotor();

// Removes this run's folder of the engine's lock tables, once the engine
// has stopped or as the process ends.
void RemoveTravasDaExecucao();

// The words a refusal starts with while another run holds the file (to tell
// it from the engine's errors, and from a reservation that cannot be written).
QString MotivoBancoReservado();

}  // namespace velkor::firebird
