#pragma once
// The embedded Firebird engine takes over SIGTERM and SIGINT when it loads:
// its handler closes the attachments in the background and leaves the program
// running without a database. The program handles both signals on the main
// thread instead, keeps them away from the engine's threads, and stops the
// engine itself before it ends (the engine cannot detach otherwise). A main
// thread that cannot answer (it waits inside the engine) does not keep the
// process alive: a watcher of its own ends it.

#include <chrono>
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
// When the main thread has not taken the signal up a few seconds later (it
// waits inside the engine, or on anything else), the process ends at once
// (TerminaPorSinal); so it does when the action, taken up, has not returned
// `prazoDaAcao` later (its last writes wait on a server or an engine that
// no longer answers).
void EncerraNosSinaisDeTermino(std::function<void()> acao = {},
                               std::chrono::seconds prazoDaAcao = std::chrono::seconds(30));

// For a tool that runs no event loop (velkor-dbinit): a SIGTERM or SIGINT
// ends it at once (TerminaPorSinal), whatever its main thread is doing.
void TerminaNosSinaisDeTermino();

// After an attach, which may have loaded the engine and its handlers: the
// signals go back to the action above, when one was set.
void RetomaSinaisDeTermino();

// The engine's own handler took a termination signal (the engine itself is
// kept from stopping on it): a process that set nothing above ends by it, as
// it would without the engine; otherwise the handling above has it already.
void SinalDeTerminoDoMotor(int sinal);

// What must not outlive the process (a folder of its own) when it ends without
// its normal exit: a plain function, run on whatever thread ends it while
// other threads may still be working. A handful at most.
void LimpaAoTerminar(void (*limpeza)());

// Ends the process now with `codigo`, after those cleanups and without the
// exit routines: the engine's own shutdown there would wait for a thread
// stuck inside it.
[[noreturn]] void TerminaJa(int codigo);

// The same, ending by `sinal` as its default action would.
[[noreturn]] void TerminaPorSinal(int sinal);

}  // namespace velkor
