#include "core/custodia/reservalocal.h"

#include "core/custodia/caminhoconfiavel.h"
#include "core/custodia/custodia.h"
#include "core/base/caminhos.h"
#include "core/base/donoarquivo.h"
#include "core/database/firebird.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <map>
#include <utility>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velkor::firebird {

namespace {

// A lock on the database file itself (an open file description's lock,
// which the engine's own locks on the file, flock, never meet): one file
// under two names (hard links), each with a lock file of its own beside it,
// is still one run's at a time.
struct TravaDoArquivo {
    explicit TravaDoArquivo(int fd) : aberto(fd) {}
    DescritorAberto aberto;
};

// One reservation: the lock file beside the name, and the file the name is
// (and a copy about to take its place).
struct Reserva {
    std::shared_ptr<DescritorAberto> nome;
    std::vector<std::shared_ptr<TravaDoArquivo>> arquivos;
    bool criouArquivo = false;  // this process made the lock file
    bool doGrupo = false;       // in the office's group folder
};

// This process's reservations (their open lock files), by the file's real
// path, held until it ends; and the files it holds, by their identity
// (shared by every name of one file this process reserves: two locks of one
// process on one file would refuse each other).
struct Reservas {
    std::mutex trava;
    QHash<QString, Reserva> porCaminho;
    std::map<std::pair<dev_t, ino_t>, std::weak_ptr<TravaDoArquivo>> porIdentidade;
    // The files this process only reads (ReservaParaOMotor), by identity.
    std::map<std::pair<dev_t, ino_t>, std::shared_ptr<TravaDoArquivo>> porLeitura;
};
Reservas &reservas()
{
    static Reservas r;
    return r;
}

enum class Trava {
    Feita,
    SemArquivo,  // nothing under the name yet (or no plain file)
    SemGravar,   // this user may not write the file (or the disk locks nothing)
    DeOutro,     // another process holds it, by whatever name
};

// The file's lock covers its bytes up to here (past the end of any database);
// beyond, one byte more per process: the lock of the byte at this offset plus
// the process number names the holder to a run he keeps out, which may not
// read his files in /proc (nor does the system say who holds such a lock).
constexpr off_t InicioDosProcessos = off_t(1) << 62;
constexpr off_t FaixaDosProcessos = off_t(1) << 32;

// Locks the file open at `fd` as `tipo` (F_WRLCK by a run that writes it,
// F_RDLCK by one that only reads it) and names this process its holder:
// false, errno set, when another process's lock meets it.
bool travaEmNome(int fd, short tipo)
{
    struct flock l {};
    l.l_type = tipo;
    l.l_whence = SEEK_SET;
    l.l_len = InicioDosProcessos;
    if (::fcntl(fd, F_OFD_SETLK, &l) != 0) return false;
    // Only a name: the file is this run's without it.
    l.l_start = InicioDosProcessos + ::getpid();
    l.l_len = 1;
    ::fcntl(fd, F_OFD_SETLK, &l);
    return true;
}

// Locks the file `arquivo` is now, for this process (errno set when not Feita).
Trava travaOArquivo(Reservas &rs, const QString &arquivo, std::shared_ptr<TravaDoArquivo> *saida)
{
    const int fd =
        ::open(QFile::encodeName(arquivo).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return errno == ENOENT ? Trava::SemArquivo : Trava::SemGravar;
    auto trava = std::make_shared<TravaDoArquivo>(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return Trava::SemArquivo;
    const std::pair chave{st.st_dev, st.st_ino};
    if (const auto ja = rs.porIdentidade.find(chave); ja != rs.porIdentidade.end())
        if (auto viva = ja->second.lock()) {
            *saida = std::move(viva);
            return Trava::Feita;
        }
    if (!travaEmNome(fd, F_WRLCK)) return errno == EAGAIN || errno == EACCES ? Trava::DeOutro : Trava::SemGravar;
    rs.porIdentidade[chave] = trava;
    *saida = std::move(trava);
    return Trava::Feita;
}

// Locks the file `arquivo` for reading, for this process (ReservaParaOMotor):
// shared with other readers, refused while a run holds it to write it, and
// refusing such a run meanwhile. Feita also when the disk locks nothing, or
// the file cannot be opened (the engine then tells why).
Trava travaParaLer(Reservas &rs, const QString &arquivo)
{
    const int fd =
        ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return Trava::Feita;
    auto trava = std::make_shared<TravaDoArquivo>(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return Trava::Feita;
    const std::pair chave{st.st_dev, st.st_ino};
    if (rs.porLeitura.count(chave)) return Trava::Feita;
    if (!travaEmNome(fd, F_RDLCK)) return errno == EAGAIN || errno == EACCES ? Trava::DeOutro : Trava::Feita;
    rs.porLeitura[chave] = std::move(trava);
    return Trava::Feita;
}

// Whoever may write the database may hold its reservation, nobody else (a
// lock needs no more than reading the file): the lock file follows the
// database's permissions and group (also of a database created, or shared,
// after it), so that every user of the office's group who may write the one
// may write the other. Its owner sets them (a member of the database's group
// may give it that group); the administrator's run (velkor-dbinit as root)
// leaves it to the database's owner, not locked away from the office.
void acompanhaOBanco(int fd, const QString &banco, bool doGrupo)
{
    struct stat doBanco {}, reserva {};
    if (::fstat(fd, &reserva) != 0) return;
    if (::stat(QFile::encodeName(banco).constData(), &doBanco) != 0) {
        // Not made yet: the folder's owner's and group's, read and written by
        // the group in the office's group folder (a colleague finishes a
        // creation that was stopped, and is told who holds one under way),
        // its owner's alone in one user's folder.
        if (errno != ENOENT ||
            ::stat(QFile::encodeName(QFileInfo(banco).absolutePath()).constData(), &doBanco) != 0)
            return;
        doBanco.st_mode = S_IRUSR | S_IWUSR | (doGrupo ? S_IRGRP | S_IWGRP : 0);
    }
    if (reserva.st_uid != ::geteuid() && ::geteuid() != 0) return;
    DaDonoEGrupoDe(fd, doBanco);
    mode_t modo = S_IRUSR | S_IWUSR;
    if (doBanco.st_mode & S_IWGRP) modo |= S_IRGRP | S_IWGRP;
    if (doBanco.st_mode & S_IWOTH) modo |= S_IROTH | S_IWOTH;
    if ((reserva.st_mode & 07777) != modo) ::fchmod(fd, modo);
}

// The lock file of `banco`, opened without following a link in its place
// and without inheriting it to programs this one starts; made when missing
// (*criado), at once given the database's group and mode, whatever this
// user's mask and group. -1 (errno set) when it cannot be opened for
// writing, or is not a plain file of its own.
int abreArquivoDaReserva(const QString &arquivo, const QString &banco, bool doGrupo, bool *criado)
{
    const QByteArray nome = QFile::encodeName(arquivo);
    constexpr int Modos = O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    int fd = ::open(nome.constData(), Modos | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
    *criado = fd >= 0;
    if (*criado) acompanhaOBanco(fd, banco, doGrupo);
    if (fd < 0 && errno == EEXIST) fd = ::open(nome.constData(), Modos);
    if (fd < 0) return -1;
    struct stat st {};
    // A second name of another file (a hard link planted here) is not one
    // to write the holder's name into.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// Who holds the lock, as the holder wrote it: " (programa, processo N, usuário U)".
QString textoDoDono(int fd)
{
    char texto[512] = {};
    const ssize_t lido = ::pread(fd, texto, sizeof texto - 1, 0);
    if (lido <= 0) return {};
    QString programa, processo, usuario;
    for (const QString &linha : QString::fromUtf8(texto, int(lido)).split(u'\n')) {
        const QString valor = linha.section(u'=', 1).trimmed();
        if (linha.startsWith(QLatin1String("programa="))) programa = valor;
        else if (linha.startsWith(QLatin1String("processo="))) processo = valor;
        else if (linha.startsWith(QLatin1String("usuario="))) usuario = valor;
    }
    if (processo.isEmpty()) return {};
    return QStringLiteral(" (%1, processo %2%3)")
        .arg(programa, processo, usuario.isEmpty() ? QString() : QStringLiteral(", usuário ") + usuario);
}

// A program as a refusal names it, from its executable's file name: Velkor
// itself, or the tool by that name (velkor-dbinit).
QString nomeDoExecutavel(const QString &executavel)
{
    return executavel == QLatin1String("velkor") ? QStringLiteral("Velkor") : executavel;
}

// A process as a refusal names it: " (programa, processo N, usuário U)", from
// what the system shows every user of it.
QString textoDoProcesso(pid_t pid)
{
    const QString pasta = QStringLiteral("/proc/%1").arg(pid);
    // Its user as the system tells anyone (the folder's owner is the
    // administrator for a process that changed its user).
    QFile estado(pasta + QStringLiteral("/status"));
    if (!estado.open(QIODevice::ReadOnly)) return QStringLiteral(" (processo %1)").arg(pid);
    QString usuario, programa;
    for (const QByteArray &linha : estado.readAll().split('\n')) {
        if (linha.startsWith("Uid:")) usuario = NomeDoUsuario(uid_t(linha.simplified().split(' ').value(2).toUInt()));
        else if (linha.startsWith("Name:")) programa = QString::fromLocal8Bit(linha.mid(5).trimmed());
    }
    // The program's own name, which the one above cuts at 15 letters.
    if (QFile linha(pasta + QStringLiteral("/cmdline")); linha.open(QIODevice::ReadOnly)) {
        const QString nome = QFileInfo(QFile::decodeName(linha.read(4096).split('\0').value(0))).fileName();
        if (!nome.isEmpty()) programa = nomeDoExecutavel(nome);
    }
    QString texto = QStringLiteral(" (");
    if (!programa.isEmpty()) texto += programa + QStringLiteral(", ");
    texto += QStringLiteral("processo %1").arg(pid);
    if (!usuario.isEmpty()) texto += QStringLiteral(", usuário ") + usuario;
    return texto + u')';
}

// Who holds the file's own lock (as travaOArquivo takes it), for a refusal
// that no lock file names him in; empty when it cannot be told (a run of an
// earlier version locks the whole file).
QString quemTravaOArquivo(const QString &arquivo)
{
    const DescritorAberto aberto(
        ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (aberto.fd() < 0) return {};
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    l.l_start = InicioDosProcessos;
    l.l_len = FaixaDosProcessos;
    if (::fcntl(aberto.fd(), F_OFD_GETLK, &l) != 0 || l.l_type == F_UNLCK || l.l_start < InicioDosProcessos) return {};
    return textoDoProcesso(pid_t(l.l_start - InicioDosProcessos));
}

// This program as a refusal names it (nomeDoExecutavel). The application's
// name is not it: it only places the installation's settings, under a name
// kept from old.
QString nomeDoPrograma()
{
    return nomeDoExecutavel(QFileInfo(QCoreApplication::instance()
                                          ? QCoreApplication::applicationFilePath()
                                          : QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget())
                                .fileName());
}

// Notes who holds it, for the message another run shows.
void anotaDono(int fd)
{
    const QByteArray texto = QStringLiteral("programa=%1\nprocesso=%2\nusuario=%3\n")
                                 .arg(nomeDoPrograma())
                                 .arg(::getpid())
                                 .arg(NomeDoUsuario(::geteuid()))
                                 .toUtf8();
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, texto.constData(), size_t(texto.size()), 0) == texto.size()) return;
    // The lock holds all the same: only the holder's name is missing.
}

// The same file is still under the name (nobody removed or replaced it
// between the opening and the lock).
bool aindaONome(int fd, const QString &arquivo)
{
    struct stat aberto {}, doNome {};
    return ::fstat(fd, &aberto) == 0 && ::lstat(QFile::encodeName(arquivo).constData(), &doNome) == 0 &&
           aberto.st_dev == doNome.st_dev && aberto.st_ino == doNome.st_ino;
}

// Why this user could not open the lock file for writing, in the custody's
// words: what that file is, and the commands that set the set-up right.
QString motivoSemReserva(const Custodia &custodia, const QString &arquivo, int erro)
{
    // Something under its name that is no plain file of its own (a link, a
    // second name of another file) is never opened, whatever the
    // permissions: told as the trust rule tells it, to be removed.
    if (const DescritorAberto nome(::open(QFile::encodeName(arquivo).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        nome.fd() >= 0)
        if (struct stat st {}; ::fstat(nome.fd(), &st) == 0 && (!S_ISREG(st.st_mode) || st.st_nlink != 1))
            return RecusaAoLado(custodia, arquivo, nome.fd()) +
                   QStringLiteral(" Nada foi feito na pasta \"%1\".")
                       .arg(QDir::toNativeSeparators(QFileInfo(arquivo).absolutePath()));
    QString errado = QStringLiteral("o arquivo de reserva \"%1\", ao lado dele, não pôde ser aberto para gravação por "
                                    "este usuário (%2)")
                         .arg(QDir::toNativeSeparators(arquivo), TextoDoErroDoSistema(erro));
    struct stat st {};
    if (::lstat(QFile::encodeName(arquivo).constData(), &st) == 0)
        errado += QStringLiteral(": ele é do usuário %1 e do grupo %2").arg(NomeDoUsuario(st.st_uid), NomeDoGrupo(st.st_gid));
    return RecusaDoArranjo(custodia, errado);
}

// The real file of a local database, as its reservation knows it (empty for
// a server's, or a path through a link the reservation refuses).
QString arquivoReservado(const QString &database)
{
    if (!bancoLocal(database)) return {};
    QString recusa;
    return CaminhoRealConfiavel(arquivoDoBanco(database), &recusa);
}

// The same for a run about to take the reservation: false, with the reason,
// when its path goes through a link it may not follow.
bool arquivoAReservar(const QString &database, QString *real, QString *motivo)
{
    QString recusa;
    *real = CaminhoRealConfiavel(arquivoDoBanco(database), &recusa);
    if (recusa.isEmpty()) return true;
    if (motivo) *motivo = recusa;
    return false;
}

// Removes the lock file open at fd, still locked by this process, when it is
// still the one under the name.
void removeArquivoDaReserva(int fd, const QString &arquivo)
{
    if (aindaONome(fd, arquivo)) ::unlink(QFile::encodeName(arquivo).constData());
}

}  // namespace

DonoDaReserva QuemReservou(const QString &motivo)
{
    DonoDaReserva d;
    if (!motivo.startsWith(MotivoBancoReservado() + QStringLiteral(" ("))) return d;
    const qsizetype inicio = MotivoBancoReservado().size() + 2, fim = motivo.indexOf(QStringLiteral("): "), inicio);
    if (fim < 0) return d;
    for (const QString &parte : motivo.mid(inicio, fim - inicio).split(QStringLiteral(", "))) {
        if (parte.startsWith(QStringLiteral("processo "))) d.processo = parte.mid(9);
        else if (parte.startsWith(QStringLiteral("usuário "))) d.usuario = parte.mid(8);
        else if (d.programa.isEmpty()) d.programa = parte;
    }
    return d;
}

QString ArquivoReservaBanco(const QString &database)
{
    const QString real = arquivoReservado(database);
    return real.isEmpty() ? QString() : real + QStringLiteral(".reserva");
}

static bool reservaBancoLocal(const QString &database, QString *motivo)
{
    if (!bancoLocal(database)) return true;
    QString real;
    if (!arquivoAReservar(database, &real, motivo)) return false;
    // Without its folder there is no file to open, and none is made.
    if (real.isEmpty() || !QFileInfo(QFileInfo(real).absolutePath()).isDir()) return true;
    Reservas &rs = reservas();
    const std::lock_guard<std::mutex> g(rs.trava);
    // The file under the name, locked itself: another run may hold it by
    // another name. A file this user may not write is left to the engine
    // (and to the lock file, which follows the database's permissions).
    const auto travaArquivo = [&](Reserva &r) {
        std::shared_ptr<TravaDoArquivo> trava;
        switch (travaOArquivo(rs, real, &trava)) {
        case Trava::Feita:
            r.arquivos = {std::move(trava)};
            return true;
        case Trava::DeOutro:
            if (motivo)
                *motivo = MotivoBancoReservado() + quemTravaOArquivo(real) + QStringLiteral(": ") +
                          QDir::toNativeSeparators(real) +
                          QStringLiteral(" (o próprio arquivo, por este ou por outro nome)");
            return false;
        case Trava::SemArquivo:
        case Trava::SemGravar:
            break;
        }
        return true;
    };
    if (const auto ja = rs.porCaminho.find(real); ja != rs.porCaminho.end()) {
        // The file may have been created, or replaced, since (by this run).
        if (ja->nome) acompanhaOBanco(ja->nome->fd(), real, ja->doGrupo);
        return travaArquivo(*ja);
    }
    // The one place every run asks first: in a folder where the database may
    // not live, or for a user who may not use it, nothing is made beside it.
    const Custodia custodia = ConfereCustodia(database);
    if (!custodia.ok()) {
        if (motivo) *motivo = custodia.recusa;
        return false;
    }
    const bool doGrupo = custodia.arranjo == Custodia::Arranjo::DoGrupo;
    const QString arquivo = real + QStringLiteral(".reserva");
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        bool criado = false;
        const int fd = abreArquivoDaReserva(arquivo, real, doGrupo, &criado);
        if (fd < 0) {
            if (motivo) *motivo = motivoSemReserva(custodia, arquivo, errno);
            return false;
        }
        Reserva reserva{std::make_shared<DescritorAberto>(fd), {}, criado, doGrupo};
        // One found there is read (its holder's name) only when the custody trusts it.
        if (const QString recusa = criado ? QString() : RecusaAoLado(custodia, arquivo, fd); !recusa.isEmpty()) {
            if (motivo) *motivo = recusa;
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int erro = errno;
            if (motivo) {
                QString dono = textoDoDono(fd);
                if (dono.isEmpty()) dono = quemTravaOArquivo(real);
                *motivo = erro == EWOULDBLOCK
                              ? MotivoBancoReservado() + dono + QStringLiteral(": ") + QDir::toNativeSeparators(real)
                              : motivoSemReserva(custodia, arquivo, erro);
            }
            return false;
        }
        if (!aindaONome(fd, arquivo)) continue;
        if (!travaArquivo(reserva)) {
            // Refused: what this run made goes (while its lock keeps any
            // other run that opened it meanwhile from taking it for good).
            if (criado) removeArquivoDaReserva(fd, arquivo);
            return false;
        }
        acompanhaOBanco(fd, real, doGrupo);
        anotaDono(fd);
        rs.porCaminho.insert(real, std::move(reserva));
        return true;
    }
    if (motivo) *motivo = motivoSemReserva(custodia, arquivo, EAGAIN);
    return false;
}

static bool reservaParaOMotor(const QString &database, QString *motivo)
{
    if (!bancoLocal(database)) return true;
    QString real;
    if (!arquivoAReservar(database, &real, motivo)) return false;
    const QByteArray nome = QFile::encodeName(real);
    struct stat st {};
    if (real.isEmpty() || ::lstat(nome.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return true;
    Reservas &rs = reservas();
    {
        const std::lock_guard<std::mutex> g(rs.trava);
        const std::pair chave{st.st_dev, st.st_ino};
        // Held already: by this name, by another one, or as a copy about to take a name.
        if (rs.porCaminho.contains(real) || rs.porLeitura.count(chave)) return true;
        if (const auto ja = rs.porIdentidade.find(chave); ja != rs.porIdentidade.end() && !ja->second.expired())
            return true;
    }
    {
        const DescritorAberto escrita(::open(nome.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
        if (escrita.fd() >= 0 || (errno != EACCES && errno != EPERM && errno != EROFS))
            return reservaBancoLocal(database, motivo);
    }
    const std::lock_guard<std::mutex> g(rs.trava);
    if (travaParaLer(rs, real) == Trava::Feita) return true;
    if (motivo)
        *motivo = MotivoBancoReservado() + quemTravaOArquivo(real) + QStringLiteral(": ") +
                  QDir::toNativeSeparators(real);
    return false;
}

static bool reservadoPorEsteProcesso(const QString &database)
{
    const QString real = arquivoReservado(database);
    Reservas &rs = reservas();
    const std::lock_guard<std::mutex> g(rs.trava);
    return !real.isEmpty() && rs.porCaminho.contains(real);
}

namespace {
// Runs `faz` (the reservations, this one, the file's real path) on this
// process's reservation of `database`, under the reservations' lock; nothing
// when it holds none.
template <typename Faz>
void naReserva(const QString &database, Faz faz)
{
    const QString real = arquivoReservado(database);
    if (real.isEmpty()) return;
    Reservas &rs = reservas();
    const std::lock_guard<std::mutex> g(rs.trava);
    if (const auto ja = rs.porCaminho.find(real); ja != rs.porCaminho.end()) faz(rs, ja, real);
}

// Gives the reservation up; with `desiste`, its lock file goes too when this
// process made it.
void largaReserva(const QString &database, bool desiste)
{
    naReserva(database, [desiste](Reservas &rs, auto ja, const QString &real) {
        if (desiste && ja->criouArquivo && ja->nome)
            removeArquivoDaReserva(ja->nome->fd(), real + QStringLiteral(".reserva"));
        rs.porCaminho.erase(ja);
    });
}
}  // namespace

void ReservaArquivoNovo(const QString &database, const QString &novo)
{
    naReserva(database, [&novo](Reservas &rs, auto ja, const QString &) {
        std::shared_ptr<TravaDoArquivo> trava;
        if (travaOArquivo(rs, novo, &trava) == Trava::Feita) ja->arquivos.push_back(std::move(trava));
    });
}

void LiberaBancoLocal(const QString &database) { largaReserva(database, false); }

static void desisteDaReservaLocal(const QString &database) { largaReserva(database, true); }

void DescartaReservaDeTemporario(const QString &database)
{
    const QString arquivo = ArquivoReservaBanco(database);
    LiberaBancoLocal(database);
    if (!arquivo.isEmpty()) QFile::remove(arquivo);
}

void InstalaReservaLocal(GanchosDoArquivoLocal &ganchos)
{
    ganchos.reservaBanco = reservaBancoLocal;
    ganchos.reservaParaOMotor = reservaParaOMotor;
    ganchos.reservado = reservadoPorEsteProcesso;
    ganchos.desiste = desisteDaReservaLocal;
}

}  // namespace velkor::firebird
