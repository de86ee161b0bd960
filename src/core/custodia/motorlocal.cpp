#include "core/custodia/motorlocal.h"

#include "core/base/caminhos.h"
#include "core/base/donoarquivo.h"
#include "core/base/erros.h"
#include "core/base/logerro.h"
#include "core/database/arquivolocal.h"
#include "core/database/firebird.h"
#include "core/custodia/travasmotor.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace velkor::firebird {

namespace {

const char *const RaizDoSistema = "/usr/lib/x86_64-linux-gnu/firebird/3.0";
// Linked to the system's: plugins, messages and aliases.
const char *const Ligados[] = {"plugins", "UDF", "lib", "firebird.msg", "databases.conf", "fbtrace.conf"};
// Copied: the engine will not load the character sets through a link.
const char *const Copiados[] = {"intl/libfbintl.so", "intl/fbintl.conf", "plugins.conf"};
const QString Configuracao = QStringLiteral("firebird.conf");
const QString Charsets = QStringLiteral("intl/libfbintl.so");
const QString Prefixo = QStringLiteral("firebird-");

QString sistema(const QString &item) { return QString::fromLatin1(RaizDoSistema) + u'/' + item; }

// What a folder of the engine holds of its own (not linked).
QStringList proprios()
{
    QStringList p{QStringLiteral("intl"), Configuracao};
    for (const char *item : Copiados) p << QLatin1String(item);
    return p;
}

// Everything a folder of the engine holds, for its removal.
QStringList conteudo()
{
    QStringList c = proprios();
    for (const char *item : Ligados) c << QLatin1String(item);
    return c;
}

// The settings: the system's, included, with the server mode after them.
QByteArray configuracao()
{
    const QString doSistema = QFileInfo(sistema(Configuracao)).canonicalFilePath();
    if (doSistema.isEmpty()) return {};
    return "include " + QFile::encodeName(doSistema) + "\nServerMode = SuperClassic\n";
}

QByteArray conteudoDe(const QString &arquivo, bool *ok)
{
    QFile f(arquivo);
    *ok = f.open(QIODevice::ReadOnly);
    return *ok ? f.readAll() : QByteArray();
}

// Names the folder after what it copies and writes: an update of the system's
// engine is a folder of its own, never one rewritten under a running program.
QString chaveDoSistema()
{
    static const QString chave = [] {
        const QByteArray conf = configuracao();
        if (conf.isEmpty() || !QFileInfo(sistema(QStringLiteral("plugins"))).isDir()) return QString();
        QCryptographicHash h(QCryptographicHash::Sha256);
        h.addData(conf);
        for (const char *item : Copiados) {
            bool ok = false;
            const QByteArray dados = conteudoDe(sistema(QLatin1String(item)), &ok);
            if (!ok) return QString();
            h.addData(QByteArray::number(dados.size()) + ':' + dados);
        }
        return QString::fromLatin1(h.result().toHex().left(16));
    }();
    return chave;
}

// Nobody but its owner may change it, and the owner is this user, the
// system's administrator, or the owner of the folder it is in.
bool donoConfiavel(const struct stat &st, uid_t donoDaPasta)
{
    return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 &&
           (st.st_uid == ::geteuid() || st.st_uid == 0 || st.st_uid == donoDaPasta);
}

// Whether the engine can run from `raiz`: a folder as this program makes it,
// whose character sets this process can load. Otherwise the reason.
QString naoServe(const QString &raiz)
{
    struct stat pasta {}, st {};
    if (::stat(QFile::encodeName(QFileInfo(raiz).absolutePath()).constData(), &pasta) != 0) return TextoDoErroDoSistema(errno);
    if (::lstat(QFile::encodeName(raiz).constData(), &st) != 0) return TextoDoErroDoSistema(errno);
    if (!S_ISDIR(st.st_mode) || !donoConfiavel(st, pasta.st_uid))
        return QStringLiteral("não é uma pasta feita pelo programa");
    for (const char *item : Ligados)
        if (AlvoDoLink(raiz + u'/' + QLatin1String(item)) != sistema(QLatin1String(item)))
            return QStringLiteral("\"%1\" não aponta para o sistema").arg(QLatin1String(item));
    for (const QString &item : proprios()) {
        if (::lstat(QFile::encodeName(raiz + u'/' + item).constData(), &st) != 0 ||
            !(S_ISREG(st.st_mode) || (S_ISDIR(st.st_mode) && item == QLatin1String("intl"))) ||
            !donoConfiavel(st, pasta.st_uid))
            return QStringLiteral("\"%1\" falta ou não é do programa").arg(item);
    }
    bool ok = false;
    if (conteudoDe(raiz + u'/' + Configuracao, &ok) != configuracao() || !ok)
        return QStringLiteral("\"%1\" foi alterado").arg(Configuracao);
    // The engine loads the character sets only when the first connection
    // asks for them: tried now, a folder where they cannot load (a disk that
    // lets no program run) is never handed to it.
    const QByteArray biblioteca = QFile::encodeName(raiz + u'/' + Charsets);
    void *carregada = ::dlopen(biblioteca.constData(), RTLD_LAZY | RTLD_LOCAL);
    if (!carregada)
        return QStringLiteral("os conjuntos de caracteres não puderam ser carregados (%1)")
            .arg(QString::fromLocal8Bit(::dlerror()));
    ::dlclose(carregada);
    return {};
}

bool copia(const QString &origem, const QString &destino)
{
    QFile de(origem), para(destino);
    if (!de.open(QIODevice::ReadOnly) || !para.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    const QByteArray dados = de.readAll();
    return para.write(dados) == dados.size() && para.flush() && ::fsync(para.handle()) == 0 &&
           para.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

bool escreve(const QString &caminho, const QByteArray &texto)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::NewOnly) && f.write(texto) == texto.size() && f.flush() &&
           ::fsync(f.handle()) == 0 &&
           f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

bool preenche(const QString &p)
{
    for (const char *item : Ligados)
        if (!QFile::link(sistema(QLatin1String(item)), p + u'/' + QLatin1String(item))) return false;
    if (::mkdir(QFile::encodeName(p + QStringLiteral("/intl")).constData(), 0755) != 0) return false;
    for (const char *item : Copiados)
        if (!copia(sistema(QLatin1String(item)), p + u'/' + QLatin1String(item))) return false;
    return escreve(p + u'/' + Configuracao, configuracao()) &&
           ::chmod(QFile::encodeName(p + QStringLiteral("/intl")).constData(), 0755) == 0 &&
           ::chmod(QFile::encodeName(p).constData(), 0755) == 0;
}

// A folder being made is held locked by its maker: one found unlocked was
// left by a run that died making it.
QString temporarioDe(const QString &raiz) { return u'.' + QFileInfo(raiz).fileName() + u'-'; }

void removeAbandonados(const QString &pasta, const QString &raiz)
{
    const QDir d(pasta);
    const QStringList restos =
        d.entryList({temporarioDe(raiz) + QStringLiteral("??????")}, QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QString &resto : restos) {
        const DescritorAberto aberta(::open(QFile::encodeName(d.filePath(resto)).constData(),
                                            O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (aberta.fd() >= 0 && ::flock(aberta.fd(), LOCK_EX | LOCK_NB) == 0)
            RemovePastaPropria(d.filePath(resto), conteudo());
    }
}

// Makes the engine's folder `raiz` inside `pasta`. Empty when it is there
// (made now, or by another process at the same moment), otherwise the reason.
QString monta(const QString &pasta, const QString &raiz)
{
    QDir().mkpath(pasta);
    struct statvfs disco {};
    if (::statvfs(QFile::encodeName(pasta).constData(), &disco) == 0 && (disco.f_flag & ST_NOEXEC))
        return QStringLiteral("o disco da pasta não permite carregar programas");
    removeAbandonados(pasta, raiz);
    QByteArray modelo = QFile::encodeName(pasta + u'/' + temporarioDe(raiz) + QStringLiteral("XXXXXX"));
    if (!::mkdtemp(modelo.data())) return QStringLiteral("não foi possível gravar nela (%1)").arg(TextoDoErroDoSistema(errno));
    const QString temporario = QFile::decodeName(modelo);
    const DescritorAberto trava(::open(modelo.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (trava.fd() >= 0) ::flock(trava.fd(), LOCK_EX);
    QString motivo;
    if (!preenche(temporario)) {
        motivo = QStringLiteral("não foi possível gravar nela (%1)").arg(TextoDoErroDoSistema(errno));
    } else if (::rename(modelo.constData(), QFile::encodeName(raiz).constData()) != 0 && errno != EEXIST &&
               errno != ENOTEMPTY) {
        motivo = QStringLiteral("não foi possível dar o nome à pasta (%1)").arg(TextoDoErroDoSistema(errno));
    }
    if (QFileInfo::exists(temporario)) RemovePastaPropria(temporario, conteudo());
    return motivo;
}

QString pastaDoExecutavel()
{
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

// Names the folder a run of the program chose, beside FIREBIRD: a process it
// starts inherits both and chooses again (it may be another version). The
// same for the lock tables' folder, beside FIREBIRD_LOCK.
const char *const RaizPropria = "VELKOR_FIREBIRD_PROPRIO";
const char *const TravasProprias = "VELKOR_FIREBIRD_LOCK_PROPRIO";

// Where the engine keeps its lock tables when FIREBIRD_LOCK names none.
const char *const TravasDoSistema = "/tmp/firebird";

// The folder the engine keeps its lock tables in.
QString pastaTravas()
{
    const QString dada = qEnvironmentVariable("FIREBIRD_LOCK");
    return dada.isEmpty() ? QString::fromLatin1(TravasDoSistema) : dada;
}

// Forgets a variable this program set for itself in the process that started
// this one, so that this run chooses again.
void esqueceEscolhaHerdada(const char *variavel, const char *marca)
{
    if (qEnvironmentVariableIsSet(marca) && qgetenv(variavel) == qgetenv(marca)) {
        qunsetenv(variavel);
        qunsetenv(marca);
    }
}

// The server mode the settings file `conf` leaves (lower case; its includes
// read where they stand): false when it, or a file it includes, cannot be
// read as it is (a pattern or a macro in an include).
bool leModo(const QString &conf, QByteArray *modo, int profundidade = 0)
{
    QFile f(conf);
    if (profundidade > 8 || !f.open(QIODevice::ReadOnly)) return false;
    for (QByteArray linha : f.readAll().split('\n')) {
        if (const int comentario = linha.indexOf('#'); comentario >= 0) linha.truncate(comentario);
        linha = linha.trimmed();
        if (linha.toLower().startsWith("include")) {
            const QByteArray incluido = linha.mid(7).trimmed();
            if (incluido.contains('$') || incluido.contains('*') || incluido.contains('?')) return false;
            const QString arquivo = QFile::decodeName(incluido);
            if (!leModo(QDir(QFileInfo(conf).absolutePath()).absoluteFilePath(arquivo), modo, profundidade + 1))
                return false;
            continue;
        }
        const int igual = linha.indexOf('=');
        if (igual > 0 && linha.left(igual).trimmed().toLower() == "servermode")
            *modo = linha.mid(igual + 1).trimmed().toLower();
    }
    return true;
}

// Whether the settings file `conf` opens a database in one process alone
// (ServerMode Super, the default): an engine on them takes the file whole and
// is kept out of one another engine has open, whatever lock tables either
// uses. Settings that cannot be read are taken as sharing it.
// Asked on every attach (MotorAbreArquivoSozinho): each settings file is read
// once, as the engine reads it once when it loads. Never destroyed: a thread
// may still attach while the process ends.
bool abreSozinho(const QString &conf)
{
    static std::mutex &trava = *new std::mutex;
    static QHash<QString, bool> &lidos = *new QHash<QString, bool>;
    const std::lock_guard<std::mutex> g(trava);
    if (const auto ja = lidos.constFind(conf); ja != lidos.constEnd()) return *ja;
    QByteArray modo = "super";
    return *lidos.insert(conf, leModo(conf, &modo) && (modo == "super" || modo == "threadeddedicated"));
}

bool sistemaAbreSozinho() { return abreSozinho(sistema(Configuracao)); }

// This user's own places for the lock tables' folders: in the session's
// runtime folder, or in /tmp (the disk the engine's own is on, on this
// computer); where another user made that name in /tmp first, or its disk
// is full, in his own cache folder.
QStringList travasDoUsuario()
{
    QStringList pastas;
    const QString sessao = qEnvironmentVariable("XDG_RUNTIME_DIR");
    struct stat st {};
    if (QDir::isAbsolutePath(sessao) && ::lstat(QFile::encodeName(sessao).constData(), &st) == 0 &&
        S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0)
        pastas << sessao + QStringLiteral("/velkor-firebird");
    pastas << QStringLiteral("/tmp/velkor-firebird-%1").arg(::geteuid());
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (QDir::isAbsolutePath(cache)) pastas << cache + QStringLiteral("/velkor-firebird");
    return pastas;
}

QString g_aviso, g_avisoTravas;

const QString InicioAvisoTravas =
    QStringLiteral("O motor do banco de dados local não tem onde guardar as suas travas: ");

// Why none of this user's places could take the run's lock tables.
QString avisoSemTravas(const QStringList &motivos)
{
    return InicioAvisoTravas +
           QStringLiteral("nenhuma destas pastas pôde ser usada: %1. Libere espaço num desses discos; uma pasta "
                          "feita por outro usuário deve ser apagada pelo administrador do computador, com o "
                          "sistema fechado em todas as sessões (ou reiniciando o computador, que limpa o /tmp).")
               .arg(motivos.join(QStringLiteral("; ")));
}

// The run's lock tables in a folder of its own, when the system's settings
// open a database in one process alone. Safe only because nothing can open
// the file at the same time on other tables: each run of the program holds
// the file's reservation first, and a program on the system's settings takes
// the whole file. Where the folder is given (FIREBIRD_LOCK) or shared by the
// system's settings, it stays, if its disk has room.
void escolheTravas()
{
    if (!qEnvironmentVariableIsSet("FIREBIRD_LOCK") && sistemaAbreSozinho()) {
        const TravasDaExecucao t = CriaTravasDaExecucao(travasDoUsuario());
        if (t.pasta.isEmpty()) {
            g_avisoTravas = avisoSemTravas(t.motivos);
            return;
        }
        qputenv("FIREBIRD_LOCK", QFile::encodeName(t.pasta));
        qputenv(TravasProprias, QFile::encodeName(t.pasta));
        return;
    }
    const QString pasta = pastaTravas();
    if (const QString motivo = SemEspacoParaTravas(pasta); !motivo.isEmpty())
        g_avisoTravas = InicioAvisoTravas + QStringLiteral("a pasta \"%1\" não serve: %2. Libere espaço nesse disco%3.")
                                                .arg(pasta, motivo,
                                                     qEnvironmentVariableIsSet("FIREBIRD_LOCK")
                                                         ? QStringLiteral(" ou indique outra pasta em FIREBIRD_LOCK")
                                                         : QString());
}

}  // namespace

QString PastaMotorEm(const QString &pasta)
{
    const QString chave = chaveDoSistema();
    if (chave.isEmpty() || pasta.isEmpty()) return {};
    return QDir(pasta).absoluteFilePath(Prefixo + chave);
}

EscolhaMotor EscolheMotorLocal(const QStringList &pastas)
{
    EscolhaMotor e;
    if (chaveDoSistema().isEmpty()) {
        e.aviso = QStringLiteral("O motor do banco de dados local usa as configurações do sistema: a instalação do "
                                 "Firebird não está em \"%1\".")
                      .arg(QString::fromLatin1(RaizDoSistema));
        return e;
    }
    QStringList motivos;
    for (const QString &pasta : pastas) {
        const QString raiz = PastaMotorEm(pasta);
        if (raiz.isEmpty()) continue;
        const auto existe = [&] { return QFileInfo(raiz).exists() || QFileInfo(raiz).isSymLink(); };
        QString motivo = naoServe(raiz);
        // Twice: a run clearing what a dead one left may take a folder being
        // made in the instant before its maker locks it.
        for (int vez = 0; vez < 2 && !motivo.isEmpty() && !existe(); ++vez) {
            const QString falha = monta(QFileInfo(raiz).absolutePath(), raiz);
            // Made now, or by another run at the same moment.
            motivo = existe() ? naoServe(raiz) : falha;
        }
        if (motivo.isEmpty()) {
            // What a run killed while making it left, made by another since.
            removeAbandonados(QFileInfo(raiz).absolutePath(), raiz);
            e.raiz = raiz;
            return e;
        }
        motivos << QStringLiteral("\"%1\": %2").arg(QDir::toNativeSeparators(raiz), motivo);
    }
    e.aviso = QStringLiteral("O motor do banco de dados local usa as configurações do sistema (um só cache de páginas "
                             "para todas as conexões: o painel de cobrança fica mais lento), porque nenhuma pasta do "
                             "motor pôde ser usada: %1. A pasta do motor é feita ao abrir o sistema (ou o "
                             "velkor-dbinit) uma vez como quem pode gravar na pasta do programa; uma pasta com esse "
                             "nome que não seja do programa deve ser apagada antes.")
                  .arg(motivos.join(QStringLiteral("; ")));
    return e;
}

namespace {
bool motorAbreArquivoSozinho()
{
    const QString raiz = qEnvironmentVariable("FIREBIRD");
    return abreSozinho(raiz.isEmpty() ? sistema(Configuracao) : raiz + u'/' + Configuracao);
}

void preparaMotorPara(const QString &database)
{
    PreparaMotorLocal();
    if (!g_avisoTravas.isEmpty() && bancoLocal(database)) throw ErroBanco(g_avisoTravas, QString());
}
}  // namespace

QString AvisoMotorLocal() { return g_aviso; }

QString AvisoTravasMotor() { return g_avisoTravas; }

void InstalaMotorLocal(GanchosDoArquivoLocal &ganchos)
{
    ganchos.preparaMotor = preparaMotorPara;
    ganchos.motorAbreSozinho = motorAbreArquivoSozinho;
    ganchos.pastaTravas = pastaTravas;
    ganchos.removeTravas = ApagaTravasDaExecucao;
}

void PreparaMotorLocal()
{
    static std::once_flag uma;
    std::call_once(uma, [] {
        vigiaOMotor();
        // A folder another run chose (this one's parent, such as the run that
        // restarted the program after an update) is chosen again here.
        esqueceEscolhaHerdada("FIREBIRD", RaizPropria);
        esqueceEscolhaHerdada("FIREBIRD_LOCK", TravasProprias);
        if (qEnvironmentVariableIsSet("FIREBIRD")) return;
        escolheTravas();
        const EscolhaMotor e = EscolheMotorLocal(
            {pastaDoExecutavel(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)});
        if (e.raiz.isEmpty()) {
            g_aviso = e.aviso;
            try {
                GravaLogErro(e.aviso, QString(), QStringLiteral("PreparaMotorLocal"));
            } catch (const std::runtime_error &) {
                // No log to write to: the tools still show the reason.
            }
            return;
        }
        qputenv("FIREBIRD", QFile::encodeName(e.raiz));
        qputenv(RaizPropria, QFile::encodeName(e.raiz));
    });
}

}  // namespace velkor::firebird
