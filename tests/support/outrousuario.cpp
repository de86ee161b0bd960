#include "outrousuario.h"

#include "casapessoa.h"

#include <QFile>
#include <QProcess>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>
#include <fcntl.h>
#include <sched.h>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velkor::teste {

ComoOutroUsuario::ComoOutroUsuario(unsigned id)
{
    if (::geteuid() != 0) return;
    ::setfsgid(id);
    ::setfsuid(id);
    // Each call returns the id before it: asking again tells whether it took.
    m_ativo = unsigned(::setfsuid(id)) == id;
}

ComoOutroUsuario::~ComoOutroUsuario()
{
    if (!m_ativo) return;
    ::setfsuid(0);
    ::setfsgid(0);
}

namespace {
// Makes `caminho` and the folders above it (after fork: no allocation).
bool criaCaminho(const QByteArray &caminho)
{
    char parte[4096];
    if (caminho.size() >= int(sizeof parte)) return false;
    for (int i = 1; i <= caminho.size(); ++i) {
        if (i < caminho.size() && caminho[i] != '/') continue;
        std::memcpy(parte, caminho.constData(), size_t(i));
        parte[i] = '\0';
        if (::mkdir(parte, 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}
}  // namespace

void NumDiscoProprio(QProcess &p, const QString &pasta, bool semExecucao, const char *limites,
                     const QStringList &manter)
{
    const QByteArray alvo = QFile::encodeName(pasta), dados(limites);
    // Only what the fresh disk hides needs to be brought back; the checkout
    // and its build (the programs, their libraries, the template) always, for
    // a clone made under /tmp.
    std::vector<QByteArray> mantidas;
    for (const QString &m : manter + QStringList{QStringLiteral(VELKOR_FONTES), QStringLiteral(VELKOR_COMPILACAO)})
        if (m.startsWith(pasta + u'/')) mantidas.push_back(QFile::encodeName(m));
    const unsigned long modo = MS_NOSUID | MS_NODEV | (semExecucao ? MS_NOEXEC : 0);
    p.setChildProcessModifier([alvo, dados, modo, mantidas] {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            ::_exit(SemDiscoProprio);
        // Held open across the mount, which hides them, to be bound back under it.
        int antigas[8];
        if (mantidas.size() > std::size(antigas)) ::_exit(SemDiscoProprio);
        for (size_t i = 0; i < mantidas.size(); ++i) {
            antigas[i] = ::open(mantidas[i].constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (antigas[i] < 0) ::_exit(SemDiscoProprio);
        }
        if (::mount("tmpfs", alvo.constData(), "tmpfs", modo, dados.constData()) != 0) ::_exit(SemDiscoProprio);
        for (size_t i = 0; i < mantidas.size(); ++i) {
            char origem[64];
            std::snprintf(origem, sizeof origem, "/proc/self/fd/%d", antigas[i]);
            if (!criaCaminho(mantidas[i]) || ::mount(origem, mantidas[i].constData(), nullptr, MS_BIND, nullptr) != 0)
                ::_exit(SemDiscoProprio);
            ::close(antigas[i]);
        }
    });
}

QProcessEnvironment AmbienteDaPessoa(const QString &casa)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char *v : {"FIREBIRD", "FIREBIRD_LOCK", "VELKOR_FIREBIRD_PROPRIO", "VELKOR_FIREBIRD_LOCK_PROPRIO",
                          "XDG_RUNTIME_DIR"})
        ambiente.remove(QLatin1String(v));
    return EmCasa(ambiente, casa);
}

}  // namespace velkor::teste
