#include "core/custodia/caminhoconfiavel.h"

#include "core/base/caminhos.h"
#include "core/base/donoarquivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryFile>

#include <vector>

#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace velkor {

namespace {

bool deConfianca(uid_t uid) { return uid == 0 || uid == ::geteuid(); }

// A group nobody but this user is in: his own (named after him, the way the
// system makes one for each user) with no other member, or the
// administrator's for the administrator.
bool grupoSoDoUsuario(gid_t gid)
{
    group registro {};
    group *achado = nullptr;
    std::vector<char> buffer(65536);
    if (::getgrgid_r(gid, &registro, buffer.data(), buffer.size(), &achado) != 0 || !achado) return false;
    const QString eu = NomeDoUsuario(::geteuid());
    for (char **membro = achado->gr_mem; membro && *membro; ++membro)
        if (QString::fromLocal8Bit(*membro) != eu) return false;
    return (gid == 0 && ::geteuid() == 0) || QString::fromLocal8Bit(achado->gr_name) == eu;
}

// Someone other than this user and the administrator may remove or replace
// the entry `entrada` of the folder `pasta`: its owner may do anything in it;
// others through its write bits, unless the sticky bit keeps them off what
// they do not own.
bool outroPodeTrocar(const struct stat &pasta, const struct stat &entrada)
{
    if (!deConfianca(pasta.st_uid)) return true;
    const bool outrosGravam =
        (pasta.st_mode & S_IWOTH) != 0 || ((pasta.st_mode & S_IWGRP) != 0 && !grupoSoDoUsuario(pasta.st_gid));
    if (!outrosGravam) return false;
    return (pasta.st_mode & S_ISVTX) == 0 || !deConfianca(entrada.st_uid);
}

// A folder reached on the way: its real path, and the first folder up to it
// (itself included) whose entries another user may change.
struct Passo {
    QString caminho;
    struct stat st {};
    QString alheia;
    struct stat daAlheia {};
};

QString recusaDoLink(const QString &arquivo, const QString &link, const struct stat &doLink, const Passo &onde)
{
    QString porque;
    if (!deConfianca(doLink.st_uid))
        porque = QStringLiteral("que é do usuário %1").arg(NomeDoUsuario(doLink.st_uid));
    else
        porque = QStringLiteral("numa pasta que outro usuário pode alterar (\"%1\", do usuário %2 e do grupo %3)")
                     .arg(QDir::toNativeSeparators(onde.alheia), NomeDoUsuario(onde.daAlheia.st_uid),
                          NomeDoGrupo(onde.daAlheia.st_gid));
    return QStringLiteral("O caminho \"%1\" passa pelo link \"%2\" (que leva a \"%3\"), %4: o sistema não segue um "
                          "link que outro usuário deste computador tenha posto ali ou possa trocar. Nada foi alterado. "
                          "Indique o caminho do próprio arquivo, ou deixe o link numa pasta que só o dono dele (ou o "
                          "administrador do computador) possa alterar.")
        .arg(QDir::toNativeSeparators(arquivo), QDir::toNativeSeparators(link), AlvoDoLink(link), porque);
}

QString junta(const QString &pasta, const QString &nome)
{
    return pasta.endsWith(u'/') ? pasta + nome : pasta + u'/' + nome;
}

}  // namespace

QString CaminhoRealConfiavel(const QString &arquivo, QString *recusa)
{
    recusa->clear();
    if (arquivo.isEmpty()) return {};
    const QString absoluto = QDir::isAbsolutePath(arquivo) ? arquivo : junta(QDir::currentPath(), arquivo);
    Passo raiz;
    raiz.caminho = QStringLiteral("/");
    if (::lstat("/", &raiz.st) != 0) return {};
    // The folders from the root down to where the walk is.
    std::vector<Passo> trilha{raiz};
    QStringList resto = absoluto.split(u'/', Qt::SkipEmptyParts);
    int links = 0;
    while (!resto.isEmpty()) {
        const QString nome = resto.takeFirst();
        if (nome == QLatin1String(".")) continue;
        if (nome == QLatin1String("..")) {
            if (trilha.size() > 1) trilha.pop_back();
            continue;
        }
        const Passo &aqui = trilha.back();
        const QString caminho = junta(aqui.caminho, nome);
        struct stat st {};
        if (::lstat(QFile::encodeName(caminho).constData(), &st) != 0) {
            // Not there (yet), or out of this user's sight: the rest as written.
            resto.prepend(nome);
            return QDir::cleanPath(junta(aqui.caminho, resto.join(u'/')));
        }
        Passo proximo{caminho, st, aqui.alheia, aqui.daAlheia};
        if (proximo.alheia.isEmpty() && outroPodeTrocar(aqui.st, st)) {
            proximo.alheia = aqui.caminho;
            proximo.daAlheia = aqui.st;
        }
        if (S_ISLNK(st.st_mode)) {
            if (!proximo.alheia.isEmpty() || !deConfianca(st.st_uid)) {
                *recusa = recusaDoLink(arquivo, caminho, st, proximo);
                return {};
            }
            const QString alvo = AlvoDoLink(caminho);
            if (alvo.isEmpty() || ++links > 40) return {};
            resto = alvo.split(u'/', Qt::SkipEmptyParts) + resto;
            // An absolute target is walked from the root, judged anew.
            if (alvo.startsWith(u'/')) trilha.resize(1);
            continue;
        }
        trilha.push_back(proximo);
        // A file where a folder was expected: the engine says so.
        if (!S_ISDIR(st.st_mode) && !resto.isEmpty()) return junta(caminho, resto.join(u'/'));
    }
    return trilha.back().caminho;
}

bool GravaArquivoNoLugar(const QString &arquivo, const QByteArray &conteudo, mode_t modo)
{
    const QFileInfo info(arquivo);
    QTemporaryFile novo(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral("-XXXXXX"));
    if (!novo.open() || novo.write(conteudo) != conteudo.size() || !novo.flush() || ::fsync(novo.handle()) != 0 ||
        ::fchmod(novo.handle(), modo) != 0)
        return false;
    if (::rename(QFile::encodeName(novo.fileName()).constData(), QFile::encodeName(arquivo).constData()) != 0)
        return false;
    novo.setAutoRemove(false);
    return true;
}

}  // namespace velkor
