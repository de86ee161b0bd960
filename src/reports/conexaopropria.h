#pragma once
// Work off the window's thread: a connection serves only the thread that
// opened it, so a worker opens a data module of its own on the database the
// session uses, with the session's credentials, and closes it when done.

#include "core/database/dm.h"

#include <QString>

#include <atomic>

namespace velkor {

// Where and as whom the session is connected; read on the window's thread.
struct AcessoBanco {
    QString database, usuario, senha;
    static AcessoBanco De(const TDm &dm) { return {dm.database(), dm.usuario(), dm.senha()}; }
};

// A connection name no other connection of the program has.
inline QString NomeConexaoPropria()
{
    static std::atomic<int> numero{0};
    return QStringLiteral("ConexaoPropria%1").arg(++numero);
}

// Runs `trabalho(TDm &)` on a connection of its own and returns its result;
// the connection is closed also when it throws.
template <class F>
auto ComConexaoPropria(const AcessoBanco &acesso, F &&trabalho)
{
    TDm dm(NomeConexaoPropria());
    dm.ConectaBanco(acesso.database, acesso.usuario, acesso.senha);
    return trabalho(dm);
}

}  // namespace velkor
