#pragma once
// What is tied to a connection's attachment (the single session's mark names
// it) follows the connection when it is opened again: after a lost link, or a
// check that closed it, the engine gives it another attachment and the old
// one is gone.

#include <functional>

namespace velkor {

class TDm;

// Sets what runs each time a connection was opened again; empty to stop.
void DefineAoReabrirConexao(std::function<void(TDm &)> acao);
// Told by whoever opened `dm` again after it had been open; a failure of the
// action is left to the action (the connection itself is fine).
void ConexaoReaberta(TDm &dm);

}  // namespace velkor
