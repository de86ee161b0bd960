#pragma once
// The embedded Firebird engine takes over SIGTERM and SIGINT when it loads:
// its handler closes the attachments in the background and leaves the program
// running without a database. The program handles both signals on the main
// thread instead, keeps them away from the engine's threads, and stops the
// engine itself before it ends (the engine cannot detach otherwise).

#include <functional>

namespace velkor {

// Blocks both signals in the calling thread until the guard ends: threads
// started meanwhile (the engine's, at the first attach) keep them blocked.
class SinaisBloqueados {
public:
    SinaisBloqueados();
    ~SinaisBloqueados();
    SinaisBloqueados(const SinaisBloqueados &) = delete;
    SinaisBloqueados &operator=(const SinaisBloqueados &) = delete;

private:
    unsigned char m_anterior[128];  // the previous sigset_t
};

// First thing in main(): every thread started until EncerraNosSinaisDeTermino
// (Qt's own, the engine's) inherits the blocked signals.
void BloqueiaSinaisDeTermino();

// A SIGTERM or SIGINT runs the action (by default,
// ends the event loop) on the main thread, and the signals are unblocked in
// the calling thread again, so programs started from it get them as usual.
void EncerraNosSinaisDeTermino(std::function<void()> acao = {});

// After an attach, which may have loaded the engine and its handlers: the
// signals go back to the action above, when one was set.
void RetomaSinaisDeTermino();

}  // namespace velkor
