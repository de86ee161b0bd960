#include "pessoasdoescritorio.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace velkor::teste {

namespace {

std::string le(const char *arquivo)
{
    std::string texto;
    if (FILE *f = std::fopen(arquivo, "r")) {
        char bloco[4096];
        for (size_t n; (n = std::fread(bloco, 1, sizeof bloco, f)) > 0;) texto.append(bloco, n);
        std::fclose(f);
    }
    if (!texto.empty() && texto.back() != '\n') texto += '\n';
    return texto;
}

bool escreveEmCima(const std::string &texto, const char *sobre)
{
    char modelo[] = "/tmp/velkor-pessoas-XXXXXX";
    const int fd = ::mkstemp(modelo);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, 0644) == 0 && ::write(fd, texto.data(), texto.size()) == ssize_t(texto.size());
    ::close(fd);
    // Bound in place; the name goes at once (the mount keeps the file).
    ok = ok && ::mount(modelo, sobre, nullptr, MS_BIND, nullptr) == 0;
    ::unlink(modelo);
    return ok;
}

// Before main, while this process has one thread: a mount namespace of its
// own (inherited by every process it starts), the lists bound in it.
bool prepara()
{
    if (::geteuid() != 0) return false;
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    std::string usuarios = le("/etc/passwd"), grupos = le("/etc/group");
    for (const PessoaDoComputador &p : {Ana, Beto, Caio, Dora}) {
        usuarios += std::string(p.nome) + ":x:" + std::to_string(p.uid) + ':' + std::to_string(p.uid) +
                    "::/nonexistent:/bin/sh\n";
        grupos += std::string(p.nome) + ":x:" + std::to_string(p.uid) + ":\n";
    }
    grupos += "escritorio:x:" + std::to_string(GrupoEscritorio) + ':' + Ana.nome + ',' + Beto.nome + ',' + Dora.nome +
              '\n';
    return escreveEmCima(usuarios, "/etc/passwd") && escreveEmCima(grupos, "/etc/group");
}

const bool g_pessoas = prepara();

}  // namespace

bool PessoasDoEscritorio() { return g_pessoas; }

}  // namespace velkor::teste
