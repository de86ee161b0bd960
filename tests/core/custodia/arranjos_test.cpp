// Where a local database may live, tried on the program's own tools as the
// real users of one computer (the test runs as root; its users and groups
// are the office's people, pessoasdoescritorio.h): one user's folder and the
// office's group folder serve their people in turn, the administrator's
// velkor-dbinit between them; every other folder is refused up front, to
// everyone and to the administrator, touching nothing beside the database,
// with commands that, run as they stand, make it the office's group folder;
// and a file laid beside the database by someone outside its people (a lock
// file, a key, the mark of an update naming a backup of his) is never
// trusted.

#include "bancoteste.h"
#include "outrousuario.h"
#include "pessoasdoescritorio.h"
#include "senhasantigas.h"

#include "core/base/cifra.h"
#include "core/custodia/reservalocal.h"
#include "core/database/migracao.h"
#include "core/database/dm.h"
#include "core/database/firebird.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <csignal>
#include <optional>
#include <ostream>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace velkor;
using teste::PessoaDoComputador;

// Named: the test files of one executable are compiled together.
namespace arranjos {
namespace {

constexpr gid_t Escritorio = teste::GrupoEscritorio;
const PessoaDoComputador &Ana = teste::Ana, &Beto = teste::Beto, &Caio = teste::Caio, &Dora = teste::Dora;
constexpr PessoaDoComputador Administrador{0, "root"};

bool doEscritorio(const PessoaDoComputador &p)
{
    return p.uid == Ana.uid || p.uid == Beto.uid || p.uid == Dora.uid;
}

const char *const SoRoot = "só o administrador do sistema faz os usuários do escritório";
const char *const NaoMonta = "este sistema não monta um disco para o teste";
const QString SemDisco = QStringLiteral("sem disco");
const QString Lido = QStringLiteral("lido=AÇÃO");
const QString NaoEUsado = QStringLiteral("não é usado assim");

#define PRECISA_DAS_PESSOAS()                                                                                          \
    if (::geteuid() != 0 || !teste::PessoasDoEscritorio()) GTEST_SKIP() << SoRoot

void daA(const QString &arquivo, uid_t uid, gid_t gid, mode_t modo)
{
    const QByteArray nome = QFile::encodeName(arquivo);
    if (::lchown(nome.constData(), uid, gid) != 0 || ::chmod(nome.constData(), modo) != 0)
        ADD_FAILURE() << "chown/chmod " << arquivo.toStdString();
}

QByteArray conteudoDe(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a folder holds, each entry with its owner, group, mode, inode and a
// digest of its bytes: the same before and after a run that made nothing.
// `fora`: names left out (what a run may make before it reads anything).
QMap<QString, QString> retrato(const QString &pasta, const QStringList &fora = {})
{
    QMap<QString, QString> r;
    for (const QString &nome : QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (fora.contains(nome)) continue;
        const QString caminho = pasta + u'/' + nome;
        struct stat st {};
        if (::lstat(QFile::encodeName(caminho).constData(), &st) != 0) continue;
        r.insert(nome, QStringLiteral("%1:%2:%3:%4:%5")
                           .arg(st.st_uid)
                           .arg(st.st_gid)
                           .arg(st.st_mode & 07777, 0, 8)
                           .arg(st.st_ino)
                           .arg(QString::fromLatin1(
                               QCryptographicHash::hash(conteudoDe(caminho), QCryptographicHash::Sha1).toHex())));
    }
    return r;
}

struct Dono {
    uid_t uid = uid_t(-1);
    gid_t gid = gid_t(-1);
    mode_t modo = 0;
};
Dono donoDe(const QString &arquivo)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(arquivo).constData(), &st) != 0) return {};
    return {st.st_uid, st.st_gid, mode_t(st.st_mode & 07777)};
}

struct Saida {
    int codigo = -1;
    QString texto;  // its output and its errors
};

// One computer: the people's homes (each his own), and the folders a case
// makes, with their owners and modes.
struct Computador {
    QTemporaryDir base;
    QString casa;
    // The office's people start in sessions opened before they were put in
    // the office's group (its list names them; their runs lack it).
    bool sessoesSemOGrupo = false;

    Computador()
    {
        daA(base.path(), 0, 0, 0755);
        casa = pasta(QStringLiteral("casa"), 0, 0, 0755);
        for (const PessoaDoComputador *p : {&Ana, &Beto, &Caio, &Dora, &Administrador})
            pasta(QStringLiteral("casa/") + QLatin1String(p->nome), p->uid, p->uid, 0700);
    }
    QString pasta(const QString &nome, uid_t dono, gid_t grupo, mode_t modo) const
    {
        const QString caminho = base.filePath(nome);
        QDir().mkpath(caminho);
        daA(caminho, dono, grupo, modo);
        return caminho;
    }
    QString arquivo(const QString &nome, const QByteArray &texto, uid_t dono, gid_t grupo, mode_t modo) const
    {
        const QString caminho = base.filePath(nome);
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size()) ADD_FAILURE() << nome.toStdString();
        f.close();
        daA(caminho, dono, grupo, modo);
        return caminho;
    }
    // A copy of the template, as a database in use.
    QString banco(const QString &nome, uid_t dono, gid_t grupo, mode_t modo) const
    {
        const QString caminho = base.filePath(nome);
        if (!QFile::copy(teste::TemplateBanco(), caminho)) ADD_FAILURE() << "cópia do modelo";
        daA(caminho, dono, grupo, modo);
        return caminho;
    }
    QString casaDe(const PessoaDoComputador &p) const { return casa + u'/' + QLatin1String(p.nome); }

    // `programa` as `p` (of his own group and, for the office's people, the
    // office's), at home in his folder, with the creation mask `mascara`, on
    // a /tmp of its own. Started: the caller waits.
    void inicia(QProcess &proc, const PessoaDoComputador &p, const QString &programa, const QStringList &argumentos,
                mode_t mascara = 022) const
    {
        teste::NumDiscoProprio(proc, QStringLiteral("/tmp"), false, "size=256m", {base.path()});
        proc.setProcessEnvironment(teste::AmbienteDaPessoa(casaDe(p)));
        proc.setWorkingDirectory(casaDe(p));
        const QString id = QString::number(p.uid);
        proc.start(QStringLiteral(VELKOR_MARCA_TESTE),
                   QStringList{QStringLiteral("--como"), id, id,
                               doEscritorio(p) && !sessoesSemOGrupo ? QString::number(Escritorio)
                                                                    : QStringLiteral("-"),
                               QStringLiteral("--executa"), QString::number(mascara, 8), programa} +
                       argumentos);
    }
    Saida roda(const PessoaDoComputador &p, const QString &programa, const QStringList &argumentos,
               mode_t mascara = 022) const
    {
        QProcess proc;
        proc.setProcessChannelMode(QProcess::MergedChannels);
        inicia(proc, p, programa, argumentos, mascara);
        if (!proc.waitForFinished(300000)) return {-1, QStringLiteral("não terminou")};
        if (proc.exitCode() == teste::SemDiscoProprio) return {-1, SemDisco};
        return {proc.exitCode(), QString::fromUtf8(proc.readAll()).trimmed()};
    }
    Saida dbinit(const PessoaDoComputador &p, const QString &database, mode_t mascara = 022) const
    {
        return roda(p, QStringLiteral(VELKOR_DBINIT), {database}, mascara);
    }
    // The test program's ways into the database, as `p`: "--abre" (the
    // program's connection), "--inicia" (the start's steps on the database:
    // an update undone, its version, its cipher key), "--corrige" (the mend),
    // "--atualiza-com-falha" (an update).
    Saida teste(const PessoaDoComputador &p, const char *modo, const QString &database, mode_t mascara = 022) const
    {
        return roda(p, QStringLiteral(VELKOR_MARCA_TESTE), {QLatin1String(modo), database}, mascara);
    }
    // `p`'s installation settings file (made by his runs).
    QString configuracao(const PessoaDoComputador &p) const
    {
        return casaDe(p) + QStringLiteral("/config/ZN4SISTEMAS/Velko/instalacao.ini");
    }
    QString chaveDe(const PessoaDoComputador &p) const
    {
        return QSettings(configuracao(p), QSettings::IniFormat).value(QStringLiteral("cifra/chave")).toString();
    }
    // Gives `p` a key of another database of his in his installation.
    void daChaveDeOutroBanco(const PessoaDoComputador &p, const QString &chave) const
    {
        QDir().mkpath(QFileInfo(configuracao(p)).absolutePath());
        {
            QSettings s(configuracao(p), QSettings::IniFormat);
            s.setValue(QStringLiteral("cifra/chave"), chave);
        }
        for (QString d = QFileInfo(configuracao(p)).absoluteFilePath(); d != casaDe(p); d = QFileInfo(d).absolutePath())
            daA(d, p.uid, p.uid, QFileInfo(d).isDir() ? 0700 : 0600);
    }
};

// A look at the database (on a copy: teste::UmValorNumaCopia).
QString umValor(const QString &database, const QString &sql) { return teste::UmValorNumaCopia(database, sql); }

QString clienteDe(const QString &database)
{
    return umValor(database, QStringLiteral("select cfg_codcliente from config where cfg_codigo = 1"));
}

// A backup of a copy of the template whose client code says whose it is:
// what a restore from it would leave in the database's place.
void fazCopiaDe(const QString &destino, const QString &cliente)
{
    QTemporaryDir pasta;
    const QString banco = pasta.filePath(QStringLiteral("OUTRO.FDB"));
    ASSERT_TRUE(QFile::copy(teste::TemplateBanco(), banco));
    QFile::setPermissions(banco, QFile::ReadOwner | QFile::WriteOwner);
    {
        TDm dm(QStringLiteral("outro"));
        dm.ConectaBanco(banco, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        dm.executa(QStringLiteral("update config set cfg_codcliente = ? where cfg_codigo = 1"), {cliente});
        dm.Desconecta();
    }
    firebird::copiaSeguranca(banco, destino, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    firebird::LiberaBancoLocal(banco);
}

// The commands a refusal gives the administrator, as it gives them: those
// that make the folder the office's, or (`remocao`) those that remove what
// was left there by users outside the office.
QString comandosDe(const QString &recusa, bool remocao = false)
{
    for (const QString &linha : recusa.split(u'\n'))
        if (remocao ? linha.startsWith(QStringLiteral("rm "))
                    : linha.startsWith(QStringLiteral("chgrp ")) || linha.startsWith(QStringLiteral("chown ")))
            return linha;
    return {};
}

bool rodaComoAdministrador(const QString &comandos)
{
    QProcess sh;
    sh.start(QStringLiteral("sh"), {QStringLiteral("-c"), comandos});
    return sh.waitForFinished(60000) && sh.exitStatus() == QProcess::NormalExit && sh.exitCode() == 0;
}

}  // namespace

// ---- Every other folder: refused up front, nothing touched beside the database ----

namespace {
struct CasoRecusa {
    const char *caso;
    mode_t modoDaPasta;
    uid_t donoDaPasta;
    gid_t grupoDaPasta;
    uid_t donoDoBanco;
    gid_t grupoDoBanco;
    mode_t modoDoBanco;
    const char *errado;  // what the refusal says is wrong
};
void PrintTo(const CasoRecusa &c, std::ostream *os) { *os << c.caso; }
class PastaRecusada : public ::testing::TestWithParam<CasoRecusa> {};
}  // namespace

TEST_P(PastaRecusada, NinguemUsaOBancoENadaAoLadoDeleELidoOuFeito)
{
    // The office's database, with what earlier runs left beside it (a lock
    // file, its key, and the mark of an update naming a backup beside it,
    // which holds another database), in a folder where it may not live.
    // velkor-dbinit (the administrator's and a person's), the start, a
    // connection, a mend and an update are each refused before anything is
    // read, made or restored: every file there is as it was. The refusal
    // names the folder, what is wrong, and commands that, run as they stand,
    // make it the office's group folder, where each of the office's people
    // then opens it.
    const CasoRecusa &c = GetParam();
    PRECISA_DAS_PESSOAS();
    Computador pc;
    const QString pasta = pc.pasta(QStringLiteral("Dados"), c.donoDaPasta, c.grupoDaPasta, 0700);
    const QString database = pc.banco(QStringLiteral("Dados/VELKOR.FDB"), c.donoDoBanco, c.grupoDoBanco, c.modoDoBanco);
    const QString copia = database + QStringLiteral(".antes-da-atualizacao.fbk");
    ASSERT_NO_FATAL_FAILURE(fazCopiaDe(copia, QStringLiteral("COPIA")));
    daA(copia, c.donoDoBanco, c.grupoDoBanco, 0660);
    pc.arquivo(QStringLiteral("Dados/VELKOR.FDB.atualizando"),
               QStringLiteral("banco=%1\ncopia=%2\nversao=1\n").arg(database, copia).toUtf8(), c.donoDoBanco,
               c.grupoDoBanco, 0644);
    pc.arquivo(QStringLiteral("Dados/VELKOR.FDB.reserva"), QByteArray(), c.donoDoBanco, c.grupoDoBanco, 0660);
    pc.arquivo(QStringLiteral("Dados/VELKOR.FDB.chave"), "[cifra]\nchave=" + GeraChaveCifra().toLatin1() + '\n',
               c.donoDoBanco, c.grupoDoBanco, 0640);
    daA(pasta, c.donoDaPasta, c.grupoDaPasta, c.modoDaPasta);
    const QMap<QString, QString> antes = retrato(pasta);

    struct Execucao {
        const PessoaDoComputador *quem;
        const char *modo;  // nullptr: velkor-dbinit
    } execucoes[] = {{&Administrador, nullptr}, {&Ana, nullptr},         {&Ana, "--inicia"},
                     {&Ana, "--abre"},          {&Ana, "--corrige"},     {&Ana, "--atualiza-com-falha"},
                     {&Beto, "--inicia"}};
    QString recusa;
    for (const Execucao &e : execucoes) {
        const Saida s = e.modo ? pc.teste(*e.quem, e.modo, database) : pc.dbinit(*e.quem, database);
        if (s.texto == SemDisco) GTEST_SKIP() << NaoMonta;
        const std::string qual = std::string(e.quem->nome) + ' ' + (e.modo ? e.modo : "velkor-dbinit");
        if (!e.modo) {
            EXPECT_EQ(s.codigo, 1) << qual << '\n' << s.texto.toStdString();
        }
        EXPECT_TRUE(s.texto.contains(NaoEUsado)) << qual << '\n' << s.texto.toStdString();
        EXPECT_TRUE(s.texto.contains(QString::fromUtf8(c.errado))) << qual << '\n' << s.texto.toStdString();
        EXPECT_TRUE(s.texto.contains(QStringLiteral("Nada foi lido nem feito ao lado dele"))) << qual;
        EXPECT_FALSE(s.texto.contains(QStringLiteral("restaurado"))) << qual << '\n' << s.texto.toStdString();
        EXPECT_EQ(retrato(pasta), antes) << qual << '\n' << s.texto.toStdString();
        if (e.quem == &Ana && !e.modo) recusa = s.texto;
    }
    EXPECT_EQ(clienteDe(database), clienteDe(teste::TemplateBanco()));

    // Every file of the set-up is named, the key's too: run as they stand,
    // the commands leave nothing for a second refusal.
    const QString comandos = comandosDe(recusa);
    for (const char *sufixo : {"", ".reserva", ".chave", ".atualizando", ".antes-da-atualizacao.fbk"})
        EXPECT_TRUE(comandos.contains(u'\'' + database + QLatin1String(sufixo) + u'\'')) << sufixo << '\n'
                                                                                           << comandos.toStdString();
    EXPECT_TRUE(comandos.contains(QStringLiteral("chgrp escritorio "))) << comandos.toStdString();
    ASSERT_TRUE(rodaComoAdministrador(comandos)) << comandos.toStdString();
    EXPECT_EQ(donoDe(pasta).gid, Escritorio);
    EXPECT_TRUE(donoDe(pasta).modo & S_ISGID);
    EXPECT_EQ(donoDe(database + QStringLiteral(".chave")).modo & 077, 040u);
    // The update's mark was the office's: its backup goes back now.
    const Saida ana = pc.teste(Ana, "--inicia", database);
    EXPECT_EQ(ana.texto, QStringLiteral("pronta=")) << ana.texto.toStdString();
    EXPECT_EQ(clienteDe(database), QStringLiteral("COPIA"));
    for (const PessoaDoComputador *p : {&Beto, &Dora}) {
        const Saida s = pc.teste(*p, "--abre", database);
        EXPECT_TRUE(s.texto.endsWith(Lido)) << p->nome << '\n' << s.texto.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pastas, PastaRecusada,
    ::testing::Values(
        CasoRecusa{"aberta a todos", 0777, 0, 0, Ana.uid, Escritorio, 0660, "qualquer usuário deste computador grava nela"},
        CasoRecusa{"aberta a todos com sticky", 01777, 0, 0, Ana.uid, Escritorio, 0660, "o bit sticky não o impede"},
        CasoRecusa{"do grupo com sticky", 03770, 0, Escritorio, Ana.uid, Escritorio, 0660, "com o bit sticky"},
        CasoRecusa{"do grupo sem setgid", 0770, 0, Escritorio, Ana.uid, Escritorio, 0660, "sem o bit setgid"},
        CasoRecusa{"do administrador, o banco do grupo", 0755, 0, 0, Ana.uid, Escritorio, 0660,
                   "é gravado também por outros usuários, que não gravam a pasta"},
        CasoRecusa{"de uma pessoa, o banco do grupo", 0755, Beto.uid, Beto.uid, Beto.uid, Escritorio, 0660,
                   "é gravado também por outros usuários, que não gravam a pasta"},
        CasoRecusa{"do grupo, o banco de uma pessoa", 02770, 0, Escritorio, Ana.uid, Ana.uid, 0660,
                   "e o banco de dados é do usuário ana e do grupo ana"}),
    [](const ::testing::TestParamInfo<CasoRecusa> &i) {
        QString nome = QString::fromUtf8(i.param.caso);
        nome.replace(QRegularExpression(QStringLiteral("[^A-Za-z]+")), QStringLiteral("_"));
        return nome.toStdString();
    });

TEST(PastaRecusadaSemBanco, OsComandosFazemAPastaDoEscritorioAntesDaCriacao)
{
    // The administrator makes the office's folder ready before the database
    // is created, short of one bit; a creation of Caio's that was stopped
    // there left its lock file. Ana's velkor-dbinit is refused, and the
    // commands it gives, run as they stand, make the folder the office's:
    // her next velkor-dbinit creates the database, which Beto opens.
    PRECISA_DAS_PESSOAS();
    for (const mode_t modo : {mode_t(0770), mode_t(0775), mode_t(03770)}) {
        SCOPED_TRACE(modo);
        Computador pc;
        const QString pasta = pc.pasta(QStringLiteral("srv/velkor/Dados"), 0, Escritorio, modo);
        const QString database = pasta + QStringLiteral("/VELKOR.FDB");
        pc.arquivo(QStringLiteral("srv/velkor/Dados/VELKOR.FDB.criando.reserva"), QByteArray(), Caio.uid, Caio.uid, 0600);
        const Saida recusa = pc.dbinit(Ana, database);
        if (recusa.texto == SemDisco) GTEST_SKIP() << NaoMonta;
        EXPECT_TRUE(recusa.texto.contains(NaoEUsado)) << recusa.texto.toStdString();
        ASSERT_TRUE(rodaComoAdministrador(comandosDe(recusa.texto))) << recusa.texto.toStdString();
        ASSERT_TRUE(rodaComoAdministrador(comandosDe(recusa.texto, true))) << recusa.texto.toStdString();
        const Saida ana = pc.dbinit(Ana, database);
        EXPECT_EQ(ana.codigo, 0) << ana.texto.toStdString();
        EXPECT_TRUE(pc.teste(Beto, "--abre", database).texto.endsWith(Lido));
    }
}

// ---- A mark of someone outside the database's people ----

namespace {
struct CasoMarca {
    const char *caso;
    mode_t modoDaPasta;
    gid_t grupoDaPasta;  // the marks and the backup laid there have it (a setgid folder open to all gave it them)
    uid_t donoDaMarca;
    bool copiaDeFora;  // the mark names the outsider's backup, not the one beside the database
    const char *recusa;  // what the refusal says
};
void PrintTo(const CasoMarca &c, std::ostream *os) { *os << c.caso; }
class MarcaDeFora : public ::testing::TestWithParam<CasoMarca> {};
}  // namespace

TEST_P(MarcaDeFora, NuncaRestauraACopiaQueElaNomeia)
{
    // Caio, a user of the computer outside the office, leaves beside the
    // office's database the mark of an update that did not end, naming a
    // backup of his own (another database). Neither the office's start nor
    // the administrator's velkor-dbinit restores it: the database keeps its
    // rows, and they are told why. Nor is a mark one of the office wrote
    // naming a backup anywhere but beside the database.
    const CasoMarca &c = GetParam();
    PRECISA_DAS_PESSOAS();
    Computador pc;
    const QString pasta = pc.pasta(QStringLiteral("Dados"), 0, c.grupoDaPasta, 0755);
    const QString database = pc.banco(QStringLiteral("Dados/VELKOR.FDB"), Ana.uid, Escritorio, 0660);
    const QString deFora = pc.pasta(QStringLiteral("caio"), Caio.uid, Caio.uid, 0755) + QStringLiteral("/h.fbk");
    const QString aoLado = database + QStringLiteral(".antes-da-atualizacao.fbk");
    const QString copia = c.copiaDeFora ? deFora : aoLado;
    ASSERT_NO_FATAL_FAILURE(fazCopiaDe(copia, QStringLiteral("DO CAIO")));
    daA(copia, Caio.uid, c.copiaDeFora ? Caio.uid : c.grupoDaPasta, 0644);
    pc.arquivo(QStringLiteral("Dados/VELKOR.FDB.atualizando"),
               QStringLiteral("banco=%1\ncopia=%2\nversao=1\n").arg(database, copia).toUtf8(), c.donoDaMarca,
               c.grupoDaPasta, 0644);
    daA(pasta, 0, c.grupoDaPasta, c.modoDaPasta);
    const QString cliente = clienteDe(database);
    ASSERT_NE(cliente, QStringLiteral("DO CAIO"));
    // The lock file and the run's mark are made before the mark is read, and
    // the engine writes the database's header as it opens it (its rows are
    // looked at instead).
    const QStringList feitos{QStringLiteral("VELKOR.FDB"), QStringLiteral("VELKOR.FDB.reserva"),
                             QStringLiteral("VELKOR.FDB.em-uso")};
    const QMap<QString, QString> antes = retrato(pasta, feitos);

    for (int vez = 0; vez < 2; ++vez) {
        const Saida s = vez == 0 ? pc.teste(Ana, "--inicia", database) : pc.dbinit(Administrador, database);
        if (s.texto == SemDisco) GTEST_SKIP() << NaoMonta;
        EXPECT_FALSE(s.texto.contains(Lido)) << s.texto.toStdString();
        EXPECT_FALSE(s.texto.contains(QStringLiteral("foi restaurado da cópia"))) << s.texto.toStdString();
        EXPECT_TRUE(s.texto.contains(QString::fromUtf8(c.recusa))) << s.texto.toStdString();
        EXPECT_EQ(retrato(pasta, feitos), antes) << s.texto.toStdString();
        EXPECT_EQ(clienteDe(database), cliente);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Marcas, MarcaDeFora,
    ::testing::Values(
        // The probe that found it: a folder open to all, with the sticky bit.
        CasoMarca{"de fora, pasta de todos com sticky", 01777, 0, Caio.uid, true, "qualquer usuário deste computador grava nela"},
        // Left from before the folder was made the office's (it was open to all).
        CasoMarca{"de fora, pasta do grupo", 02770, Escritorio, Caio.uid, true, "é do usuário caio, que não é o dono"},
        CasoMarca{"de fora, a cópia ao lado", 02770, Escritorio, Caio.uid, false, "é do usuário caio, que não é o dono"},
        CasoMarca{"do escritório, cópia de fora", 02770, Escritorio, Beto.uid, true,
                  "que não é a cópia que uma atualização faz ao lado do banco de dados"},
        CasoMarca{"do escritório, cópia ao lado de fora", 02770, Escritorio, Beto.uid, false,
                  "é do usuário caio, que não é o dono"}),
    [](const ::testing::TestParamInfo<CasoMarca> &i) {
        QString nome = QString::fromUtf8(i.param.caso);
        nome.replace(QRegularExpression(QStringLiteral("[^A-Za-z]+")), QStringLiteral("_"));
        return nome.toStdString();
    });

TEST(ArquivosDeFora, OsComandosDaRecusaNaoDaoAoEscritorioOQueUmUsuarioDeForaDeixou)
{
    // The office used a database in a folder open to all, with the sticky
    // bit, and Caio, a user of the computer outside the office, made its
    // file: it is his. Beside it he left a lock file and the mark of an
    // update naming a backup of his beside the database. Given to the
    // office's group as it is, the folder is still refused (the database
    // is his), and nothing of his is restored. In the folder open to all,
    // Ana is refused, and the administrator runs the commands as they stand:
    // the folder and the database become the office's, and what Caio left
    // goes, so Ana's next start is not refused again, nor is his backup
    // restored; each of the office opens the database.
    PRECISA_DAS_PESSOAS();
    Computador pc;
    const QString pasta = pc.pasta(QStringLiteral("Dados"), 0, 0, 0700);
    const QString database = pc.banco(QStringLiteral("Dados/VELKOR.FDB"), Caio.uid, Escritorio, 0666);
    const QString copia = database + QStringLiteral(".antes-da-atualizacao.fbk");
    ASSERT_NO_FATAL_FAILURE(fazCopiaDe(copia, QStringLiteral("DO CAIO")));
    daA(copia, Caio.uid, Caio.uid, 0644);
    pc.arquivo(QStringLiteral("Dados/VELKOR.FDB.atualizando"),
               QStringLiteral("banco=%1\ncopia=%2\nversao=1\n").arg(database, copia).toUtf8(), Caio.uid, Caio.uid, 0644);
    pc.arquivo(QStringLiteral("Dados/VELKOR.FDB.reserva"), QByteArray(), Caio.uid, Caio.uid, 0666);
    const QString cliente = clienteDe(database);
    daA(pasta, 0, Escritorio, 02770);
    const QMap<QString, QString> antes = retrato(pasta);
    const Saida doGrupo = pc.teste(Ana, "--inicia", database);
    if (doGrupo.texto == SemDisco) GTEST_SKIP() << NaoMonta;
    EXPECT_TRUE(doGrupo.texto.contains(QStringLiteral("o banco de dados é do usuário caio, que não é do grupo escritorio")))
        << doGrupo.texto.toStdString();
    EXPECT_EQ(retrato(pasta), antes);
    EXPECT_EQ(clienteDe(database), cliente);

    daA(pasta, 0, 0, 01777);
    const Saida recusa = pc.dbinit(Ana, database);
    if (recusa.texto == SemDisco) GTEST_SKIP() << NaoMonta;
    EXPECT_EQ(recusa.codigo, 1) << recusa.texto.toStdString();
    ASSERT_TRUE(rodaComoAdministrador(comandosDe(recusa.texto))) << recusa.texto.toStdString();
    ASSERT_TRUE(rodaComoAdministrador(comandosDe(recusa.texto, true))) << recusa.texto.toStdString();
    EXPECT_EQ(donoDe(database).uid, 0u);
    EXPECT_EQ(donoDe(database).gid, Escritorio);

    const Saida ana = pc.teste(Ana, "--inicia", database);
    EXPECT_EQ(ana.texto, QStringLiteral("pronta=")) << ana.texto.toStdString();
    EXPECT_EQ(clienteDe(database), cliente);
    for (const PessoaDoComputador *p : {&Beto, &Dora})
        EXPECT_TRUE(pc.teste(*p, "--abre", database).texto.endsWith(Lido)) << p->nome;
}

TEST(ArquivosDeFora, UmLinkNoNomeDaReservaEApagadoComoARecusaDiz)
{
    // Under the lock file's name, a link (or a second name of a file) to a
    // file of whoever laid it: by Beto in the office's group folder, or by
    // Caio in a folder open to all. It is never opened, by anyone: the
    // refusal says to remove it (in the folder open to all, among the
    // commands that make it the office's), and once removed as it says, or
    // the commands run as they stand, Ana's start is not refused again. The
    // file it led to is untouched.
    PRECISA_DAS_PESSOAS();
    for (const bool simbolico : {true, false}) {
        for (const PessoaDoComputador *quem : {&Beto, &Caio}) {
            SCOPED_TRACE(std::string(simbolico ? "link " : "link físico ") + quem->nome);
            Computador pc;
            const bool deFora = quem == &Caio;
            const QString pasta = pc.pasta(QStringLiteral("Dados"), 0, Escritorio, 0755);
            const QString database = pc.banco(QStringLiteral("Dados/VELKOR.FDB"), Ana.uid, Escritorio, 0660);
            const QString alvo = pc.arquivo(QStringLiteral("Dados/alvo"), "dele", quem->uid, quem->uid, 0666);
            const QString reserva = database + QStringLiteral(".reserva");
            ASSERT_TRUE(simbolico ? QFile::link(alvo, reserva)
                                  : ::link(QFile::encodeName(alvo).constData(), QFile::encodeName(reserva).constData()) == 0);
            ASSERT_EQ(::lchown(QFile::encodeName(reserva).constData(), quem->uid, quem->uid), 0);
            daA(pasta, 0, deFora ? 0 : Escritorio, deFora ? 01777 : 02770);

            const Saida recusa = deFora ? pc.dbinit(Ana, database) : pc.teste(Ana, "--inicia", database);
            if (recusa.texto == SemDisco) GTEST_SKIP() << NaoMonta;
            if (deFora) {
                EXPECT_TRUE(comandosDe(recusa.texto, true).contains(u'\'' + reserva + u'\'')) << recusa.texto.toStdString();
                ASSERT_TRUE(rodaComoAdministrador(comandosDe(recusa.texto))) << recusa.texto.toStdString();
                ASSERT_TRUE(rodaComoAdministrador(comandosDe(recusa.texto, true))) << recusa.texto.toStdString();
            } else {
                EXPECT_TRUE(recusa.texto.contains(QStringLiteral("\"%1\", ao lado do banco de dados, não foi lido").arg(reserva)))
                    << recusa.texto.toStdString();
                EXPECT_TRUE(recusa.texto.contains(QStringLiteral("esse deve ser apagado"))) << recusa.texto.toStdString();
                const Saida adm = pc.dbinit(Administrador, database);
                EXPECT_TRUE(adm.texto.contains(QStringLiteral("esse deve ser apagado"))) << adm.texto.toStdString();
                ASSERT_TRUE(QFile::remove(reserva));
            }
            const Saida ana = pc.teste(Ana, "--inicia", database);
            EXPECT_EQ(ana.texto, QStringLiteral("pronta=")) << ana.texto.toStdString();
            EXPECT_EQ(conteudoDe(alvo), QByteArray("dele"));
            EXPECT_EQ(donoDe(alvo).uid, quem->uid);
        }
    }
}

TEST(MarcaDoEscritorio, AtualizacaoParadaPorOutroCaminhoEDesfeita)
{
    // The installation's folder is reached through a link (a versioned
    // folder, "velkor" leading to "velkor-3"): the administrator's
    // velkor-dbinit, given the link's path, is stopped in the middle of an
    // update. Beto's start, by the real path the program takes, finds the
    // mark naming the backup beside the database by the other path: it is
    // that same backup, and it goes back before the update runs again.
    PRECISA_DAS_PESSOAS();
    Computador pc;
    pc.pasta(QStringLiteral("opt"), 0, 0, 0755);
    pc.pasta(QStringLiteral("opt/velkor-3"), 0, 0, 0755);
    const QString pasta = pc.pasta(QStringLiteral("opt/velkor-3/Dados"), 0, Escritorio, 02770);
    ASSERT_TRUE(QFile::link(QStringLiteral("velkor-3"), pc.base.filePath(QStringLiteral("opt/velkor"))));
    const QString database = pasta + QStringLiteral("/VELKOR.FDB");
    ASSERT_TRUE(teste::CopiaBancoAntesDe(4, database));
    daA(database, Ana.uid, Escritorio, 0660);
    const QString cliente = clienteDe(database);

    QProcess adm;
    adm.setProcessChannelMode(QProcess::MergedChannels);
    pc.inicia(adm, Administrador, QStringLiteral(VELKOR_DBINIT),
              {QStringLiteral("-v"), pc.base.filePath(QStringLiteral("opt/velkor/Dados/VELKOR.FDB"))});
    ASSERT_TRUE(adm.waitForStarted(30000));
    QString dito;
    while (!dito.contains(QStringLiteral("Aplicando 0004")) && adm.waitForReadyRead(120000))
        dito += QString::fromUtf8(adm.readAll());
    if (adm.state() != QProcess::Running && adm.exitCode() == teste::SemDiscoProprio) GTEST_SKIP() << NaoMonta;
    ASSERT_TRUE(dito.contains(QStringLiteral("Aplicando 0004"))) << dito.toStdString();
    ::kill(pid_t(adm.processId()), SIGKILL);
    ASSERT_TRUE(adm.waitForFinished(30000));
    ASSERT_TRUE(QFileInfo::exists(database + QStringLiteral(".atualizando")));

    const Saida beto = pc.teste(Beto, "--inicia", database);
    EXPECT_EQ(beto.texto, QStringLiteral("pronta=")) << beto.texto.toStdString();
    EXPECT_FALSE(QFileInfo::exists(database + QStringLiteral(".atualizando")));
    EXPECT_EQ(umValor(database, QStringLiteral("select cfg_versao from config where cfg_codigo = 1")),
              QString::number(ScriptsDoPrograma().last().numero));
    EXPECT_EQ(clienteDe(database), cliente);
}

TEST(ArquivosDeFora, AReservaEAChaveDeQuemNaoEDoBancoNaoSaoLidas)
{
    // In the office's group folder, a lock file and a key file of Caio's,
    // left from before the folder was made the office's (it was open to all,
    // with setgid). His lock file is not opened: the start is refused saying
    // whose it is, and nothing changes. His key is never read nor taken: the
    // start marks the database with a key of the office's, which takes that
    // file's place.
    PRECISA_DAS_PESSOAS();
    Computador pc;
    const QString pasta = pc.pasta(QStringLiteral("Dados"), 0, Escritorio, 02770);
    const QString database = pc.banco(QStringLiteral("Dados/VELKOR.FDB"), Ana.uid, Escritorio, 0660);
    const QString reserva = pc.arquivo(QStringLiteral("Dados/VELKOR.FDB.reserva"),
                                       "programa=velkor\nprocesso=1\nusuario=ana\n", Caio.uid, Escritorio, 0660);
    const QMap<QString, QString> antes = retrato(pasta);
    const Saida recusa = pc.teste(Ana, "--inicia", database);
    if (recusa.texto == SemDisco) GTEST_SKIP() << NaoMonta;
    EXPECT_TRUE(recusa.texto.contains(QStringLiteral("\"%1\", ao lado do banco de dados, não foi lido").arg(reserva)))
        << recusa.texto.toStdString();
    EXPECT_TRUE(recusa.texto.contains(QStringLiteral("é do usuário caio"))) << recusa.texto.toStdString();
    EXPECT_EQ(retrato(pasta), antes);
    ASSERT_TRUE(QFile::remove(reserva));

    const QString chaveDoCaio = GeraChaveCifra();
    const QString arquivoChave = pc.arquivo(QStringLiteral("Dados/VELKOR.FDB.chave"),
                                            "[cifra]\nchave=" + chaveDoCaio.toLatin1() + '\n', Caio.uid, Escritorio, 0640);
    const Saida s = pc.teste(Ana, "--inicia", database);
    EXPECT_EQ(s.texto, QStringLiteral("pronta=")) << s.texto.toStdString();
    const QString chave = pc.chaveDe(Ana);
    EXPECT_FALSE(chave.isEmpty());
    EXPECT_NE(chave, chaveDoCaio);
    EXPECT_EQ(umValor(database, QStringLiteral("select cfg_conferecifra from config")), ConferenciaChaveCifra(chave));
    EXPECT_TRUE(conteudoDe(arquivoChave).contains(chave.toLatin1()));
    EXPECT_EQ(donoDe(arquivoChave).uid, Ana.uid);
    EXPECT_EQ(pc.teste(Beto, "--inicia", database).texto, QStringLiteral("pronta="));
    EXPECT_EQ(pc.chaveDe(Beto), chave);
}

// ---- The office's group folder: each of its people in turn ----

TEST(PastaDoEscritorio, TresPessoasEOAdministradorUsamNaSuaVezOBancoDeUmaVersaoAnterior)
{
    // An earlier version's database, its mail and SMS passwords enciphered
    // with the key it had built in, given to the office's group folder. The
    // administrator's velkor-dbinit brings it up to date and leaves a key
    // beside it. Beto, whose installation has the key of another database
    // of his, starts first: the key beside the database wins, the passwords
    // are enciphered again with it and read back whole, and his other key is
    // kept. Ana and Dora start and read them; the administrator's run in
    // between changes nothing of it; each file beside the database is the
    // office's, read and written by the group.
    PRECISA_DAS_PESSOAS();
    Computador pc;
    const QString pasta = pc.pasta(QStringLiteral("Escritorio"), 0, Escritorio, 02770);
    const QString database = pasta + QStringLiteral("/VELKOR.FDB");
    {
        QTemporaryDir antes;
        const QString antigo = antes.filePath(QStringLiteral("ANTIGO.FDB"));
        ASSERT_TRUE(QFile::copy(teste::TemplateBanco(), antigo));
        QFile::setPermissions(antigo, QFile::ReadOwner | QFile::WriteOwner);
        {
            TDm dm(QStringLiteral("antigo"));
            dm.ConectaBanco(antigo, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
            teste::GravaSenhasDeVersaoAnterior(dm);
        }
        firebird::LiberaBancoLocal(antigo);
        ASSERT_TRUE(QFile::copy(antigo, database));
    }
    daA(database, Ana.uid, Escritorio, 0660);
    const QString deOutroBanco = GeraChaveCifra();
    pc.daChaveDeOutroBanco(Beto, deOutroBanco);

    const Saida adm = pc.dbinit(Administrador, database);
    if (adm.texto == SemDisco) GTEST_SKIP() << NaoMonta;
    ASSERT_EQ(adm.codigo, 0) << adm.texto.toStdString();
    const QByteArray doArquivo = conteudoDe(database + QStringLiteral(".chave"));
    ASSERT_TRUE(doArquivo.startsWith("[cifra]\nchave=")) << doArquivo.toStdString();
    const QString chave = QString::fromLatin1(doArquivo.mid(14).trimmed());

    const Saida beto = pc.teste(Beto, "--inicia", database);
    EXPECT_EQ(beto.texto, QStringLiteral("pronta=")) << beto.texto.toStdString();
    EXPECT_EQ(pc.chaveDe(Beto), chave);
    EXPECT_TRUE(QSettings(pc.configuracao(Beto), QSettings::IniFormat)
                    .value(QStringLiteral("cifra/outras_chaves"))
                    .toStringList()
                    .contains(deOutroBanco));
    EXPECT_EQ(umValor(database, QStringLiteral("select cfg_conferecifra from config")), ConferenciaChaveCifra(chave));
    EXPECT_EQ(Criptografa(QStringLiteral("D"), umValor(database, QStringLiteral("select cfg_websms from config")), chave),
              teste::SmsAntigo);
    EXPECT_EQ(Criptografa(QStringLiteral("D"),
                          umValor(database, QStringLiteral("select emp_mailsenha from empresa where emp_codigo = 902")),
                          chave),
              teste::SenhaEmailAntiga2);

    for (const PessoaDoComputador *p : {&Ana, &Administrador, &Dora, &Beto}) {
        const Saida s = p == &Administrador ? pc.dbinit(*p, database) : pc.teste(*p, "--inicia", database);
        if (p == &Administrador) {
            EXPECT_EQ(s.codigo, 0) << s.texto.toStdString();
        } else {
            EXPECT_EQ(s.texto, QStringLiteral("pronta=")) << p->nome << '\n' << s.texto.toStdString();
            EXPECT_EQ(pc.chaveDe(*p), chave) << p->nome;
            EXPECT_TRUE(pc.teste(*p, "--abre", database).texto.endsWith(Lido)) << p->nome;
        }
    }
    EXPECT_EQ(Criptografa(QStringLiteral("D"), umValor(database, QStringLiteral("select cfg_websms from config")), chave),
              teste::SmsAntigo);
    for (const char *sufixo : {"", ".reserva", ".chave"}) {
        const Dono d = donoDe(database + QLatin1String(sufixo));
        EXPECT_EQ(d.gid, Escritorio) << sufixo;
        EXPECT_EQ(d.modo & 070, *sufixo == '.' && sufixo[1] == 'c' ? 040u : 060u) << sufixo << ' ' << std::oct << d.modo;
    }
}

TEST(PastaDoEscritorio, QuemJaTemAChaveDeOutroBancoTomaADoBancoQueOAdministradorCriou)
{
    // The lock-out that was found: a database the administrator made, in a
    // folder its people cannot write (the administrator's, the database
    // given to the office afterwards). Beto, who has the key of another
    // database, is the first to start: refused up front, as everyone, with
    // the commands; run as they stand, the folder is the office's, Beto
    // takes the key the administrator left beside the database, and Ana and
    // Dora, starting after him, find it.
    PRECISA_DAS_PESSOAS();
    Computador pc;
    const QString pasta = pc.pasta(QStringLiteral("srv"), 0, 0, 0755);
    const QString database = pasta + QStringLiteral("/VELKOR.FDB");
    const Saida criacao = pc.dbinit(Administrador, database);
    if (criacao.texto == SemDisco) GTEST_SKIP() << NaoMonta;
    ASSERT_EQ(criacao.codigo, 0) << criacao.texto.toStdString();
    for (const char *sufixo : {"", ".chave", ".reserva"})
        daA(database + QLatin1String(sufixo), 0, Escritorio, *sufixo == '.' && sufixo[1] == 'c' ? 0640 : 0660);
    const QString chave = QString::fromLatin1(conteudoDe(database + QStringLiteral(".chave")).mid(14).trimmed());
    ASSERT_FALSE(chave.isEmpty());
    pc.daChaveDeOutroBanco(Beto, GeraChaveCifra());
    const QMap<QString, QString> antes = retrato(pasta);

    const Saida beto = pc.teste(Beto, "--inicia", database);
    EXPECT_FALSE(beto.texto.startsWith(QStringLiteral("pronta="))) << beto.texto.toStdString();
    EXPECT_TRUE(beto.texto.contains(NaoEUsado)) << beto.texto.toStdString();
    const Saida adm = pc.dbinit(Administrador, database);
    EXPECT_EQ(adm.codigo, 1) << adm.texto.toStdString();
    EXPECT_EQ(retrato(pasta), antes);
    EXPECT_TRUE(umValor(database, QStringLiteral("select cfg_conferecifra from config")).isEmpty());

    ASSERT_TRUE(rodaComoAdministrador(comandosDe(adm.texto))) << adm.texto.toStdString();
    EXPECT_EQ(pc.teste(Beto, "--inicia", database).texto, QStringLiteral("pronta="));
    EXPECT_EQ(pc.chaveDe(Beto), chave);
    for (const PessoaDoComputador *p : {&Ana, &Dora}) {
        EXPECT_EQ(pc.teste(*p, "--inicia", database).texto, QStringLiteral("pronta=")) << p->nome;
        EXPECT_EQ(pc.chaveDe(*p), chave) << p->nome;
    }
    EXPECT_EQ(pc.dbinit(Administrador, database).codigo, 0);
}

// ---- One user's folder ----

namespace {
struct CasoProprio {
    const char *caso;
    mode_t mascara;
    mode_t modoDaPasta;
};
void PrintTo(const CasoProprio &c, std::ostream *os) { *os << c.caso; }
class PastaDeUmaPessoa : public ::testing::TestWithParam<CasoProprio> {};
}  // namespace

TEST_P(PastaDeUmaPessoa, ElaEOAdministradorUsamOBancoEOutraPessoaNao)
{
    // Ana's own folder (her private group writes it under umask 002): the
    // administrator's velkor-dbinit makes the database there and leaves it
    // hers; she starts, the administrator's run again, she starts again.
    // Beto, of the office, is refused, and nothing is made beside it.
    const CasoProprio &c = GetParam();
    PRECISA_DAS_PESSOAS();
    Computador pc;
    const QString pasta = pc.pasta(QStringLiteral("casa/ana/velkor"), Ana.uid, Ana.uid, c.modoDaPasta);
    daA(pc.casaDe(Ana), Ana.uid, Ana.uid, 0755);
    const QString database = pasta + QStringLiteral("/VELKOR.FDB");
    const Saida criacao = pc.dbinit(Administrador, database, c.mascara);
    if (criacao.texto == SemDisco) GTEST_SKIP() << NaoMonta;
    ASSERT_EQ(criacao.codigo, 0) << criacao.texto.toStdString();
    for (const char *sufixo : {"", ".reserva", ".chave"}) EXPECT_EQ(donoDe(database + QLatin1String(sufixo)).uid, Ana.uid) << sufixo;
    for (int vez = 0; vez < 2; ++vez) {
        const Saida ana = pc.teste(Ana, "--inicia", database, c.mascara);
        EXPECT_EQ(ana.texto, QStringLiteral("pronta=")) << ana.texto.toStdString();
        EXPECT_TRUE(pc.teste(Ana, "--abre", database, c.mascara).texto.endsWith(Lido));
        const Saida adm = pc.dbinit(Administrador, database, c.mascara);
        EXPECT_EQ(adm.codigo, 0) << adm.texto.toStdString();
    }
    const QMap<QString, QString> antes = retrato(pasta);
    const Saida beto = pc.teste(Beto, "--abre", database);
    EXPECT_TRUE(beto.texto.contains(QStringLiteral("só o usuário ana grava nela"))) << beto.texto.toStdString();
    EXPECT_EQ(retrato(pasta), antes);
}

INSTANTIATE_TEST_SUITE_P(Mascaras, PastaDeUmaPessoa,
                         ::testing::Values(CasoProprio{"umask 022", 022, 0755}, CasoProprio{"umask 002", 002, 0775}),
                         [](const ::testing::TestParamInfo<CasoProprio> &i) {
                             return i.param.mascara == 022 ? std::string("umask022") : std::string("umask002");
                         });

TEST(PastaFechada, NaoTornaDeUmaPessoaOQueOutroUsuarioDeixou)
{
    // Ana's folder was open to all, and Caio made the database there (the
    // file is his) and left the mark of an update naming a backup of his
    // beside it. Ana closes the folder to everyone but herself: her start is
    // refused as in her folder open for reading (the database is written by
    // another user), and nothing of his is restored.
    PRECISA_DAS_PESSOAS();
    for (const mode_t modo : {mode_t(0700), mode_t(0755)}) {
        SCOPED_TRACE(modo);
        Computador pc;
        const QString pasta = pc.pasta(QStringLiteral("casa/ana/Dados"), 0, 0, 0700);
        const QString database = pc.banco(QStringLiteral("casa/ana/Dados/VELKOR.FDB"), Caio.uid, Caio.uid, 0666);
        const QString copia = database + QStringLiteral(".antes-da-atualizacao.fbk");
        ASSERT_NO_FATAL_FAILURE(fazCopiaDe(copia, QStringLiteral("DO CAIO")));
        daA(copia, Caio.uid, Caio.uid, 0644);
        pc.arquivo(QStringLiteral("casa/ana/Dados/VELKOR.FDB.atualizando"),
                   QStringLiteral("banco=%1\ncopia=%2\nversao=1\n").arg(database, copia).toUtf8(), Caio.uid, Caio.uid,
                   0644);
        daA(pasta, Ana.uid, Ana.uid, modo);
        const QString cliente = clienteDe(database);
        const QMap<QString, QString> antes = retrato(pasta);
        const Saida ana = pc.teste(Ana, "--inicia", database);
        if (ana.texto == SemDisco) GTEST_SKIP() << NaoMonta;
        EXPECT_TRUE(ana.texto.contains(QStringLiteral("é gravado também por outros usuários"))) << ana.texto.toStdString();
        EXPECT_EQ(retrato(pasta), antes);
        EXPECT_EQ(clienteDe(database), cliente);
    }
}

TEST(PastaDoEscritorio, QuemFoiIncluidoNoGrupoDepoisDeEntrarOuveQueDeveEntrarDeNovo)
{
    // Dora was put in the office's group as a refusal told, but her session
    // began before: her run lacks the group. She is told to sign in again,
    // not given the same commands once more, and nothing is made beside the
    // database. Signed in again, she opens it.
    PRECISA_DAS_PESSOAS();
    Computador pc;
    const QString pasta = pc.pasta(QStringLiteral("Escritorio"), 0, Escritorio, 02770);
    const QString database = pc.banco(QStringLiteral("Escritorio/VELKOR.FDB"), Ana.uid, Escritorio, 0660);
    const QMap<QString, QString> antes = retrato(pasta);
    pc.sessoesSemOGrupo = true;
    for (const bool dbinit : {false, true}) {
        const Saida dora = dbinit ? pc.dbinit(Dora, database) : pc.teste(Dora, "--inicia", database);
        if (dora.texto == SemDisco) GTEST_SKIP() << NaoMonta;
        EXPECT_TRUE(dora.texto.contains(QStringLiteral("o usuário dora é do grupo escritorio, mas esta sessão dele começou "
                                                       "antes: ele deve sair e entrar de novo no computador")))
            << dora.texto.toStdString();
        EXPECT_EQ(retrato(pasta), antes);
    }
    pc.sessoesSemOGrupo = false;
    EXPECT_TRUE(pc.teste(Dora, "--abre", database).texto.endsWith(Lido));
}

// ---- A creation stopped, and one under way ----

TEST(CriacaoNaPastaDoEscritorio, QuemComecaDuranteADeOutroOuveQuemATemEAInterrompidaETerminadaPorOutro)
{
    // Ana's velkor-dbinit is creating the office's database: Beto's, started
    // meanwhile, is told it is in use by her velkor-dbinit (program, process
    // and user), not anything of the lock file's permissions. Ana then stops
    // it with Ctrl+C, as it advises: the lock file it leaves is the office's,
    // read and written by the group, and Beto's next run finishes the database.
    PRECISA_DAS_PESSOAS();
    Computador pc;
    const QString pasta = pc.pasta(QStringLiteral("Escritorio"), 0, Escritorio, 02770);
    const QString database = pasta + QStringLiteral("/VELKOR.FDB");
    QProcess ana;
    ana.setProcessChannelMode(QProcess::MergedChannels);
    pc.inicia(ana, Ana, QStringLiteral(VELKOR_DBINIT), {QStringLiteral("-v"), database});
    ASSERT_TRUE(ana.waitForStarted(30000));
    QString dito;
    while (!dito.contains(QStringLiteral("0002 instrução")) && ana.waitForReadyRead(120000))
        dito += QString::fromUtf8(ana.readAll());
    if (ana.state() != QProcess::Running && ana.exitCode() == teste::SemDiscoProprio) GTEST_SKIP() << NaoMonta;
    ASSERT_TRUE(dito.contains(QStringLiteral("0002 instrução"))) << dito.toStdString();
    ::kill(pid_t(ana.processId()), SIGSTOP);

    const Saida beto = pc.dbinit(Beto, database);
    EXPECT_EQ(beto.codigo, 1) << beto.texto.toStdString();
    EXPECT_TRUE(beto.texto.contains(firebird::MotivoBancoReservado() +
                                    QStringLiteral(" (velkor-dbinit, processo %1, usuário ana)").arg(ana.processId())))
        << beto.texto.toStdString();

    ::kill(pid_t(ana.processId()), SIGINT);
    ::kill(pid_t(ana.processId()), SIGCONT);
    ASSERT_TRUE(ana.waitForFinished(60000));
    EXPECT_FALSE(QFileInfo::exists(database));
    const Dono reserva = donoDe(database + QStringLiteral(".reserva"));
    EXPECT_EQ(reserva.gid, Escritorio);
    EXPECT_EQ(reserva.modo, 0660u) << std::oct << reserva.modo;

    const Saida termina = pc.dbinit(Beto, database);
    EXPECT_EQ(termina.codigo, 0) << termina.texto.toStdString();
    EXPECT_TRUE(termina.texto.contains(QStringLiteral("Banco criado"))) << termina.texto.toStdString();
    EXPECT_TRUE(pc.teste(Ana, "--abre", database).texto.endsWith(Lido));
}

namespace {
// A user of this computer (the administrator aside) whose main group is the
// main group of another user too: {uid, gid}; none when there is none.
std::optional<std::pair<uid_t, gid_t>> usuarioDeGrupoComum()
{
    QMap<gid_t, QList<uid_t>> porGrupo;
    ::setpwent();
    while (const passwd *p = ::getpwent())
        if (p->pw_uid != 0) porGrupo[p->pw_gid].append(p->pw_uid);
    ::endpwent();
    for (auto g = porGrupo.cbegin(); g != porGrupo.cend(); ++g)
        if (g.key() != 0 && g.value().size() > 1) return std::pair{g.value().first(), g.key()};
    return std::nullopt;
}
}  // namespace

// One user's database in his folder, which only he writes, where the
// computer's users share one main group (his folder's and his files' group,
// which only reads them): the engine makes a new file written by its group,
// and the creation takes that off, so it is his alone to write and neither
// the creation nor a run after it is refused.
TEST(DeUmUsuario, OGrupoPrincipalDeOutrosTambemNaoImpedeOSeuBancoNovo)
{
    PRECISA_DAS_PESSOAS();
    const auto quem = usuarioDeGrupoComum();
    if (!quem) GTEST_SKIP() << "nenhum grupo principal de dois usuários neste computador";
    Computador pc;
    const QString casa = pc.pasta(QStringLiteral("comum"), quem->first, quem->second, 0755);
    const QString database = casa + QStringLiteral("/VELKOR.FDB");
    const auto dbinit = [&]() -> Saida {
        QProcess proc;
        proc.setProcessChannelMode(QProcess::MergedChannels);
        teste::NumDiscoProprio(proc, QStringLiteral("/tmp"), false, "size=256m", {pc.base.path()});
        proc.setProcessEnvironment(teste::AmbienteDaPessoa(casa));
        proc.setWorkingDirectory(casa);
        proc.start(QStringLiteral(VELKOR_MARCA_TESTE),
                   {QStringLiteral("--como"), QString::number(quem->first), QString::number(quem->second),
                    QStringLiteral("-"), QStringLiteral("--executa"), QStringLiteral("22"),
                    QStringLiteral(VELKOR_DBINIT), database});
        if (!proc.waitForFinished(300000)) return {-1, QStringLiteral("não terminou")};
        if (proc.exitCode() == teste::SemDiscoProprio) return {-1, SemDisco};
        return {proc.exitCode(), QString::fromUtf8(proc.readAll()).trimmed()};
    };
    const Saida cria = dbinit();
    if (cria.texto == SemDisco) GTEST_SKIP() << NaoMonta;
    EXPECT_EQ(cria.codigo, 0) << cria.texto.toStdString();
    EXPECT_TRUE(cria.texto.contains(QStringLiteral("Banco criado"))) << cria.texto.toStdString();
    const Dono banco = donoDe(database);
    EXPECT_EQ(banco.uid, quem->first);
    EXPECT_EQ(banco.modo & S_IWGRP, 0u) << std::oct << banco.modo;
    const Saida depois = dbinit();
    EXPECT_EQ(depois.codigo, 0) << depois.texto.toStdString();
    EXPECT_FALSE(depois.texto.contains(NaoEUsado)) << depois.texto.toStdString();
}

}  // namespace arranjos

namespace arranjos {

TEST(NomeDoPrograma, QuemTemOBancoEOProgramaVelkorPeloSeuNome)
{
    // The program itself holding the file: the refusal another run gets (and
    // the "in use" box built from it) names it Velkor, whether it is told by
    // the lock file's note or, with no note there (one that could not be
    // written; a holder by another name of the file has none here either), by
    // the lock the holder keeps on the database file itself.
    for (const bool semNota : {false, true}) {
        SCOPED_TRACE(semNota ? "pela trava do próprio arquivo" : "pela nota do arquivo de reserva");
        QTemporaryDir pasta;
        const QString velkor = pasta.filePath(QStringLiteral("velkor"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELKOR_MARCA_TESTE), velkor));
        const QString database = pasta.filePath(QStringLiteral("VELKOR.FDB"));
        ASSERT_TRUE(QFile::copy(teste::TemplateBanco(), database));
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
        QProcess outra;
        outra.start(velkor, {QStringLiteral("--reserva"), database});
        ASSERT_TRUE(outra.waitForStarted(30000));
        ASSERT_TRUE(outra.waitForReadyRead(30000));
        ASSERT_EQ(outra.readLine().trimmed(), QByteArray("reservado"));
        if (semNota) {
            ASSERT_TRUE(QFile(database + QStringLiteral(".reserva")).resize(0));
        }
        QString motivo;
        EXPECT_FALSE(firebird::ReservaBancoLocal(database, &motivo));
        const firebird::DonoDaReserva dono = firebird::QuemReservou(motivo);
        EXPECT_EQ(dono.programa, QStringLiteral("Velkor")) << motivo.toStdString();
        EXPECT_EQ(dono.processo, QString::number(outra.processId())) << motivo.toStdString();
        outra.kill();
        outra.waitForFinished(30000);
    }
}

}  // namespace arranjos

