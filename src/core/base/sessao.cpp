/*
 * Keeps the run's one session; a reset assigns over it, so references stay valid.
 */
#include "core/base/sessao.h"

namespace velkor {

namespace {
Sessao &instancia()
{
    static Sessao s;
    return s;
}
}  // namespace

Sessao &sessao() { return instancia(); }

void reiniciaSessao() { instancia() = Sessao{}; }

}  // namespace velkor
