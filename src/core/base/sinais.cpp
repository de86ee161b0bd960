#include "core/base/sinais.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <mutex>
#include <semaphore.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace velkor {

namespace {
static_assert(sizeof(sigset_t) <= 128);
int g_par[2] = {-1, -1};
bool g_tratando = false;

// Who answers a termination signal: nobody of the program's (the default
// action, or the engine's handler), the main thread's event loop, or the
// watcher at once.
enum Modo { Nenhum, PeloLaco, Imediato };
std::atomic<int> g_modo{Nenhum};
volatile sig_atomic_t g_sinal = 0;
// Signals that came, and those the main thread has taken up.
std::atomic<unsigned> g_recebidos{0}, g_atendidos{0};
// Actions on a signal the main thread is running, and how long one may take.
std::atomic<int> g_acoesEmCurso{0};
std::atomic<std::chrono::seconds::rep> g_prazoDaAcao{30};
sem_t g_chegou;
std::once_flag g_vigiaCriada;
// Long enough for a main thread that is only busy; a main thread waiting
// inside the engine never gets there.
constexpr auto PrazoParaAtender = std::chrono::seconds(5);

std::atomic<void (*)()> g_limpezas[4];

sigset_t conjunto()
{
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, SIGTERM);
    sigaddset(&s, SIGINT);
    return s;
}

void aoSinal(int sinal)
{
    // Only async-signal-safe work here: the main thread, or the watcher, does the rest.
    g_sinal = sinal;
    g_recebidos.fetch_add(1);
    if (g_modo.load() == PeloLaco) {
        const char c = 1;
        [[maybe_unused]] const ssize_t n = ::write(g_par[0], &c, 1);
    }
    ::sem_post(&g_chegou);
}

// Until `feito` holds, `prazo` at most: whether it does.
template <typename Condicao>
bool esperaAte(std::chrono::steady_clock::duration prazo, Condicao feito)
{
    const auto limite = std::chrono::steady_clock::now() + prazo;
    while (!feito() && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return feito();
}

void vigia()
{
    for (;;) {
        while (::sem_wait(&g_chegou) != 0) {}
        const int sinal = g_sinal;
        if (g_modo.load() != PeloLaco) TerminaPorSinal(sinal);
        const unsigned alvo = g_recebidos.load();
        if (!esperaAte(PrazoParaAtender, [&] { return g_atendidos.load() >= alvo; })) TerminaPorSinal(sinal);
        // Taken up, its action ends the program its own way, which may wait
        // on what no longer answers (the session's last write to a server).
        // Another signal meanwhile is watched for as this one was.
        if (!esperaAte(std::chrono::seconds(g_prazoDaAcao.load()),
                       [&] { return g_acoesEmCurso.load() == 0 || g_recebidos.load() != alvo; }))
            TerminaPorSinal(sinal);
    }
}

void criaVigia()
{
    std::call_once(g_vigiaCriada, [] {
        ::sem_init(&g_chegou, 0, 0);
        // It never takes a signal itself, and it outlives every object of the
        // program (nothing of it is destroyed at the exit).
        SinaisBloqueados bloqueio;
        std::thread(vigia).detach();
    });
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

void passaATratar(Modo modo)
{
    criaVigia();
    g_modo = modo;
    // Replaces the engine's handlers, which would close its attachments behind
    // the program's back; the action stops the engine itself when it ends.
    instalaTratador();
    g_tratando = true;
    const sigset_t s = conjunto();
    pthread_sigmask(SIG_UNBLOCK, &s, nullptr);
}

void limpa()
{
    for (auto &limpeza : g_limpezas)
        if (void (*f)() = limpeza.exchange(nullptr)) f();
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

void EncerraNosSinaisDeTermino(std::function<void()> acao, std::chrono::seconds prazoDaAcao)
{
    if (g_par[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_par) != 0) return;
    g_prazoDaAcao = prazoDaAcao.count();
    static QSocketNotifier *notificador = nullptr;
    delete notificador;
    notificador = new QSocketNotifier(g_par[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notificador, &QSocketNotifier::activated, notificador, [acao = std::move(acao)] {
        char c;
        [[maybe_unused]] const ssize_t n = ::read(g_par[1], &c, 1);
        // Counted before it is told taken up: the watcher then sees it running.
        struct EmCurso {
            EmCurso() { ++g_acoesEmCurso; }
            ~EmCurso() { --g_acoesEmCurso; }
        } emCurso;
        g_atendidos = g_recebidos.load();
        if (acao)
            acao();
        else
            QCoreApplication::quit();
    });
    passaATratar(PeloLaco);
}

void TerminaNosSinaisDeTermino() { passaATratar(Imediato); }

void RetomaSinaisDeTermino()
{
    if (g_tratando) instalaTratador();
}

void SinalDeTerminoDoMotor(int sinal)
{
    if (g_modo.load() == Nenhum) TerminaPorSinal(sinal);
}

void LimpaAoTerminar(void (*limpeza)())
{
    for (auto &lugar : g_limpezas) {
        void (*vazio)() = nullptr;
        if (lugar.load() == limpeza || lugar.compare_exchange_strong(vazio, limpeza)) return;
    }
}

void TerminaJa(int codigo)
{
    limpa();
    ::_exit(codigo);
}

void TerminaPorSinal(int sinal)
{
    limpa();
    struct sigaction padrao {};
    padrao.sa_handler = SIG_DFL;
    sigemptyset(&padrao.sa_mask);
    sigaction(sinal, &padrao, nullptr);
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, sinal);
    pthread_sigmask(SIG_UNBLOCK, &s, nullptr);
    ::raise(sinal);
    ::_exit(128 + sinal);
}

}  // namespace velkor
