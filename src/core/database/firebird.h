#pragma once
// What the program asks of the Firebird client library beyond the Qt driver:
// creating a database file, backup and restore through the services manager,
// and the lock policy and commit of every transaction.

#include <QString>

namespace velkor::firebird {

// Creates an empty database (dialect 3, ISO8859_1) at a local path or
// "host/port:path". Throws ErroBanco on failure.
void criaBanco(const QString &database, const QString &usuario, const QString &senha);

// The server part of a database string: "host/port" of "host/port:path",
// empty for a local path (the embedded engine).
QString servidorDoBanco(const QString &database);
// The file part: the path the engine (local or on the server) opens.
QString arquivoDoBanco(const QString &database);

// Backup of a database to a file, by the services manager of its engine: the
// embedded one for a local path, the server's for "host/port:path" (then the
// backup file is a path on the server). Blocks until done; throws ErroBanco.
void copiaSeguranca(const QString &database, const QString &arquivoCopia, const QString &usuario,
                    const QString &senha);
// Restores a backup over a database, replacing it; the same engine rules. The
// database must have no attachment. Throws ErroBanco.
void restauraCopia(const QString &arquivoCopia, const QString &database, const QString &usuario,
                   const QString &senha);

// Forced writes on (each page written through to the disk) or off; the same
// engine rules. Throws ErroBanco.
void defineEscritaForcada(const QString &database, const QString &usuario, const QString &senha, bool forcada);

// Closes every attachment and stops the engine's threads, so the program can
// end at once (after a termination signal).
void encerraMotor();

// While one lives, the transactions the driver starts for its statements are
// read-only (reads outside the program's own transaction).
class LeituraSemTransacao {
public:
    explicit LeituraSemTransacao(bool ativa);
    ~LeituraSemTransacao();
    LeituraSemTransacao(const LeituraSemTransacao &) = delete;
    LeituraSemTransacao &operator=(const LeituraSemTransacao &) = delete;

private:
    bool m_anterior;
};
bool leituraSemTransacao();

// Seconds a statement waits for a row locked by another workstation before it
// fails with the record-in-use message. 0 = fail at once.
void defineEsperaBloqueio(int segundos);
int esperaBloqueio();

}  // namespace velkor::firebird
