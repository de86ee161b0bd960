#include "core/base/sinais.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace velkor {

namespace {
static_assert(sizeof(sigset_t) <= 128);
int g_par[2] = {-1, -1};
bool g_tratando = false;

sigset_t conjunto()
{
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, SIGTERM);
    sigaddset(&s, SIGINT);
    return s;
}

void aoSinal(int)
{
    const char c = 1;
    // Only async-signal-safe work here: the main thread does the rest.
    [[maybe_unused]] const ssize_t n = ::write(g_par[0], &c, 1);
}

void instalaTratador()
{
    struct sigaction sa {};
    sa.sa_handler = aoSinal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}
}  // namespace

SinaisBloqueados::SinaisBloqueados()
{
    const sigset_t s = conjunto();
    sigset_t anterior;
    pthread_sigmask(SIG_BLOCK, &s, &anterior);
    std::memcpy(m_anterior, &anterior, sizeof anterior);
}

SinaisBloqueados::~SinaisBloqueados()
{
    sigset_t anterior;
    std::memcpy(&anterior, m_anterior, sizeof anterior);
    pthread_sigmask(SIG_SETMASK, &anterior, nullptr);
}

void BloqueiaSinaisDeTermino()
{
    const sigset_t s = conjunto();
    pthread_sigmask(SIG_BLOCK, &s, nullptr);
}

void EncerraNosSinaisDeTermino(std::function<void()> acao)
{
    if (g_par[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_par) != 0) return;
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

    // Replaces the engine's handlers, which would close its attachments behind
    // the program's back; the action stops the engine itself when it ends.
    instalaTratador();
    g_tratando = true;
    const sigset_t s = conjunto();
    pthread_sigmask(SIG_UNBLOCK, &s, nullptr);
}

void RetomaSinaisDeTermino()
{
    if (g_tratando) instalaTratador();
}

}  // namespace velkor
