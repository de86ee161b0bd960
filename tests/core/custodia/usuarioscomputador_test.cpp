// Two people of one office at one computer, each with a user of his own, who
// share a local database through the office's group: each run of either
// opens it in turn, whatever the other's run left behind.

#include "core/base/erros.h"
#include "core/custodia/preparabanco.h"
#include "core/custodia/reservalocal.h"
#include "bancoteste.h"
#include "casapessoa.h"
#include "outrousuario.h"
#include "pessoasdoescritorio.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

using namespace velkor;

namespace {

// The office's group and two of its people, each with a main group of his
// own (as a user made by the system gets): real users of the computer
// (pessoasdoescritorio.h).
constexpr unsigned Escritorio = teste::GrupoEscritorio;
struct Pessoa {
    unsigned uid;
    const char *nome;
};
const Pessoa Ana{teste::Ana.uid, "A"}, Beto{teste::Beto.uid, "B"};

#define PRECISA_DAS_PESSOAS()                                                                                          \
    if (::geteuid() != 0 || !teste::PessoasDoEscritorio())                                                             \
    GTEST_SKIP() << "só o administrador do sistema faz os usuários do escritório"

// The test program as `p` (of his own group and the office's), with the
// engine's settings of his own, at home in his folder of `casa`; with `tmpProprio` on a
// /tmp of its own, as a computer just started (where the engine's lock
// tables of this person's go), keeping `casa`'s test folder.
void comoPessoa(QProcess &p, const Pessoa &pessoa, const QString &casa, const QStringList &argumentos,
                bool tmpProprio = false, const QStringList &antes = {}, bool doEscritorio = true)
{
    if (tmpProprio)
        teste::NumDiscoProprio(p, QStringLiteral("/tmp"), false, "size=256m",
                               {QFileInfo(casa).absolutePath(), QFileInfo(QStringLiteral(VELKOR_MARCA_TESTE)).absolutePath()});
    const QString propria = casa + u'/' + QLatin1String(pessoa.nome);
    p.setProcessEnvironment(teste::AmbienteDaPessoa(propria));
    p.setWorkingDirectory(propria);
    const QString id = QString::number(pessoa.uid);
    p.start(QStringLiteral(VELKOR_MARCA_TESTE),
            antes + QStringList{QStringLiteral("--como"), id, id,
                                doEscritorio ? QString::number(Escritorio) : QStringLiteral("-")} +
                argumentos);
}

// What `pessoa`'s run says first: "reservado" (then it is ended, as a run
// that is closed) or "recusado=<why>" (its first line: what is wrong).
QString reservaComo(const Pessoa &pessoa, const QString &casa, const QString &database)
{
    QProcess p;
    comoPessoa(p, pessoa, casa, {QStringLiteral("--reserva"), database});
    if (!p.waitForStarted(30000)) return QStringLiteral("não começou");
    while (!p.canReadLine() && p.waitForReadyRead(30000)) {}
    const QString dito = QString::fromUtf8(p.readLine()).trimmed();
    p.kill();
    p.waitForFinished(30000);
    return dito.isEmpty() ? QString::fromUtf8(p.readAllStandardError()) + QStringLiteral(" código ") +
                                QString::number(p.exitCode())
                          : dito;
}

// Everything `pessoa`'s run wrote, once it ended, on a /tmp of its own.
QString rodaComo(const Pessoa &pessoa, const QString &casa, const QStringList &argumentos, bool doEscritorio = true)
{
    QProcess p;
    comoPessoa(p, pessoa, casa, argumentos, true, {}, doEscritorio);
    if (!p.waitForFinished(300000)) return QStringLiteral("não terminou");
    if (p.exitCode() == teste::SemDiscoProprio) return QStringLiteral("sem disco");
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
}

// Starts `pessoa`'s run that opens the file and holds it (on a /tmp of its
// own): what it wrote once it read the file, or failed to.
QString abreESegura(QProcess &p, const Pessoa &pessoa, const QString &casa, const QString &database)
{
    comoPessoa(p, pessoa, casa, {QStringLiteral("--abre"), database, QStringLiteral("segura")}, true);
    QString dito;
    if (!p.waitForStarted(30000)) return QStringLiteral("não começou");
    while (!dito.contains(QStringLiteral("lido=")) && !dito.contains(QStringLiteral("erro=")) &&
           p.waitForReadyRead(60000))
        dito += QString::fromUtf8(p.readAllStandardOutput());
    if (p.state() != QProcess::Running && p.exitCode() == teste::SemDiscoProprio) return QStringLiteral("sem disco");
    return dito;
}

struct Dono {
    uid_t uid;
    gid_t gid;
    mode_t modo;
};
Dono donoDe(const QString &arquivo)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(arquivo).constData(), &st) != 0) return {uid_t(-1), gid_t(-1), 0};
    return {st.st_uid, st.st_gid, mode_t(st.st_mode & 07777)};
}

void daA(const QString &arquivo, uid_t uid, gid_t gid, mode_t modo)
{
    const QByteArray nome = QFile::encodeName(arquivo);
    if (::chown(nome.constData(), uid, gid) != 0 || ::chmod(nome.constData(), modo) != 0)
        ADD_FAILURE() << "chown/chmod " << arquivo.toStdString();
}

// An office's folder in a test's folder the people may pass through: the
// database in it is Ana's, given to the office's group, as its folder.
struct PastaDoEscritorio {
    QTemporaryDir base;
    QString pasta, database, casa;

    explicit PastaDoEscritorio(mode_t modoDaPasta)
    {
        daA(base.path(), 0, 0, 0755);
        pasta = base.filePath(QStringLiteral("Escritório"));
        casa = base.filePath(QStringLiteral("casa"));
        QDir().mkpath(pasta);
        QDir().mkpath(casa);
        daA(casa, 0, 0, 0755);
        for (const Pessoa *p : {&Ana, &Beto}) {
            const QString propria = casa + u'/' + QLatin1String(p->nome);
            QDir().mkpath(propria);
            daA(propria, p->uid, p->uid, 0700);
        }
        daA(pasta, 0, Escritorio, modoDaPasta);
        database = pasta + QStringLiteral("/VELKOR.FDB");
        if (!QFile::copy(teste::TemplateBanco(), database)) ADD_FAILURE() << "cópia do modelo";
        daA(database, Ana.uid, Escritorio, 0660);
    }
};

struct CasoGrupo {
    const char *caso;
    mode_t modoDaPasta;
    bool reservaAntiga;  // the lock file an earlier version left, of Ana's own group
};
void PrintTo(const CasoGrupo &c, std::ostream *os) { *os << c.caso; }
class ReservaDoGrupo : public ::testing::TestWithParam<CasoGrupo> {};

}  // namespace

TEST_P(ReservaDoGrupo, CadaPessoaDoEscritorioAbreOBancoNaSuaVez)
{
    // Ana's run makes the lock file (or finds one of her own group), Beto's
    // run after it may write it, and Ana's after his; while one holds it the
    // other is refused it. An old one Beto cannot write is not his to remove:
    // the refusal names it and the commands that give it the group, and Ana's
    // next run gives it. A group folder without setgid is refused to both,
    // and nothing is made in it.
    const CasoGrupo &c = GetParam();
    PRECISA_DAS_PESSOAS();
    PastaDoEscritorio e(c.modoDaPasta);
    const QString reserva = firebird::ArquivoReservaBanco(e.database);
    if (c.reservaAntiga) {
        QFile f(reserva);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        daA(reserva, Ana.uid, Ana.uid, 0660);
    }
    const Dono antes = donoDe(reserva);
    if (!(c.modoDaPasta & S_ISGID)) {
        for (const Pessoa *p : {&Ana, &Beto}) {
            const QString recusa = reservaComo(*p, e.casa, e.database);
            EXPECT_TRUE(recusa.startsWith(QStringLiteral("recusado="))) << recusa.toStdString();
            EXPECT_TRUE(recusa.contains(QStringLiteral("sem o bit setgid"))) << recusa.toStdString();
        }
        const Dono depois = donoDe(reserva);
        EXPECT_EQ(depois.uid, antes.uid);
        EXPECT_EQ(depois.gid, antes.gid);
        return;
    }
    if (c.reservaAntiga) {
        const QString recusa = reservaComo(Beto, e.casa, e.database);
        EXPECT_TRUE(recusa.startsWith(QStringLiteral("recusado="))) << recusa.toStdString();
        EXPECT_TRUE(recusa.contains(QStringLiteral("\"%1\"").arg(reserva))) << recusa.toStdString();
        EXPECT_TRUE(recusa.contains(QStringLiteral("é do usuário ana e do grupo ana"))) << recusa.toStdString();
        EXPECT_FALSE(recusa.contains(QStringLiteral("apaga"))) << recusa.toStdString();
    }
    for (const Pessoa *p : {&Ana, &Beto, &Ana, &Beto})
        EXPECT_EQ(reservaComo(*p, e.casa, e.database).toStdString(), "reservado") << p->nome;
    const Dono d = donoDe(reserva);
    EXPECT_EQ(d.gid, Escritorio);
    EXPECT_EQ(d.modo, 0660u);

    // One at a time all the same.
    QProcess ana;
    comoPessoa(ana, Ana, e.casa, {QStringLiteral("--reserva"), e.database});
    ASSERT_TRUE(ana.waitForStarted(30000));
    ASSERT_TRUE(ana.waitForReadyRead(30000));
    ASSERT_EQ(ana.readLine().trimmed(), QByteArray("reservado"));
    const QString recusa = reservaComo(Beto, e.casa, e.database);
    EXPECT_TRUE(recusa.startsWith(QStringLiteral("recusado=") + firebird::MotivoBancoReservado()))
        << recusa.toStdString();
    EXPECT_TRUE(recusa.contains(QStringLiteral("usuário ana"))) << recusa.toStdString();
    ana.kill();
    ana.waitForFinished(30000);
}

INSTANTIATE_TEST_SUITE_P(
    Pastas, ReservaDoGrupo,
    ::testing::Values(CasoGrupo{"pasta do grupo", 0770, false}, CasoGrupo{"pasta do grupo com setgid", 02770, false},
                      CasoGrupo{"reserva antiga do grupo de uma pessoa", 0770, true},
                      CasoGrupo{"reserva antiga, pasta com setgid", 02770, true}));

namespace {
class RestauracaoDoGrupo : public ::testing::TestWithParam<CasoGrupo> {};
}  // namespace

TEST_P(RestauracaoDoGrupo, OBancoQueUmaAtualizacaoQueFalhouDevolveFicaDoEscritorio)
{
    // Beto's update fails at a script and puts the backup back in the
    // database's place: the file, and the backup beside it, stay the
    // office's, and Ana opens it as before. A group folder without setgid is
    // refused before any of it.
    const CasoGrupo &c = GetParam();
    PRECISA_DAS_PESSOAS();
    PastaDoEscritorio e(c.modoDaPasta);
    const QString beto = rodaComo(Beto, e.casa, {QStringLiteral("--atualiza-com-falha"), e.database});
    if (beto == QLatin1String("sem disco")) GTEST_SKIP() << "este sistema não monta um disco para o teste";
    if (!(c.modoDaPasta & S_ISGID)) {
        EXPECT_TRUE(beto.startsWith(QStringLiteral("erro="))) << beto.toStdString();
        EXPECT_TRUE(beto.contains(QStringLiteral("sem o bit setgid"))) << beto.toStdString();
        EXPECT_EQ(QDir(e.pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("VELKOR.FDB")});
        return;
    }
    ASSERT_EQ(beto.toStdString(), "restaurado");
    for (const QString &arquivo : {e.database, ArquivoCopiaAtualizacao(e.database)}) {
        const Dono d = donoDe(arquivo);
        EXPECT_EQ(d.gid, Escritorio) << arquivo.toStdString();
        EXPECT_EQ(d.modo, 0660u) << arquivo.toStdString();
    }
    const QString ana = rodaComo(Ana, e.casa, {QStringLiteral("--abre"), e.database});
    EXPECT_TRUE(ana.endsWith(QStringLiteral("lido=AÇÃO"))) << ana.toStdString();
}

TEST(RestauracaoDoGrupo, QuemNaoEDoGrupoNaoTomaOBancoDoEscritorio)
{
    // The database and its folder are Ana's and the office's; Ana herself is
    // not of the office's group (the administrator gave her them). Her
    // update that fails leaves the file the office's as it was: the folder's
    // setgid bit gives the restored file its group. Without the bit the
    // folder is refused, and nothing is begun.
    PRECISA_DAS_PESSOAS();
    for (const mode_t modo : {mode_t(02770), mode_t(0770)}) {
        PastaDoEscritorio e(modo);
        daA(e.pasta, Ana.uid, Escritorio, modo);
        const QString ana = rodaComo(Ana, e.casa, {QStringLiteral("--atualiza-com-falha"), e.database}, false);
        if (ana == QLatin1String("sem disco")) GTEST_SKIP() << "este sistema não monta um disco para o teste";
        if (modo & S_ISGID) {
            EXPECT_EQ(ana.toStdString(), "restaurado");
        } else {
            EXPECT_TRUE(ana.startsWith(QStringLiteral("erro="))) << ana.toStdString();
            EXPECT_TRUE(ana.contains(QStringLiteral("sem o bit setgid"))) << ana.toStdString();
        }
        const Dono d = donoDe(e.database);
        EXPECT_EQ(d.uid, Ana.uid);
        EXPECT_EQ(d.gid, Escritorio);
        EXPECT_EQ(d.modo, 0660u);
    }
}

INSTANTIATE_TEST_SUITE_P(Pastas, RestauracaoDoGrupo,
                         ::testing::Values(CasoGrupo{"pasta do grupo", 0770, false},
                                           CasoGrupo{"pasta do grupo com setgid", 02770, false}));

TEST(RestauracaoDoGrupo, ACopiaDoAdministradorFicaComODonoEOGrupoDoBanco)
{
    // velkor-dbinit run as root over the office's database: what it puts in
    // the database's place (and the backup) is the database owner's, of its group.
    if (::geteuid() != 0) GTEST_SKIP() << "só o administrador do sistema";
    PastaDoEscritorio e(0750);
    daA(e.database, Ana.uid, Escritorio, 0640);
    const QString destino = e.pasta + QStringLiteral("/copia.fbk");
    const QString erro = GravaCopiaReservada(destino, e.database, [&](const QString &caminho) {
        if (!QFile::copy(e.database, caminho)) throw ErroBanco(QStringLiteral("cópia"), caminho);
    });
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    const Dono d = donoDe(destino);
    EXPECT_EQ(d.uid, Ana.uid);
    EXPECT_EQ(d.gid, Escritorio);
    EXPECT_EQ(d.modo, 0640u);
}

namespace {
struct CasoMarca {
    const char *caso;
    mode_t modoDaPasta;
    const char *ditos;  // what Beto's two starts and then Ana's are told after Ana's run was killed
};
void PrintTo(const CasoMarca &c, std::ostream *os) { *os << c.caso; }
class MarcaDeOutraPessoa : public ::testing::TestWithParam<CasoMarca> {};

// The run's mark as `pessoa`: "1" when told the last run was cut off.
QString marcaComo(const Pessoa &pessoa, const QString &casa, const QString &database, bool morre)
{
    QProcess p;
    comoPessoa(p, pessoa, casa, morre ? QStringList{QStringLiteral("--marca"), database}
                                      : QStringList{QStringLiteral("--marca"), database, QStringLiteral("fecha")});
    if (!p.waitForStarted(30000)) return QStringLiteral("não começou");
    while (!p.canReadLine() && p.waitForReadyRead(30000)) {}
    const QString dito = QString::fromUtf8(p.readLine()).trimmed();
    if (morre) p.kill();  // SIGKILL: nothing of its own ending runs
    p.waitForFinished(30000);
    return dito.section(u'=', 1);
}
}  // namespace

TEST_P(MarcaDeOutraPessoa, QuemComecaDepoisDeUmaExecucaoInterrompidaEAvisadoUmaVez)
{
    // Ana's run is killed. Beto, starting next, is told once (the database
    // may be damaged whoever finds it) and takes the mark over; his clean
    // end leaves none, so neither he nor Ana is told again. In a folder the
    // database may not live in, nobody makes a mark beside it (no run may
    // use it), and nobody is told.
    const CasoMarca &c = GetParam();
    PRECISA_DAS_PESSOAS();
    PastaDoEscritorio e(c.modoDaPasta);
    ASSERT_EQ(marcaComo(Ana, e.casa, e.database, true).toStdString(), "0");
    QString ditos;
    for (const Pessoa *p : {&Beto, &Beto, &Ana}) ditos += marcaComo(*p, e.casa, e.database, false);
    EXPECT_EQ(ditos.toStdString(), c.ditos);
    EXPECT_EQ(marcaComo(Ana, e.casa, e.database, false).toStdString(), "0");
    if (std::string(c.ditos) == "000") {
        EXPECT_FALSE(QFileInfo::exists(e.database + QStringLiteral(".em-uso")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pastas, MarcaDeOutraPessoa,
    ::testing::Values(CasoMarca{"pasta do grupo sem setgid", 0770, "000"},
                      CasoMarca{"pasta do grupo com setgid", 02770, "100"},
                      CasoMarca{"pasta em que só o dono troca um arquivo", 01770, "000"},
                      CasoMarca{"pasta do administrador", 0755, "000"}));

namespace {
struct CasoNomes {
    const char *caso;
    const Pessoa *primeiro, *segundo;
};
void PrintTo(const CasoNomes &c, std::ostream *os) { *os << c.caso; }
class DoisNomes : public ::testing::TestWithParam<CasoNomes> {};
}  // namespace

TEST_P(DoisNomes, UmArquivoComDoisNomesEDeUmaExecucaoPorVez)
{
    // The office's database has a second name in another folder (a hard
    // link): while a run has it open by one name, a run by the other is
    // refused it, and has it once that run is gone.
    const CasoNomes &c = GetParam();
    PRECISA_DAS_PESSOAS();
    PastaDoEscritorio e(02770);
    const QString outraPasta = e.base.filePath(QStringLiteral("Atalhos"));
    ASSERT_TRUE(QDir().mkpath(outraPasta));
    daA(outraPasta, 0, Escritorio, 02770);
    const QString outroNome = outraPasta + QStringLiteral("/Banco.FDB");
    ASSERT_EQ(::link(QFile::encodeName(e.database).constData(), QFile::encodeName(outroNome).constData()), 0);

    QProcess segura;
    const QString lido = abreESegura(segura, *c.primeiro, e.casa, e.database);
    if (lido == QLatin1String("sem disco")) GTEST_SKIP() << "este sistema não monta um disco para o teste";
    ASSERT_TRUE(lido.contains(QStringLiteral("lido=AÇÃO"))) << lido.toStdString();
    const QString recusa = rodaComo(*c.segundo, e.casa, {QStringLiteral("--abre"), outroNome});
    EXPECT_TRUE(recusa.contains(QStringLiteral("erro=") + firebird::MotivoBancoReservado())) << recusa.toStdString();
    segura.kill();
    segura.waitForFinished(30000);
    const QString depois = rodaComo(*c.segundo, e.casa, {QStringLiteral("--abre"), outroNome});
    EXPECT_TRUE(depois.endsWith(QStringLiteral("lido=AÇÃO"))) << depois.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Pessoas, DoisNomes,
                         ::testing::Values(CasoNomes{"uma pessoa pelos dois nomes", &Ana, &Ana},
                                           CasoNomes{"uma pessoa por nome", &Ana, &Beto}));

namespace {
struct CasoTravas {
    const char *caso;
    bool cacheFechado;  // his cache folder cannot be made either
};
void PrintTo(const CasoTravas &c, std::ostream *os) { *os << c.caso; }
class TravasDoMotor : public ::testing::TestWithParam<CasoTravas> {};
}  // namespace

TEST_P(TravasDoMotor, APastaComONomeDoUsuarioFeitaPorOutroNaoLheNegaOBanco)
{
    // A computer where Ana's runs left the engine's lock folder in /tmp
    // closed to Beto, and made the folder named after him there first: Beto
    // opens the office's database all the same, on lock tables in his own
    // cache folder; where none can be had he is told so in Portuguese, and
    // what to do, not the engine's words (nor does his engine go to the
    // shared folder, where another run could keep it waiting).
    const CasoTravas &c = GetParam();
    PRECISA_DAS_PESSOAS();
    PastaDoEscritorio e(02770);
    if (c.cacheFechado) {
        QFile f(e.casa + QStringLiteral("/B/cache"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QProcess p;
    comoPessoa(p, Beto, e.casa, {QStringLiteral("--abre"), e.database}, true,
               {QStringLiteral("--tmp-de-outro"), QString::number(Ana.uid), QString::number(Beto.uid)});
    ASSERT_TRUE(p.waitForFinished(300000));
    if (p.exitCode() == teste::SemDiscoProprio) GTEST_SKIP() << "este sistema não monta um disco para o teste";
    const QString dito = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    if (c.cacheFechado) {
        EXPECT_TRUE(dito.contains(QStringLiteral("erro=O motor do banco de dados local não tem onde guardar as suas "
                                                 "travas")))
            << dito.toStdString();
        EXPECT_TRUE(dito.contains(QStringLiteral("\"/tmp/velkor-firebird-%1\": é do usuário ana").arg(Beto.uid)))
            << dito.toStdString();
        EXPECT_FALSE(dito.contains(QStringLiteral("directive"))) << dito.toStdString();
    } else {
        EXPECT_TRUE(dito.endsWith(QStringLiteral("lido=AÇÃO"))) << dito.toStdString();
        EXPECT_TRUE(dito.startsWith(QStringLiteral("travas=%1/B/cache/").arg(e.casa))) << dito.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Caches, TravasDoMotor,
                         ::testing::Values(CasoTravas{"pasta de cache própria", false},
                                           CasoTravas{"sem pasta de cache", true}));

TEST(PastaDoAdministrador, OBancoQueOEscritorioGravaNumaPastaQueElePodeGravarERecusadoATodos)
{
    // The database in a folder only the administrator may write, the file
    // given to the office's group (as an earlier version served it): each
    // person of the office, and the administrator, is refused it before
    // anything is made beside it, told what is wrong and what to run. With
    // the folder the office's group's, each opens it in turn.
    PRECISA_DAS_PESSOAS();
    PastaDoEscritorio e(0755);
    daA(e.pasta, 0, 0, 0755);
    for (const Pessoa *p : {&Beto, &Ana}) {
        const QString dito = rodaComo(*p, e.casa, {QStringLiteral("--abre"), e.database});
        if (dito == QLatin1String("sem disco")) GTEST_SKIP() << "este sistema não monta um disco para o teste";
        EXPECT_TRUE(dito.contains(QStringLiteral("é gravado também por outros usuários, que não gravam a pasta")))
            << dito.toStdString();
        EXPECT_TRUE(dito.contains(QStringLiteral("chgrp escritorio '%1' '%2'").arg(e.pasta, e.database)))
            << dito.toStdString();
    }
    QString motivo;
    EXPECT_FALSE(firebird::ReservaBancoLocal(e.database, &motivo)) << "o administrador também";
    EXPECT_EQ(QDir(e.pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("VELKOR.FDB")});

    daA(e.pasta, 0, Escritorio, 02770);
    for (const Pessoa *p : {&Beto, &Ana, &Beto}) {
        const QString dito = rodaComo(*p, e.casa, {QStringLiteral("--abre"), e.database});
        EXPECT_TRUE(dito.endsWith(QStringLiteral("lido=AÇÃO"))) << dito.toStdString();
    }
}
