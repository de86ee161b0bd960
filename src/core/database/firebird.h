#pragma once
// What the program asks of the Firebird client library beyond the Qt driver:
// creating a database file and the lock policy of every transaction.

#include <QString>

namespace velkor::firebird {

// Creates an empty database (dialect 3, ISO8859_1) at a local path or
// "host/port:path". Throws ErroBanco on failure.
void criaBanco(const QString &database, const QString &usuario, const QString &senha);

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
