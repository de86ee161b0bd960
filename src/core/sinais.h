#pragma once
// The embedded Firebird engine takes over SIGTERM and SIGINT when it loads and
// then ignores them for the process; the program must still end when the
// session or the user asks.

#include <functional>

namespace velkor {

// Call after the first connection: from then on SIGTERM and SIGINT end the
// event loop (or run the given action) on the main thread.
void EncerraNosSinaisDeTermino(std::function<void()> acao = {});

}  // namespace velkor
