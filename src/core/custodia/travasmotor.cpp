#include "core/custodia/travasmotor.h"

#include "core/base/caminhos.h"
#include "core/base/donoarquivo.h"
#include "core/base/sinais.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace velkor::firebird {

namespace {

const char *const Prefixo = "execucao-";

// The engine's tables start at about 2 MB (the lock table and the monitoring
// one) and grow with the locks every connection's page cache takes: the
// dashboard's connections at once stay well under this.
constexpr unsigned long long EspacoNecessario = 32ull * 1024 * 1024;
constexpr unsigned long long ArquivosNecessarios = 32;

// The run's folder and the lock that tells it is alive: plain values, never
// destroyed, so the folder can be removed at the process's very end.
std::atomic<char *> g_pasta{nullptr};
int g_trava = -1;

// Removes the plain files of the open folder `fd` (the engine makes nothing
// else there): false when something else is in it.
bool esvazia(int fd)
{
    const int copia = ::dup(fd);
    DIR *d = copia >= 0 ? ::fdopendir(copia) : nullptr;
    if (!d) {
        if (copia >= 0) ::close(copia);
        return false;
    }
    bool vazia = true;
    while (const dirent *e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        struct stat st {};
        if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode) ||
            ::unlinkat(fd, e->d_name, 0) != 0)
            vazia = false;
    }
    ::closedir(d);
    return vazia;
}

// Opens the entry `nome` of the folder `pai` when it is a folder of this
// user's (not a link); -1 otherwise.
int abreSubpasta(int pai, const char *nome)
{
    const int fd = ::openat(pai, nome, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid())) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The folders of runs that died (nobody holds their lock) in the place `lugar`.
void limpaAbandonadas(int lugar)
{
    const int copia = ::dup(lugar);
    DIR *d = copia >= 0 ? ::fdopendir(copia) : nullptr;
    if (!d) {
        if (copia >= 0) ::close(copia);
        return;
    }
    while (const dirent *e = ::readdir(d)) {
        if (std::strncmp(e->d_name, Prefixo, std::strlen(Prefixo)) != 0) continue;
        const DescritorAberto pasta(abreSubpasta(lugar, e->d_name));
        if (pasta.fd() >= 0 && ::flock(pasta.fd(), LOCK_EX | LOCK_NB) == 0 && esvazia(pasta.fd()))
            ::unlinkat(lugar, e->d_name, AT_REMOVEDIR);
    }
    ::closedir(d);
}

// Opens `lugar` as a folder of this user's alone, made when missing; -1 with
// the reason otherwise.
int abreLugar(const QString &lugar, QString *motivo)
{
    const QByteArray nome = QFile::encodeName(lugar);
    QDir().mkpath(QFileInfo(lugar).absolutePath());
    if (::mkdir(nome.constData(), 0700) != 0 && errno != EEXIST) {
        *motivo = QStringLiteral("não pôde ser criada (%1)").arg(TextoDoErroDoSistema(errno));
        return -1;
    }
    struct stat st {};
    if (::lstat(nome.constData(), &st) == 0 && st.st_uid != ::geteuid()) {
        *motivo = QStringLiteral("é do usuário %1").arg(NomeDoUsuario(st.st_uid));
        return -1;
    }
    const int fd = ::open(nome.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) {
        *motivo = QStringLiteral("não é uma pasta");
    } else if ((st.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0) {
        *motivo = QStringLiteral("não pôde ser fechada aos outros usuários (%1)").arg(TextoDoErroDoSistema(errno));
    } else {
        return fd;
    }
    if (fd >= 0) ::close(fd);
    return -1;
}

// Makes the run's folder in the open place `lugar` (named `caminho`): fresh,
// and locked before a cleaner of another run can take it for a dead one's.
QString criaNoLugar(const QString &caminho, QString *motivo)
{
    for (int vez = 0; vez < 3; ++vez) {
        QByteArray modelo = QFile::encodeName(caminho) + '/' + Prefixo +
                            QByteArray::number(qint64(::getpid())) + "-XXXXXX";
        if (!::mkdtemp(modelo.data())) {
            *motivo = QStringLiteral("não foi possível gravar nela (%1)").arg(TextoDoErroDoSistema(errno));
            return {};
        }
        const int fd = ::open(modelo.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat st {};
        // Taken and removed by a cleaner in the instant before the lock: another one.
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) {
            g_trava = fd;
            return QFile::decodeName(modelo);
        }
        if (fd >= 0) ::close(fd);
    }
    *motivo = QStringLiteral("não foi possível gravar nela");
    return {};
}

// Whatever ends the process: the folder goes with it.
void removeAoTerminar() { ApagaTravasDaExecucao(); }

}  // namespace

QString SemEspacoParaTravas(const QString &pasta)
{
    // The folder itself, or the nearest one it will be made in.
    QFileInfo lugar(pasta);
    while (!lugar.exists() && !lugar.isRoot() && lugar.absolutePath() != lugar.absoluteFilePath())
        lugar = QFileInfo(lugar.absolutePath());
    struct statvfs disco {};
    if (::statvfs(QFile::encodeName(lugar.absoluteFilePath()).constData(), &disco) != 0) return {};
    const unsigned long long livres = static_cast<unsigned long long>(disco.f_bavail) * disco.f_frsize;
    if (livres < EspacoNecessario)
        return QStringLiteral("o disco dela está cheio (%1 KB livres; as travas do motor precisam de %2 MB)")
            .arg(livres / 1024)
            .arg(EspacoNecessario / (1024 * 1024));
    if (disco.f_files > 0 && disco.f_favail < ArquivosNecessarios)
        return QStringLiteral("o disco dela não comporta mais arquivos");
    return {};
}

TravasDaExecucao CriaTravasDaExecucao(const QStringList &lugares)
{
    static std::mutex trava;
    const std::lock_guard<std::mutex> guarda(trava);
    TravasDaExecucao t;
    if (const char *feita = g_pasta.load()) {
        t.pasta = QFile::decodeName(feita);
        return t;
    }
    for (const QString &lugar : lugares) {
        QString motivo;
        const DescritorAberto aberto(abreLugar(lugar, &motivo));
        if (aberto.fd() >= 0) {
            limpaAbandonadas(aberto.fd());
            motivo = SemEspacoParaTravas(lugar);
            if (motivo.isEmpty()) t.pasta = criaNoLugar(lugar, &motivo);
        }
        if (!t.pasta.isEmpty()) {
            g_pasta = ::strdup(QFile::encodeName(t.pasta).constData());
            LimpaAoTerminar(removeAoTerminar);
            return t;
        }
        t.motivos << QStringLiteral("\"%1\": %2").arg(lugar, motivo);
    }
    return t;
}

void ApagaTravasDaExecucao()
{
    char *pasta = g_pasta.exchange(nullptr);
    if (!pasta) return;
    char *barra = std::strrchr(pasta, '/');
    if (barra && barra != pasta) {
        *barra = '\0';
        const DescritorAberto lugar(::open(pasta, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (lugar.fd() >= 0 && esvazia(g_trava)) ::unlinkat(lugar.fd(), barra + 1, AT_REMOVEDIR);
    }
    if (g_trava >= 0) ::close(g_trava);
    g_trava = -1;
    std::free(pasta);
}

}  // namespace velkor::firebird
