#include "core/custodia/custodia.h"

#include "core/base/caminhos.h"
#include "core/base/donoarquivo.h"
#include "core/custodia/caminhoconfiavel.h"
#include "core/custodia/motorlocal.h"
#include "core/custodia/reservalocal.h"
#include "core/database/arquivolocal.h"
#include "core/database/firebird.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <cerrno>
#include <functional>
#include <fcntl.h>
#include <grp.h>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace velkor {

void InstalaCustodia()
{
    static std::once_flag uma;
    std::call_once(uma, [] {
        firebird::GanchosDoArquivoLocal ganchos;
        firebird::InstalaMotorLocal(ganchos);
        firebird::InstalaReservaLocal(ganchos);
        firebird::DefineGanchosDoArquivoLocal(std::move(ganchos));
    });
}

namespace {

// The files of the set-up beside the database: (suffix, the key's).
struct DoArranjo {
    const char *sufixo;
    bool chave;
};
constexpr DoArranjo ArquivosDoArranjo[] = {{"", false},
                                           {".reserva", false},
                                           {".chave", true},
                                           {".em-uso", false},
                                           {".atualizando", false},
                                           {".antes-da-atualizacao.fbk", false},
                                           {".criando", false},
                                           {".criando.reserva", false}};

uid_t uidDoNome(const char *nome)
{
    passwd registro {};
    passwd *achado = nullptr;
    std::vector<char> buffer(16384);
    return ::getpwnam_r(nome, &registro, buffer.data(), buffer.size(), &achado) == 0 && achado ? achado->pw_uid
                                                                                              : uid_t(-1);
}

// The users of the computer in the group `gid`: its list of members and
// those whose main group it is.
QSet<uid_t> membrosDoGrupo(gid_t gid)
{
    QSet<uid_t> membros;
    {
        group registro {};
        group *achado = nullptr;
        std::vector<char> buffer(65536);
        if (::getgrgid_r(gid, &registro, buffer.data(), buffer.size(), &achado) == 0 && achado)
            for (char **nome = achado->gr_mem; nome && *nome; ++nome)
                if (const uid_t uid = uidDoNome(*nome); uid != uid_t(-1)) membros.insert(uid);
    }
    // The walk over every user is one at a time in the process.
    static std::mutex trava;
    const std::lock_guard<std::mutex> g(trava);
    ::setpwent();
    passwd registro {};
    passwd *achado = nullptr;
    std::vector<char> buffer(16384);
    while (::getpwent_r(&registro, buffer.data(), buffer.size(), &achado) == 0 && achado)
        if (achado->pw_gid == gid) membros.insert(achado->pw_uid);
    ::endpwent();
    return membros;
}

// Who may write a folder or a file with these owner, group and mode, the
// administrator aside: its owner (who may always give himself the right),
// the group's members through the group's bit, everyone through the others'.
struct QuemGrava {
    bool todos = false;
    QSet<uid_t> usuarios;
    // Someone outside `permitidos` (and the administrator) may.
    bool alemDe(const QSet<uid_t> &permitidos) const
    {
        if (todos) return true;
        for (uid_t u : usuarios)
            if (u != 0 && !permitidos.contains(u)) return true;
        return false;
    }
};
QuemGrava quemGrava(const struct stat &st)
{
    QuemGrava q;
    q.usuarios.insert(st.st_uid);
    // Everyone: the group's members need not be read.
    if (st.st_mode & S_IWOTH) q.todos = true;
    else if (st.st_mode & S_IWGRP) q.usuarios += membrosDoGrupo(st.st_gid);
    return q;
}

QString noShell(const QString &caminho)
{
    QString texto = caminho;
    return u'\'' + texto.replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

}  // namespace

QString TextoDoModo(mode_t modo)
{
    QString t;
    for (int deslocamento : {6, 3, 0}) {
        const mode_t m = modo >> deslocamento;
        t += m & 4 ? u'r' : u'-';
        t += m & 2 ? u'w' : u'-';
        const bool especial = deslocamento == 6 ? (modo & S_ISUID) : deslocamento == 3 ? (modo & S_ISGID)
                                                                                        : (modo & S_ISVTX);
        const QChar letra = deslocamento == 0 ? u't' : u's';
        t += especial ? (m & 1 ? letra : letra.toUpper()) : (m & 1 ? u'x' : u'-');
    }
    return t;
}

namespace {

QString deQuem(const struct stat &st)
{
    return QStringLiteral("do usuário %1 e do grupo %2, %3")
        .arg(NomeDoUsuario(st.st_uid), NomeDoGrupo(st.st_gid), TextoDoModo(st.st_mode & 07777));
}


// The files of the set-up there are (the database, and those beside it),
// the key's apart; `alheios`: what lies under the names beside it that is
// never read (a link, a second name of another file, a file of a user
// `deFora` tells).
void arquivosDoArranjo(const QString &arquivo, const std::function<bool(uid_t)> &deFora, QStringList *dados,
                       QStringList *chave, QStringList *alheios)
{
    for (const DoArranjo &a : ArquivosDoArranjo) {
        const QString nome = arquivo + QLatin1String(a.sufixo);
        struct stat st {};
        if (::lstat(QFile::encodeName(nome).constData(), &st) != 0) continue;
        const bool aoLado = *a.sufixo != '\0';
        if (aoLado && S_ISLNK(st.st_mode)) *alheios << noShell(nome);
        if (!S_ISREG(st.st_mode)) continue;
        (a.chave ? *chave : *dados) << noShell(nome);
        if (aoLado && (st.st_nlink != 1 || deFora(st.st_uid))) *alheios << noShell(nome);
    }
}

// A folder of this process's user that nobody else may enter.
bool privada(const struct stat &pasta) { return pasta.st_uid == ::geteuid() && (pasta.st_mode & 077) == 0; }

// The folders above `pasta` (its real path): none may let anyone outside
// `permitidos` (and the administrator) replace what leads to the database,
// unless the sticky bit keeps him off an entry of theirs. Empty when none
// does; otherwise what is wrong.
QString acimaDaPasta(const QString &pasta, const QSet<uid_t> &permitidos)
{
    QString filho = QDir::cleanPath(pasta);
    for (QString pai = QFileInfo(filho).absolutePath(); filho != pai; filho = pai, pai = QFileInfo(pai).absolutePath()) {
        struct stat doPai {}, doFilho {};
        if (::stat(QFile::encodeName(pai).constData(), &doPai) != 0) continue;
        const bool filhoExiste = ::lstat(QFile::encodeName(filho).constData(), &doFilho) == 0;
        const QuemGrava q = quemGrava(doPai);
        if (!q.alemDe(permitidos)) continue;
        const uid_t donoDoFilho = filhoExiste ? doFilho.st_uid : ::geteuid();
        if ((doPai.st_mode & S_ISVTX) && (donoDoFilho == 0 || permitidos.contains(donoDoFilho))) continue;
        return QStringLiteral("a pasta \"%1\", acima dela, %2, deixa outros usuários trocarem \"%3\"")
            .arg(QDir::toNativeSeparators(pai), deQuem(doPai), QDir::toNativeSeparators(filho));
    }
    return {};
}

Custodia confere(const QString &database)
{
    Custodia c;
    // A link on the way that another user could have laid refuses it first.
    c.arquivo = CaminhoRealConfiavel(firebird::arquivoDoBanco(database), &c.recusa);
    if (!c.recusa.isEmpty()) return c;
    if (c.arquivo.isEmpty()) c.arquivo = QDir::cleanPath(QFileInfo(firebird::arquivoDoBanco(database)).absoluteFilePath());
    c.pasta = QFileInfo(c.arquivo).absolutePath();
    const uid_t eu = ::geteuid();
    const auto recusa = [&](const QString &errado) {
        c.recusa = RecusaDoArranjo(c, errado);
        return c;
    };

    struct stat daPasta {};
    if (::stat(QFile::encodeName(c.pasta).constData(), &daPasta) != 0) {
        // Not made yet: this run makes it, this user's alone, where the
        // folders above let nobody else replace it.
        c.dono = c.donoDaPasta = eu;
        c.grupo = c.grupoDaPasta = ::getegid();
        if (const QString acima = acimaDaPasta(c.pasta, {eu}); !acima.isEmpty()) return recusa(acima);
        return c;
    }
    struct stat doBanco {};
    const bool temBanco = ::lstat(QFile::encodeName(c.arquivo).constData(), &doBanco) == 0;
    c.donoDaPasta = daPasta.st_uid;
    c.grupoDaPasta = daPasta.st_gid;
    c.dono = temBanco ? doBanco.st_uid : daPasta.st_uid;
    c.grupo = temBanco ? doBanco.st_gid : daPasta.st_gid;
    const QuemGrava naPasta = quemGrava(daPasta);
    if (privada(daPasta) && (!temBanco || doBanco.st_uid == eu || doBanco.st_uid == 0 || eu == 0)) {
        // A folder of this run's user nobody else may enter (where a copy or
        // a mend is built beside the database), holding his database: nothing
        // there is anyone else's. The folder above is the database's, whose
        // people it is among. (Another user's database in a user's folder is
        // looked at as in any folder of one user: what he left beside it is
        // not that user's. The administrator's own folders are his alone.)
        struct stat acima {};
        QSet<uid_t> permitidos{eu};
        if (::stat(QFile::encodeName(QFileInfo(c.pasta).absolutePath()).constData(), &acima) == 0 &&
            (acima.st_mode & S_ISGID) && !(acima.st_mode & (S_ISVTX | S_IWOTH)))
            permitidos += quemGrava(acima).usuarios;
        if (const QString fora = acimaDaPasta(c.pasta, permitidos); !fora.isEmpty()) return recusa(fora);
        return c;
    }
    const QString pasta = QStringLiteral("a pasta \"%1\" é %2").arg(QDir::toNativeSeparators(c.pasta), deQuem(daPasta));
    // The group the commands name: the folder's, else the database's, when
    // several people are in it (grupoDoEscritorio).
    c.grupoPelasPessoas = true;

    if (naPasta.todos) {
        return recusa(pasta + ((daPasta.st_mode & S_ISVTX)
                                          ? QStringLiteral(": qualquer usuário deste computador grava nela (o bit "
                                                           "sticky não o impede de pôr os seus arquivos ao lado do "
                                                           "banco de dados)")
                                          : QStringLiteral(": qualquer usuário deste computador grava nela")));
    }
    QSet<uid_t> permitidos{daPasta.st_uid};
    if (naPasta.alemDe(permitidos)) {
        // Several people write it: the office's group folder, whole or refused.
        c.arranjo = Custodia::Arranjo::DoGrupo;
        permitidos += naPasta.usuarios;
        QString errado;
        if (daPasta.st_mode & S_ISVTX)
            errado = QStringLiteral(", com o bit sticky: só o dono de um arquivo o troca ou apaga, e os arquivos ao "
                                    "lado do banco de dados são de todos do grupo");
        else if (!(daPasta.st_mode & S_ISGID))
            errado = QStringLiteral(", sem o bit setgid: os arquivos feitos nela não seriam do grupo");
        else if (temBanco && doBanco.st_gid != daPasta.st_gid)
            errado = QStringLiteral(", e o banco de dados é %1").arg(deQuem(doBanco));
        else if (temBanco && doBanco.st_uid != 0 && !permitidos.contains(doBanco.st_uid))
            // Its owner may always open it to himself again, and what he
            // leaves beside it would be read as the database owner's.
            errado = QStringLiteral(", e o banco de dados é do usuário %1, que não é do grupo %2")
                         .arg(NomeDoUsuario(doBanco.st_uid), NomeDoGrupo(daPasta.st_gid));
        else if (temBanco && (doBanco.st_mode & (S_IRGRP | S_IWGRP)) != (S_IRGRP | S_IWGRP))
            errado = QStringLiteral(", e o grupo não lê e grava o banco de dados (%1)").arg(deQuem(doBanco));
        else if (temBanco && (doBanco.st_mode & S_IWOTH))
            errado = QStringLiteral(", e qualquer usuário grava o banco de dados (%1)").arg(deQuem(doBanco));
        if (errado.isEmpty() && eu != 0 && (!permitidos.contains(eu) || !c.deConfianca(eu)))
            errado = QStringLiteral(", e o usuário %1 não é do grupo %2").arg(NomeDoUsuario(eu), NomeDoGrupo(daPasta.st_gid));
        // Put in the group after his session began (as a refusal told), his
        // runs still lack it until he signs in again.
        if (errado.isEmpty() && eu != 0 && !NoGrupo(daPasta.st_gid) &&
            (eu != daPasta.st_uid || (temBanco && doBanco.st_uid != eu)))
            errado = QStringLiteral(", e o usuário %1 é do grupo %2, mas esta sessão dele começou antes: ele deve sair e "
                                    "entrar de novo no computador")
                         .arg(NomeDoUsuario(eu), NomeDoGrupo(daPasta.st_gid));
        c.grupoDoEscritorio = daPasta.st_gid;
        c.grupoPelasPessoas = false;
        if (!errado.isEmpty()) return recusa(pasta + errado);
    } else {
        // One user's: his database alone, used by him (or the administrator).
        if (temBanco) {
            const QuemGrava noBanco = quemGrava(doBanco);
            if (noBanco.alemDe(permitidos))
                return recusa(pasta + QStringLiteral(", e o banco de dados, %1, é gravado também por outros usuários, "
                                                     "que não gravam a pasta")
                                          .arg(deQuem(doBanco)));
        }
        if (eu != 0 && eu != daPasta.st_uid)
            return recusa(pasta + QStringLiteral(": só o usuário %1 grava nela, e o banco de dados dela é só dele")
                                      .arg(NomeDoUsuario(daPasta.st_uid)));
    }
    if (temBanco && eu != 0 && ::faccessat(AT_FDCWD, QFile::encodeName(c.arquivo).constData(), R_OK | W_OK,
                                           AT_EACCESS) != 0)
        return recusa(QStringLiteral("o usuário %1 não grava o banco de dados, que é %2").arg(NomeDoUsuario(eu), deQuem(doBanco)));
    if (const QString acima = acimaDaPasta(c.pasta, permitidos); !acima.isEmpty()) return recusa(acima);
    return c;
}
}  // namespace

bool GrupoDeVarios(gid_t gid, uid_t alem)
{
    const QSet<uid_t> membros = membrosDoGrupo(gid);
    for (uid_t u : membros)
        if (u != alem && u != 0) return true;
    return false;
}

bool Custodia::deConfianca(uid_t uid) const
{
    return uid == 0 || uid == dono || (grupo != gid_t(-1) && UsuarioNoGrupo(uid, grupo));
}

Custodia ConfereCustodia(const QString &database)
{
    if (!firebird::bancoLocal(database)) return {};
    return confere(database);
}

namespace {
// The group a refusal's commands name (Custodia::grupoDoEscritorio).
gid_t grupoDoEscritorio(const Custodia &c)
{
    if (!c.grupoPelasPessoas) return c.grupoDoEscritorio;
    if (GrupoDeVarios(c.grupoDaPasta, c.donoDaPasta)) return c.grupoDaPasta;
    // The database's (the folder's again while there is none).
    if (GrupoDeVarios(c.grupo, c.dono)) return c.grupo;
    return gid_t(-1);
}
}  // namespace

QString RecusaDoArranjo(const Custodia &c, const QString &errado)
{
    const gid_t doEscritorio = grupoDoEscritorio(c);
    const bool conhecido = doEscritorio != gid_t(-1);
    const QString grupo = conhecido ? NomeDoGrupo(doEscritorio) : QStringLiteral("<grupo>");
    // Users who stay outside the group, as far as can be told.
    const auto deFora = [&](uid_t uid) { return conhecido && uid != 0 && !UsuarioNoGrupo(uid, doEscritorio); };
    QStringList dados, chave, alheios;
    arquivosDoArranjo(c.arquivo, deFora, &dados, &chave, &alheios);
    // Only what is there is named (a folder made ready before its database
    // is created holds none of them).
    QString comandos = QStringLiteral("chgrp %1 %2 && chmod u+rwx,g+rwxs,o-w,-t %3")
                           .arg(grupo, (QStringList{noShell(c.pasta)} + dados + chave).join(u' '), noShell(c.pasta));
    if (!dados.isEmpty()) comandos += QStringLiteral(" && chmod u+rw,g+rw,o-w %1").arg(dados.join(u' '));
    if (!chave.isEmpty()) comandos += QStringLiteral(" && chmod u+rw,g+r,g-wx,o-rwx %1").arg(chave.join(u' '));
    // The folder and the database of someone outside the group become the
    // administrator's (the group writes them), as his velkor-dbinit makes them.
    QStringList doAdministrador;
    for (const QString &caminho : {c.pasta, c.arquivo})
        if (struct stat st {}; ::lstat(QFile::encodeName(caminho).constData(), &st) == 0 && deFora(st.st_uid))
            doAdministrador << noShell(caminho);
    if (!doAdministrador.isEmpty()) comandos = QStringLiteral("chown root %1 && ").arg(doAdministrador.join(u' ')) + comandos;
    QString texto =
        QStringLiteral("O banco de dados \"%1\" não é usado assim: %2. Nada foi lido nem feito ao lado dele.\nUm banco "
                       "de dados local fica na pasta de um só usuário, que só ele grava, ou na pasta do grupo do "
                       "escritório: a pasta e o banco de dados do grupo, a pasta gravada só pelo dono dela e pelo "
                       "grupo, com o bit setgid e sem o bit sticky. O administrador do computador faz de \"%3\" a pasta "
                       "do grupo %4 com:\n%5\n")
            .arg(QDir::toNativeSeparators(c.arquivo), errado, QDir::toNativeSeparators(c.pasta),
                 conhecido ? grupo
                           : QStringLiteral("<grupo> (um grupo de que sejam todos os usuários que usam o banco de "
                                            "dados)"),
                 comandos);
    const uid_t eu = ::geteuid();
    if (conhecido && eu != 0 && !UsuarioNoGrupo(eu, doEscritorio))
        texto += QStringLiteral("e inclui o usuário %1 nesse grupo (usermod -aG %2 %1), como cada usuário que usa o "
                                "banco de dados.")
                     .arg(NomeDoUsuario(eu), grupo);
    else
        texto += QStringLiteral("e inclui nesse grupo cada usuário que usa o banco de dados (usermod -aG %1 "
                                "<usuário>).")
                     .arg(grupo);
    if (!alheios.isEmpty())
        texto += QStringLiteral("\nAo lado dele não se leem links, nem mais nomes de outros arquivos, nem arquivos de "
                                "usuários que não são do grupo %1; esses devem ser apagados (salvo os de quem usa o "
                                "banco de dados, incluído no grupo):\nrm -f %2\n")
                     .arg(grupo, alheios.join(u' '));
    return texto;
}

QString RecusaAoLado(const Custodia &custodia, const QString &arquivo, int fd)
{
    struct stat st {}, doNome {};
    QString razao;
    if (::fstat(fd, &st) != 0)
        razao = TextoDoErroDoSistema(errno);
    else if (S_ISLNK(st.st_mode))
        razao = QStringLiteral("é um link");
    else if (!S_ISREG(st.st_mode))
        razao = QStringLiteral("não é um arquivo comum");
    else if (st.st_nlink != 1)
        razao = QStringLiteral("é mais um nome (link físico) de outro arquivo");
    else if (::lstat(QFile::encodeName(arquivo).constData(), &doNome) != 0 || doNome.st_ino != st.st_ino ||
             doNome.st_dev != st.st_dev)
        razao = QStringLiteral("foi trocado enquanto era lido");
    else if (!custodia.deConfianca(st.st_uid))
        razao = QStringLiteral("é do usuário %1, que não é o dono do banco de dados (%2), nem do grupo dele (%3), nem "
                               "o administrador")
                    .arg(NomeDoUsuario(st.st_uid), NomeDoUsuario(custodia.dono), NomeDoGrupo(custodia.grupo));
    if (razao.isEmpty()) return {};
    return QStringLiteral("O arquivo \"%1\", ao lado do banco de dados, não foi lido: %2. Ao lado do banco de dados só "
                          "se lê um arquivo comum do dono dele, de um usuário do grupo dele ou do administrador; "
                          "esse deve ser apagado.")
        .arg(QDir::toNativeSeparators(arquivo), razao);
}

}  // namespace velkor
