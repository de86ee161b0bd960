#include "outrousuario.h"

#include <QFile>
#include <QProcess>

#include <sched.h>
#include <sys/fsuid.h>
#include <sys/mount.h>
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

void NumDiscoProprio(QProcess &p, const QString &pasta, bool semExecucao, const char *limites)
{
    const QByteArray alvo = QFile::encodeName(pasta), dados(limites);
    const unsigned long modo = MS_NOSUID | MS_NODEV | (semExecucao ? MS_NOEXEC : 0);
    p.setChildProcessModifier([alvo, dados, modo] {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", alvo.constData(), "tmpfs", modo, dados.constData()) != 0)
            ::_exit(SemDiscoProprio);
    });
}

}  // namespace velkor::teste
