#pragma once
// What a test needs to play another person at the same computer, or a
// computer whose disks are mounted more strictly than this one's.

#include <QProcessEnvironment>
#include <QStringList>

class QProcess;

namespace velkor::teste {

// For its lifetime the calling thread reaches files as another user of the
// computer (user and group `id`), as a second person logged in would. Only a
// process that runs as root can (ativo()); otherwise nothing changes and the
// test makes the same refusal with the permissions of its own files.
class ComoOutroUsuario {
public:
    explicit ComoOutroUsuario(unsigned id = 65534);
    ~ComoOutroUsuario();
    ComoOutroUsuario(const ComoOutroUsuario &) = delete;
    ComoOutroUsuario &operator=(const ComoOutroUsuario &) = delete;
    bool ativo() const { return m_ativo; }

private:
    bool m_ativo = false;
};

// Starts `p`, once started, in a mount namespace of its own where `pasta` is
// a fresh disk of its own: with `semExecucao` one that lets no program be
// loaded from it ("noexec", as managed computers mount /tmp); `limites` are
// its size and file count ("size=256k,nr_inodes=1" is a full one). Where this
// system lets no test make one (not root, no namespaces) the process ends at
// once with SemDiscoProprio. The folders of `manter` that lie inside `pasta`
// stay there as they were (the test's files on a fresh /tmp), as do the
// checkout and its build when they lie under it.
void NumDiscoProprio(QProcess &p, const QString &pasta, bool semExecucao, const char *limites = "size=512m",
                     const QStringList &manter = {});
constexpr int SemDiscoProprio = 77;

// This process's environment for a run of another person at this computer,
// at home in his folder `casa` (its data, settings and cache there), with
// none of the engine's choices of this process.
QProcessEnvironment AmbienteDaPessoa(const QString &casa);

}  // namespace velkor::teste
