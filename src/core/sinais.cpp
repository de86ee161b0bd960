/*
 * Turns SIGTERM and SIGINT into a callback on the event loop: the handler writes one byte to a
 * socket pair, and a notifier on the other end reads it and runs the action.
 */
#include "core/sinais.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace velkor {

namespace {
int g_par[2] = {-1, -1};

void aoSinal(int)
{
    const char c = 1;
    // Only async-signal-safe work here: the main thread does the rest.
    [[maybe_unused]] const ssize_t n = ::write(g_par[0], &c, 1);
}
}  // namespace

void EncerraNosSinaisDeTermino(std::function<void()> acao)
{
    // A later call reuses the pair and replaces only the notifier with its action. If the pair
    // cannot be made, the signal handlers are not installed.
    if (g_par[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_par) != 0) return;
    static QSocketNotifier *notificador = nullptr;
    delete notificador;
    notificador = new QSocketNotifier(g_par[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notificador, &QSocketNotifier::activated, notificador, [acao = std::move(acao)] {
        char c;
        [[maybe_unused]] const ssize_t n = ::read(g_par[1], &c, 1);
        if (acao)
            acao();
        else
            QCoreApplication::quit();
    });

    struct sigaction sa {};
    sa.sa_handler = aoSinal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

}  // namespace velkor
