#include "core/database/reabertura.h"

#include <exception>
#include <utility>

namespace velkor {

namespace {
std::function<void(TDm &)> g_aoReabrir;
}  // namespace

void DefineAoReabrirConexao(std::function<void(TDm &)> acao) { g_aoReabrir = std::move(acao); }

void ConexaoReaberta(TDm &dm)
{
    if (!g_aoReabrir) return;
    try {
        g_aoReabrir(dm);
    } catch (const std::exception &) {
        // The connection is open again all the same.
    }
}

}  // namespace velkor
