/*
 * Asks the system's user and group databases for names, homes and memberships, and uses the
 * answers to hand a file over. RegistroDoUsuario does the user lookup for the functions that start
 * from a uid. DaDonoEGrupoDe relies on NoGrupo, which looks at the running process, while
 * UsuarioNoGrupo looks up another user's groups.
 */
#include "core/base/donoarquivo.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace velkor {

namespace {
// The computer's entry for the user, with the room its texts live in.
struct RegistroDoUsuario {
    passwd registro {};
    std::vector<char> buffer = std::vector<char>(16384);
    const passwd *achado = nullptr;

    explicit RegistroDoUsuario(uid_t uid)
    {
        passwd *p = nullptr;
        // getpwuid_r returns 0 with a null p when there is no such user, so achado stays null both
        // then and on an error.
        if (::getpwuid_r(uid, &registro, buffer.data(), buffer.size(), &p) == 0) achado = p;
    }
    RegistroDoUsuario(const RegistroDoUsuario &) = delete;  // achado points into this one
    RegistroDoUsuario &operator=(const RegistroDoUsuario &) = delete;
};
}  // namespace

QString NomeDoUsuario(uid_t uid)
{
    const RegistroDoUsuario r(uid);
    return r.achado ? QString::fromLocal8Bit(r.achado->pw_name) : QString::number(uid);
}

QString PastaPessoal(uid_t uid)
{
    const RegistroDoUsuario r(uid);
    return r.achado && r.achado->pw_dir ? QString::fromLocal8Bit(r.achado->pw_dir) : QString();
}

QString NomeDoGrupo(gid_t gid)
{
    group registro {};
    group *achado = nullptr;
    // A group of many members needs room for all their names.
    std::vector<char> buffer(65536);
    // A return of 0 does not mean the group was found, so achado is tested as well.
    if (::getgrgid_r(gid, &registro, buffer.data(), buffer.size(), &achado) == 0 && achado)
        return QString::fromLocal8Bit(achado->gr_name);
    return QString::number(gid);
}

bool NoGrupo(gid_t gid)
{
    // The list from getgroups need not include the effective group, so that one is compared first.
    if (::getegid() == gid) return true;
    // With size 0 the call only counts the groups; the second call fills the list.
    const int quantos = ::getgroups(0, nullptr);
    if (quantos <= 0) return false;
    std::vector<gid_t> grupos(static_cast<size_t>(quantos));
    const int lidos = ::getgroups(quantos, grupos.data());
    for (int i = 0; i < lidos; ++i)
        if (grupos[size_t(i)] == gid) return true;
    return false;
}

bool UsuarioNoGrupo(uid_t uid, gid_t gid)
{
    const RegistroDoUsuario r(uid);
    const passwd *achado = r.achado;
    if (!achado) return false;
    if (achado->pw_gid == gid) return true;
    std::vector<gid_t> grupos(64);
    for (;;) {
        int quantos = int(grupos.size());
        // When the list is too small the call fails and puts the size needed in quantos: with 70
        // groups and 64 places, the list grows to 70 and the second pass succeeds.
        if (::getgrouplist(achado->pw_name, achado->pw_gid, grupos.data(), &quantos) >= 0) {
            grupos.resize(size_t(quantos));
            break;
        }
        // A failure that asks for no more room would repeat for ever.
        if (quantos <= int(grupos.size())) return false;
        grupos.resize(size_t(quantos));
    }
    for (gid_t g : grupos)
        if (g == gid) return true;
    return false;
}

bool DaDonoEGrupoDe(int fd, const struct stat &modelo)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    const bool administrador = ::geteuid() == 0;
    // Only the administrator can change the owner, so for other users a different owner does not
    // count against the file.
    const bool dono = !administrador || st.st_uid == modelo.st_uid;
    if (dono && st.st_gid == modelo.st_gid) return true;
    if (!administrador && (st.st_uid != ::geteuid() || !NoGrupo(modelo.st_gid))) return false;
    // An owner of -1 tells fchown to leave the owner as it is.
    return ::fchown(fd, administrador ? modelo.st_uid : uid_t(-1), modelo.st_gid) == 0;
}

}  // namespace velkor
