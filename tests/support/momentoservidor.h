#pragma once
// A reading of one moment tried against another workstation: the test's
// database, its ground already written, moved to a Firebird server of the
// test's own, where the program's module and another workstation connect;
// the other commits in step with the statements of the reading.

#include "servidorfirebird.h"

#include <QString>

#include <functional>
#include <memory>

namespace velkor {
class TDm;
}

namespace velkor::teste {

class MomentoNoServidor {
public:
    MomentoNoServidor();
    ~MomentoNoServidor();
    MomentoNoServidor(const MomentoNoServidor &) = delete;
    MomentoNoServidor &operator=(const MomentoNoServidor &) = delete;

    // Moves the database file `arquivo`, which `dm` has open, to the server
    // and connects `dm` and the other workstation to it there. False, with
    // the reason, when the server could not be set up here.
    bool muda(TDm &dm, const QString &arquivo, QString *erro);
    TDm &outra() { return *m_outra; }

    // What the other workstation commits, in a transaction of its own.
    void gravaNaOutra(const std::function<void(TDm &)> &grava);
    // Runs `le` while the other workstation commits `grava` before the
    // statement `passo` of a snapshot of one moment (0: as it has just
    // begun; 1: once its first block was read). False when no snapshot
    // reached that statement: the reading was not of one moment.
    bool gravaDuranteLeitura(int passo, const std::function<void(TDm &)> &grava, const std::function<void()> &le);

private:
    ServidorFirebird m_servidor;
    std::unique_ptr<TDm> m_outra;
};

}  // namespace velkor::teste
