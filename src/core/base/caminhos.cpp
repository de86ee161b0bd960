/*
 * Resolves paths to their real location and removes a folder tree by open descriptors.
 * RemovePastaPropria opens the parent, then the folder relative to it; soOConteudo checks the
 * whole tree without changing it, and only then does esvazia delete the entries, so a foreign
 * entry found deep down stops the removal before it starts. Working from descriptors keeps both
 * passes on the same top folder even if its path is renamed between them.
 */
#include "core/base/caminhos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velkor {

namespace {

// The names in the folder open at fd; false when it cannot be read.
bool lista(int fd, QStringList *nomes)
{
    // closedir also closes the descriptor given to fdopendir, so it gets a copy and the caller's
    // stays open. The copy shares its read position with fd: without the rewind, esvazia would
    // list nothing after soOConteudo had read to the end.
    const int copia = ::dup(fd);
    if (copia < 0) return false;
    DIR *d = ::fdopendir(copia);
    if (!d) {
        ::close(copia);
        return false;
    }
    ::rewinddir(d);
    while (const dirent *e = ::readdir(d)) {
        const QString nome = QFile::decodeName(e->d_name);
        if (nome != QLatin1String(".") && nome != QLatin1String("..")) nomes->append(nome);
    }
    ::closedir(d);
    return true;
}

// A folder nobody but this user could have put anything into.
bool pastaSoDoUsuario(int fd)
{
    struct stat st {};
    // Mode 0755 passes, 0775 does not: with a group or other write bit, another user could add or
    // swap entries between the check and the removal.
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

int abreSubpasta(int pai, const QString &nome)
{
    // A link in the last position makes the open fail instead of being followed; the caller gets
    // -1 and can read errno.
    return ::openat(pai, QFile::encodeName(nome).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Whether the folder open at fd holds only entries of `conteudo` (under
// `prefixo`), its folders also this user's alone.
bool soOConteudo(int fd, const QString &prefixo, const QSet<QString> &conteudo)
{
    QStringList nomes;
    if (!pastaSoDoUsuario(fd) || !lista(fd, &nomes)) return false;
    for (const QString &nome : nomes) {
        const QString relativo = prefixo + nome;
        // Inside "intl" the prefix is "intl/", so its entry x is looked up as "intl/x". A listed
        // name that is absent from the disk is no obstacle.
        if (!conteudo.contains(relativo)) return false;
        struct stat st {};
        if (::fstatat(fd, QFile::encodeName(nome).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
        if (!S_ISDIR(st.st_mode)) continue;
        const DescritorAberto sub(abreSubpasta(fd, nome));
        if (sub.fd() < 0 || !soOConteudo(sub.fd(), relativo + u'/', conteudo)) return false;
    }
    return true;
}

// Empties the folder open at fd (already checked), removing links as links.
bool esvazia(int fd)
{
    QStringList nomes;
    if (!lista(fd, &nomes)) return false;
    bool ok = true;
    for (const QString &nome : nomes) {
        const QByteArray n = QFile::encodeName(nome);
        struct stat st {};
        // An entry that cannot be examined is skipped; if it is still there, removing the folder
        // that holds it fails afterwards.
        if (::fstatat(fd, n.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            const DescritorAberto sub(abreSubpasta(fd, nome));
            // The earlier result comes last in the chain, so one failure does not keep the
            // remaining entries from being removed.
            ok = sub.fd() >= 0 && esvazia(sub.fd()) && ::unlinkat(fd, n.constData(), AT_REMOVEDIR) == 0 && ok;
        } else {
            ok = ::unlinkat(fd, n.constData(), 0) == 0 && ok;
        }
    }
    return ok;
}

}  // namespace

QString TextoDoErroDoSistema(int erro)
{
    switch (erro) {
    case EACCES:
    case EPERM: return QStringLiteral("sem permissão");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("disco cheio");
    case EROFS: return QStringLiteral("disco somente para leitura");
    case ELOOP: return QStringLiteral("há um link com o nome dele");
    case ENOTDIR: return QStringLiteral("parte do caminho não é uma pasta");
    case EISDIR:
    case EINVAL: return QStringLiteral("não é um arquivo comum");
    default: return QString::fromLocal8Bit(std::strerror(erro));
    }
}

DescritorAberto::~DescritorAberto()
{
    if (m_fd >= 0) ::close(m_fd);
}

QString AlvoDoLink(const QString &link)
{
    char alvo[4096];
    const ssize_t n = ::readlink(QFile::encodeName(link).constData(), alvo, sizeof alvo);
    // readlink neither ends the text with a zero nor reports truncation, so a result that fills
    // the buffer is taken as possibly cut and refused.
    return n > 0 && size_t(n) < sizeof alvo ? QFile::decodeName(QByteArray(alvo, int(n))) : QString();
}

QString CaminhoReal(const QString &arquivo)
{
    if (arquivo.isEmpty()) return {};
    QFileInfo info(arquivo);
    if (info.exists()) return info.canonicalFilePath();
    // A link to a file not there (yet): the name it leads to.
    for (int passos = 0; passos < 40 && info.isSymLink(); ++passos) {
        const QString alvo = AlvoDoLink(info.absoluteFilePath());
        if (alvo.isEmpty()) break;
        // A relative target counts from the link's own folder: /a/l holding "b/c" leads to /a/b/c.
        // The limit of 40 steps ends a circle of links.
        info = QFileInfo(info.absoluteDir(), alvo);
    }
    QString resto = info.fileName();
    for (QString pasta = info.absolutePath(); !pasta.isEmpty();) {
        const QString real = QFileInfo(pasta).canonicalFilePath();
        if (!real.isEmpty()) return QDir(real).filePath(resto);
        const QFileInfo acima(pasta);
        if (acima.isRoot() || acima.absolutePath() == pasta) break;
        resto = acima.fileName() + u'/' + resto;
        pasta = acima.absolutePath();
    }
    return {};
}

bool RemovePastaPropria(const QString &pasta, const QStringList &conteudo)
{
    const QFileInfo info(pasta);
    const DescritorAberto pai(::open(QFile::encodeName(info.absolutePath()).constData(),
                               O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Only a missing path counts as already gone; other failures to open give false.
    if (pai.fd() < 0) return errno == ENOENT;
    const QByteArray nome = QFile::encodeName(info.fileName());
    const DescritorAberto propria(abreSubpasta(pai.fd(), info.fileName()));
    if (propria.fd() < 0) return errno == ENOENT;
    const QSet<QString> nomes(conteudo.begin(), conteudo.end());
    if (!soOConteudo(propria.fd(), QString(), nomes) || !esvazia(propria.fd())) return false;
    return ::unlinkat(pai.fd(), nome.constData(), AT_REMOVEDIR) == 0;
}

}  // namespace velkor
