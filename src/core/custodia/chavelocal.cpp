#include "core/custodia/chavelocal.h"

#include "core/base/caminhos.h"
#include "core/base/donoarquivo.h"
#include "core/base/instalacao.h"
#include "core/database/firebird.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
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

// "rw-r-----", as ls shows it.
QString textoDoModo(mode_t modo)
{
    QString t;
    for (int deslocamento : {6, 3, 0}) {
        const mode_t m = modo >> deslocamento;
        t += m & 4 ? u'r' : u'-';
        t += m & 2 ? u'w' : u'-';
        t += m & 1 ? u'x' : u'-';
    }
    return t;
}

// The file's mode once it is the database's: read and write for its owner,
// reading for the database's group when the database has it, nothing for
// other users.
mode_t modoDaChave(const struct stat &chave, const struct stat &banco)
{
    mode_t modo = S_IRUSR | S_IWUSR;
    if (chave.st_gid == banco.st_gid && (banco.st_mode & S_IRGRP)) modo |= S_IRGRP;
    return modo;
}

// Someone the database already trusts with its data.
bool donoConfiavel(uid_t dono, const struct stat &banco)
{
    return dono == 0 || dono == banco.st_uid || dono == ::geteuid() || UsuarioNoGrupo(dono, banco.st_gid);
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
        .arg(NomeDoUsuario(st.st_uid), NomeDoGrupo(st.st_gid), textoDoModo(st.st_mode & 0777));
}

QString quemTemAChave(const struct stat &banco)
{
    const QString dono = NomeDoUsuario(banco.st_uid);
    const QString arquivo = Instalacao::arquivoNaCasa(PastaPessoal(banco.st_uid));
    const QString onde = arquivo.isEmpty() ? QStringLiteral("no arquivo de configurações da instalação dele")
                                           : QStringLiteral("no arquivo \"%1\"").arg(nativo(arquivo));
    return QStringLiteral("Quem já abriu este banco de dados neste computador tem a chave na linha \"chave=\" da "
                          "seção [cifra] das configurações da instalação: o dono do banco de dados, o usuário %1, %2%3.")
        .arg(dono, onde, banco.st_uid == ::geteuid() ? QStringLiteral(" (este usuário)") : QString());
}

QString recusada(const QString &arquivo, const QString &razao, const struct stat &banco)
{
    return QStringLiteral("O arquivo \"%1\", ao lado do banco de dados, não foi lido: %2. A chave só é lida de um "
                          "arquivo comum do dono do banco de dados (%3), de um usuário do grupo dele (%4) ou do "
                          "administrador, que nenhum outro usuário possa alterar nem ler. Ele deve ser apagado: o "
                          "sistema o cria de novo ao abrir o banco de dados para um usuário que tem a chave.")
        .arg(nativo(arquivo), razao, NomeDoUsuario(banco.st_uid), NomeDoGrupo(banco.st_gid));
}

QString semLeitura(const QString &arquivo, const struct stat &banco)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(arquivo).constData(), &st) != 0)
        return QStringLiteral("O arquivo \"%1\", ao lado do banco de dados, guarda a chave dele, mas este usuário não "
                              "pode lê-lo.")
            .arg(nativo(arquivo));
    const QString grupo = NomeDoGrupo(banco.st_gid), usuario = NomeDoUsuario(::geteuid()),
                  dono = NomeDoUsuario(st.st_uid);
    if (st.st_gid == banco.st_gid && (st.st_mode & S_IRGRP))
        return QStringLiteral("O arquivo \"%1\", ao lado do banco de dados, guarda a chave dele, %2: só o grupo do "
                              "banco de dados (%3) o lê, e este usuário (%4) não é desse grupo. O administrador deve "
                              "incluí-lo no grupo %3 (usermod -aG %3 %4), como cada usuário que usa o banco de dados; "
                              "ou o usuário %5 copia a linha \"chave=\" desse arquivo.")
            .arg(nativo(arquivo), doUsuario(st), grupo, usuario, dono);
    return QStringLiteral("O arquivo \"%1\", ao lado do banco de dados, guarda a chave dele, %2, e este usuário (%3) "
                          "não pode lê-lo. Ele deve ser do grupo do banco de dados (%4), com leitura para o grupo, "
                          "como o banco: o sistema o ajusta ao abrir o banco de dados para o usuário %5, ou o "
                          "administrador o faz (chgrp %4 e chmod g+r no arquivo); ou o usuário %5 copia a linha "
                          "\"chave=\" desse arquivo.")
        .arg(nativo(arquivo), doUsuario(st), usuario, grupo, dono);
}

QString ausente(const QString &arquivo)
{
    return QStringLiteral("A chave deste banco de dados ainda não está ao lado dele, no arquivo \"%1\", onde cada "
                          "usuário deste computador que usa o banco a encontra: o sistema o cria ao abrir o banco de "
                          "dados para um usuário que tem a chave e pode gravar na pasta \"%2\".")
        .arg(nativo(arquivo), nativo(QFileInfo(arquivo).absolutePath()));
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

// Why the open file is not one to read the key from; empty when it is. A
// file of this user's (or any, for the administrator) readable by more than
// the database's users is closed to them first.
QString naoConfiavel(int fd, const struct stat &banco)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0) return TextoDoErroDoSistema(errno);
    if (!S_ISREG(st.st_mode)) return QStringLiteral("não é um arquivo comum");
    if (st.st_nlink != 1) return QStringLiteral("é mais um nome (link físico) de outro arquivo");
    if (!donoConfiavel(st.st_uid, banco))
        return QStringLiteral("é do usuário %1, que não é o dono do banco de dados nem do grupo dele")
            .arg(NomeDoUsuario(st.st_uid));
    if (st.st_mode & S_IWOTH) return QStringLiteral("qualquer usuário deste computador pode alterá-lo");
    if (exposta(st, banco)) {
        const bool podeAjustar = st.st_uid == ::geteuid() || ::geteuid() == 0;
        if (!podeAjustar || ::fchmod(fd, modoDaChave(st, banco)) != 0)
            return QStringLiteral("outros usuários além dos do banco de dados podem lê-lo (%1)").arg(doUsuario(st));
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

// What a run killed while it wrote the key left beside it ("<file>.XXXXXX",
// escreve): a plain file (or a link) nobody holds locked any more. A run
// writing one now holds it locked, and it stays.
void limpaInterrompidas(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    const QDir pasta(info.absolutePath());
    for (const QString &nome :
         pasta.entryList({info.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden | QDir::System)) {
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

// Writes the key under a name of its own beside the file and puts it in the
// file's place in one step (whatever was under the name, a link too, is
// replaced, never written through). That name is held locked meanwhile, so
// no other run takes it for one a killed run left.
QString escreve(const QString &arquivo, const QString &chave, const struct stat &banco)
{
    QByteArray modelo = QFile::encodeName(arquivo) + ".XXXXXX";
    const int fd = ::mkostemp(modelo.data(), O_CLOEXEC);
    if (fd < 0) return TextoDoErroDoSistema(errno);
    const QByteArray texto = QStringLiteral("[cifra]\n%1%2\n").arg(LinhaChave, chave).toUtf8();
    const DescritorAberto aberto(fd);
    ::flock(fd, LOCK_EX);
    ajusta(fd, banco);
    bool ok = ::write(fd, texto.constData(), size_t(texto.size())) == texto.size() && ::fsync(fd) == 0;
    int erro = ok ? 0 : errno;
    if (ok && ::rename(modelo.constData(), QFile::encodeName(arquivo).constData()) != 0) {
        ok = false;
        erro = errno;
    }
    if (!ok) {
        ::unlink(modelo.constData());
        return TextoDoErroDoSistema(erro);
    }
    return {};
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
    c.quemTem = quemTemAChave(banco);
    const DescritorAberto aberto(abreSemSeguirLink(c.arquivo));
    if (aberto.fd() < 0) {
        const int erro = errno;
        if (erro == ENOENT) {
            c.motivo = ausente(c.arquivo);
        } else if (erro == EACCES) {
            c.estado = ChaveLocal::Estado::SemLeitura;
            c.motivo = semLeitura(c.arquivo, banco);
        } else {
            c.estado = ChaveLocal::Estado::Recusada;
            c.motivo = recusada(c.arquivo,
                                erro == ELOOP ? QStringLiteral("é um link") : TextoDoErroDoSistema(erro), banco);
        }
        return c;
    }
    c.estado = ChaveLocal::Estado::Recusada;
    if (const QString razao = naoConfiavel(aberto.fd(), banco); !razao.isEmpty()) {
        c.motivo = recusada(c.arquivo, razao, banco);
        return c;
    }
    c.chave = leTexto(aberto.fd());
    if (c.chave.isEmpty()) {
        c.motivo = recusada(c.arquivo, QStringLiteral("não tem a linha \"chave=\""), banco);
        return c;
    }
    c.estado = ChaveLocal::Estado::Lida;
    return c;
}

QString GuardaChaveLocal(const QString &database, const QString &chave)
{
    const QString arquivo = ArquivoChaveLocal(database);
    struct stat banco {};
    if (arquivo.isEmpty() || ::stat(QFile::encodeName(arquivoDoBancoReal(database)).constData(), &banco) != 0)
        return QStringLiteral("o arquivo do banco de dados não foi encontrado");
    limpaInterrompidas(arquivo);
    {
        const DescritorAberto aberto(abreSemSeguirLink(arquivo));
        struct stat st {};
        if (aberto.fd() >= 0 && naoConfiavel(aberto.fd(), banco).isEmpty() && leTexto(aberto.fd()) == chave &&
            ::fstat(aberto.fd(), &st) == 0) {
            if (st.st_uid == ::geteuid() || ::geteuid() == 0) {
                ajusta(aberto.fd(), banco);
                return {};
            }
            // Another member's, not given to the group: replaced by one of this
            // user's that is, when he may give it the group.
            if (comoOBanco(st, banco) || !NoGrupo(banco.st_gid)) return {};
        }
    }
    const QString erro = escreve(arquivo, chave, banco);
    return erro.isEmpty() ? QString()
                          : QStringLiteral("a chave não pôde ser guardada em \"%1\" (%2)").arg(nativo(arquivo), erro);
}

}  // namespace velkor
