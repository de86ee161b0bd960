#include "core/custodia/chavelocal.h"

#include "core/base/caminhos.h"
#include "core/base/donoarquivo.h"
#include "core/base/instalacao.h"
#include "core/custodia/custodia.h"
#include "core/database/firebird.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velkor {

namespace {

const QString LinhaChave = QStringLiteral("chave=");

QString arquivoDoBancoReal(const QString &database)
{
    return CaminhoReal(firebird::arquivoDoBanco(database));
}

QString nativo(const QString &caminho) { return QDir::toNativeSeparators(caminho); }

// The file's mode once it is the database's: read and write for its owner,
// reading for the database's group when the database has it, nothing for
// other users.
mode_t modoDaChave(const struct stat &chave, const struct stat &banco)
{
    mode_t modo = S_IRUSR | S_IWUSR;
    if (chave.st_gid == banco.st_gid && (banco.st_mode & S_IRGRP)) modo |= S_IRGRP;
    return modo;
}

// More than the database's users may read it: other users, or a group
// that is not the database's.
bool exposta(const struct stat &chave, const struct stat &banco)
{
    return (chave.st_mode & (S_IROTH | S_IWOTH)) ||
           (chave.st_gid != banco.st_gid && (chave.st_mode & (S_IRGRP | S_IWGRP)));
}

// Whose it is and how, for the messages.
QString doUsuario(const struct stat &st)
{
    return QStringLiteral("do usuário %1 e do grupo %2 (%3)")
        .arg(NomeDoUsuario(st.st_uid), NomeDoGrupo(st.st_gid), TextoDoModo(st.st_mode & 0777));
}

// Who has the key, as far as this computer tells: the owner of the file
// that keeps it beside the database (`arquivo`, when it holds a key this
// user may or may not read), and the users who opened the database here,
// each in the settings of his own installation.
QString quemTemAChave(const QString &arquivo, bool guarda)
{
    QString texto;
    struct stat st {};
    if (guarda && ::lstat(QFile::encodeName(arquivo).constData(), &st) == 0)
        texto = QStringLiteral("O usuário %1 tem a chave no arquivo \"%2\", que é dele. ")
                    .arg(NomeDoUsuario(st.st_uid), nativo(arquivo));
    const QString cada = Instalacao::arquivoNaCasa(QStringLiteral("~"));
    return texto + QStringLiteral("Têm a chave os usuários deste computador que já abriram este banco de dados, na linha "
                                  "\"chave=\" da seção [cifra] das configurações da instalação de cada um%1.")
                       .arg(cada.isEmpty() ? QString() : QStringLiteral(" (\"%1\", na pasta pessoal dele)").arg(cada));
}

QString recusada(const QString &razao)
{
    return razao + QStringLiteral(" O sistema faz o arquivo da chave de novo ao abrir o banco de dados para um usuário que "
                                  "tem a chave.");
}

// The key file beside the database this user may not read: what it is, and
// the commands that give it to the database's group as the set-up wants it.
QString semLeitura(const Custodia &custodia, const QString &arquivo)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(arquivo).constData(), &st) != 0)
        return QStringLiteral("O arquivo \"%1\", ao lado do banco de dados, guarda a chave dele, mas este usuário não "
                              "pode lê-lo.")
            .arg(nativo(arquivo));
    return RecusaDoArranjo(custodia, QStringLiteral("o arquivo \"%1\", ao lado dele, guarda a chave dele, %2, e o "
                                                    "usuário %3 não pode lê-lo")
                                         .arg(nativo(arquivo), doUsuario(st), NomeDoUsuario(::geteuid())));
}

QString ausente(const QString &arquivo)
{
    return QStringLiteral("A chave deste banco de dados não está ao lado dele, no arquivo \"%1\", onde cada usuário "
                          "deste computador que usa o banco a encontra: o sistema o faz ao abrir o banco de dados para "
                          "um usuário que tem a chave.")
        .arg(nativo(arquivo));
}

// The key of a file's text: its line "chave=" (of the section [cifra], the
// only one it has).
QString chaveDoTexto(const QByteArray &texto)
{
    for (const QByteArray &linha : texto.split('\n')) {
        const QString l = QString::fromUtf8(linha).trimmed();
        if (l.startsWith(LinhaChave)) return l.mid(LinhaChave.size()).trimmed();
    }
    return {};
}

QString leTexto(int fd)
{
    QByteArray texto;
    char bloco[1024];
    for (ssize_t lido; texto.size() < 8192 && (lido = ::read(fd, bloco, sizeof bloco)) != 0;) {
        if (lido < 0) {
            if (errno == EINTR) continue;
            return {};
        }
        texto.append(bloco, int(lido));
    }
    return chaveDoTexto(texto);
}

int abreSemSeguirLink(const QString &arquivo)
{
    return ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
}

// Why the open file is not one to read the key from (the custody's trust
// rule, then what others may do with it); empty when it is. A file of this
// user's (or any, for the administrator) readable by more than the
// database's users is closed to them first.
QString naoConfiavel(const Custodia &custodia, const QString &arquivo, int fd, const struct stat &banco)
{
    if (const QString recusa = RecusaAoLado(custodia, arquivo, fd); !recusa.isEmpty()) return recusa;
    struct stat st {};
    if (::fstat(fd, &st) != 0) return TextoDoErroDoSistema(errno);
    const auto naoLido = [&](const QString &razao) {
        return QStringLiteral("O arquivo \"%1\", ao lado do banco de dados, não foi lido: %2.").arg(nativo(arquivo), razao);
    };
    if (st.st_mode & S_IWOTH) return naoLido(QStringLiteral("qualquer usuário deste computador pode alterá-lo"));
    if (exposta(st, banco)) {
        const bool podeAjustar = st.st_uid == ::geteuid() || ::geteuid() == 0;
        if (!podeAjustar || ::fchmod(fd, modoDaChave(st, banco)) != 0)
            return naoLido(QStringLiteral("outros usuários além dos do banco de dados podem lê-lo (%1)").arg(doUsuario(st)));
    }
    return {};
}

// The file open at fd given the database's owner and group, as far as this
// user may, and then its mode.
void ajusta(int fd, const struct stat &banco)
{
    DaDonoEGrupoDe(fd, banco);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return;
    const mode_t modo = modoDaChave(st, banco);
    if ((st.st_mode & 07777) != modo) ::fchmod(fd, modo);
}

// The database's group reads it as it reads the database, nobody else does.
bool comoOBanco(const struct stat &chave, const struct stat &banco)
{
    return (chave.st_mode & 07777) == modoDaChave(chave, banco) &&
           (chave.st_gid == banco.st_gid || !(banco.st_mode & S_IRGRP));
}

// The name a key is written under before it takes the file's: hidden,
// beside it, of this program's alone (a user's "<file>.chave.antiga" is not one).
QByteArray modeloTemporario(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    return QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()) + ".gravando-XXXXXX";
}

// What a run killed while it wrote the key left beside it (modeloTemporario):
// a plain file (or a link) of that name nobody holds locked any more. A run
// writing one now holds it locked, and it stays; nothing else is touched.
void limpaInterrompidas(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    const QDir pasta(info.absolutePath());
    const QString prefixo = u'.' + info.fileName() + QStringLiteral(".gravando-");
    for (const QString &nome : pasta.entryList({prefixo + QStringLiteral("??????")},
                                               QDir::Files | QDir::Hidden | QDir::System)) {
        const QByteArray caminho = QFile::encodeName(pasta.filePath(nome));
        struct stat st {};
        if (::lstat(caminho.constData(), &st) != 0) continue;
        if (S_ISLNK(st.st_mode)) {
            ::unlink(caminho.constData());
            continue;
        }
        const DescritorAberto aberto(::open(caminho.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
        struct stat aberta {};
        if (aberto.fd() >= 0 && S_ISREG(st.st_mode) && ::flock(aberto.fd(), LOCK_EX | LOCK_NB) == 0 &&
            ::fstat(aberto.fd(), &aberta) == 0 && aberta.st_ino == st.st_ino && aberta.st_dev == st.st_dev)
            ::unlink(caminho.constData());
    }
}

// Gives the file `de` the name `para` only where no file is (-1, errno
// EEXIST, when one is): in one step, or, where the file system cannot, by a
// second name the first then leaves.
int semSubstituir(const QByteArray &de, const QByteArray &para)
{
    if (::renameat2(AT_FDCWD, de.constData(), AT_FDCWD, para.constData(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    if (::link(de.constData(), para.constData()) != 0) return -1;
    ::unlink(de.constData());
    return 0;
}

// Writes the key under a name of its own beside the file (held locked
// meanwhile, so no other run takes it for one a killed run left) and puts it
// in the file's place in one step: replacing whatever was under the name (a
// link too, never written through), or, unless `substitui`, only where no
// file is (`*existia` then tells one was). Empty when done, else the reason.
QString escreve(const QString &arquivo, const QString &chave, const struct stat &banco, bool substitui, bool *existia)
{
    *existia = false;
    QByteArray modelo = modeloTemporario(arquivo);
    const int fd = ::mkostemp(modelo.data(), O_CLOEXEC);
    if (fd < 0) return TextoDoErroDoSistema(errno);
    const QByteArray texto = QStringLiteral("[cifra]\n%1%2\n").arg(LinhaChave, chave).toUtf8();
    const DescritorAberto aberto(fd);
    ::flock(fd, LOCK_EX);
    ajusta(fd, banco);
    bool ok = ::write(fd, texto.constData(), size_t(texto.size())) == texto.size() && ::fsync(fd) == 0;
    int erro = ok ? 0 : errno;
    const QByteArray nome = QFile::encodeName(arquivo);
    if (ok && (substitui ? ::rename(modelo.constData(), nome.constData()) : semSubstituir(modelo, nome)) != 0) {
        ok = false;
        erro = errno;
        *existia = !substitui && erro == EEXIST;
    }
    if (!ok) ::unlink(modelo.constData());
    return ok ? QString() : TextoDoErroDoSistema(erro);
}

}  // namespace

QString ArquivoChaveLocal(const QString &database)
{
    const QString real = arquivoDoBancoReal(database);
    return real.isEmpty() ? QString() : real + QStringLiteral(".chave");
}

ChaveLocal LeChaveLocal(const QString &database)
{
    ChaveLocal c;
    c.arquivo = ArquivoChaveLocal(database);
    struct stat banco {};
    if (c.arquivo.isEmpty() || ::stat(QFile::encodeName(arquivoDoBancoReal(database)).constData(), &banco) != 0) {
        c.motivo = QStringLiteral("O arquivo do banco de dados não foi encontrado neste computador.");
        return c;
    }
    const Custodia custodia = ConfereCustodia(database);
    // A run killed while its key took the file's name may have left it a
    // second name (semSubstituir): that one goes, so the file is one to read.
    if (custodia.ok()) limpaInterrompidas(c.arquivo);
    const DescritorAberto aberto(abreSemSeguirLink(c.arquivo));
    const int erro = errno;
    c.quemTem = quemTemAChave(c.arquivo, aberto.fd() < 0 && erro == EACCES);
    if (!custodia.ok()) {
        c.estado = ChaveLocal::Estado::Recusada;
        c.motivo = custodia.recusa;
        return c;
    }
    if (aberto.fd() < 0) {
        if (erro == ENOENT) {
            c.motivo = ausente(c.arquivo);
        } else if (erro == EACCES) {
            c.estado = ChaveLocal::Estado::SemLeitura;
            c.motivo = semLeitura(custodia, c.arquivo);
        } else {
            c.estado = ChaveLocal::Estado::Recusada;
            c.motivo = recusada(QStringLiteral("O arquivo \"%1\", ao lado do banco de dados, não foi lido: %2.")
                                    .arg(nativo(c.arquivo), erro == ELOOP ? QStringLiteral("é um link")
                                                                          : TextoDoErroDoSistema(erro)));
        }
        return c;
    }
    c.estado = ChaveLocal::Estado::Recusada;
    if (const QString razao = naoConfiavel(custodia, c.arquivo, aberto.fd(), banco); !razao.isEmpty()) {
        c.motivo = recusada(razao);
        return c;
    }
    c.chave = leTexto(aberto.fd());
    if (c.chave.isEmpty()) {
        c.motivo = recusada(QStringLiteral("O arquivo \"%1\", ao lado do banco de dados, não tem a linha \"chave=\".")
                                .arg(nativo(c.arquivo)));
        return c;
    }
    c.estado = ChaveLocal::Estado::Lida;
    return c;
}

namespace {
// GuardaChaveLocal and GuardaChaveNovaLocal.
QString guarda(const QString &database, QString *chave, bool substitui)
{
    const QString arquivo = ArquivoChaveLocal(database);
    struct stat banco {};
    if (arquivo.isEmpty() || ::stat(QFile::encodeName(arquivoDoBancoReal(database)).constData(), &banco) != 0)
        return QStringLiteral("o arquivo do banco de dados não foi encontrado");
    const Custodia custodia = ConfereCustodia(database);
    if (!custodia.ok()) return custodia.recusa;
    limpaInterrompidas(arquivo);
    // What is not a file to trust under the name (a link, another's file)
    // holds no key of the database's: it goes, never read, and even a new
    // key may take its place.
    if (!substitui) {
        struct stat st {};
        if (::lstat(QFile::encodeName(arquivo).constData(), &st) == 0) {
            const DescritorAberto aberto(abreSemSeguirLink(arquivo));
            if (!S_ISREG(st.st_mode) || (aberto.fd() >= 0 && !RecusaAoLado(custodia, arquivo, aberto.fd()).isEmpty()))
                ::unlink(QFile::encodeName(arquivo).constData());
        }
    }
    {
        const DescritorAberto aberto(abreSemSeguirLink(arquivo));
        struct stat st {};
        if (aberto.fd() >= 0 && naoConfiavel(custodia, arquivo, aberto.fd(), banco).isEmpty() &&
            leTexto(aberto.fd()) == *chave && ::fstat(aberto.fd(), &st) == 0) {
            if (st.st_uid == ::geteuid() || ::geteuid() == 0) {
                ajusta(aberto.fd(), banco);
                return {};
            }
            // Another member's, not given to the group: replaced by one of this
            // user's that is, when he may give it the group.
            if (comoOBanco(st, banco) || !NoGrupo(banco.st_gid)) return {};
        }
    }
    bool existia = false;
    const QString erro = escreve(arquivo, *chave, banco, substitui, &existia);
    if (existia) {
        // Another run kept its key there first: that one is the database's.
        const ChaveLocal lida = LeChaveLocal(database);
        if (lida.estado == ChaveLocal::Estado::Lida) {
            *chave = lida.chave;
            return {};
        }
        return lida.motivo;
    }
    return erro.isEmpty() ? QString()
                          : QStringLiteral("a chave não pôde ser guardada em \"%1\" (%2)").arg(nativo(arquivo), erro);
}
}  // namespace

QString GuardaChaveLocal(const QString &database, const QString &chave)
{
    QString guardada = chave;
    return guarda(database, &guardada, true);
}

QString GuardaChaveNovaLocal(const QString &database, QString *chave) { return guarda(database, chave, false); }

}  // namespace velkor
