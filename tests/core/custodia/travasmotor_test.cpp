// The embedded engine's lock tables of each run: no run waits on what
// another run left stuck in its engine, a run that waits on its own engine
// says so and ends on SIGTERM, and a disk too full for the tables is told,
// never met by the engine dying.

#include "core/custodia/reservalocal.h"
#include "bancoteste.h"
#include "motorparado.h"
#include "outrousuario.h"
#include "pessoasdoescritorio.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

using namespace velkor;

namespace {

// The office's group and two of its people, each of a main group of his own.
constexpr unsigned GrupoEscritorio = teste::GrupoEscritorio, UidAna = teste::Ana.uid, UidBeto = teste::Beto.uid;

bool passaA(const QString &caminho, unsigned dono, unsigned grupo, mode_t modo)
{
    const QByteArray nome = QFile::encodeName(caminho);
    return ::chown(nome.constData(), dono, grupo) == 0 && ::chmod(nome.constData(), modo) == 0;
}

// The environment of a run that chooses the engine's settings itself.
QProcessEnvironment semEscolhasDoMotor()
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char *v : {"FIREBIRD", "FIREBIRD_LOCK", "VELKOR_FIREBIRD_PROPRIO", "VELKOR_FIREBIRD_LOCK_PROPRIO",
                          "XDG_RUNTIME_DIR"})
        ambiente.remove(QLatin1String(v));
    return ambiente;
}

}  // namespace

TEST(TravasDaExecucao, UmaExecucaoParadaNoMotorNaoPrendeAsOutras)
{
    // On a computer just started, a run of Ana's stops inside the engine
    // holding its lock tables (their set-up lock taken, the process stopped),
    // as the run that hung every other one did. Her next run, one of Beto's
    // of the same office and Beto's velkor-dbinit making a new database go on
    // all the same, each on tables of its own that it removes as it ends; the
    // stopped run's are cleared by Ana's first start after it is killed.
    // Meanwhile its file is refused to another run and to the system's gbak.
    if (::geteuid() != 0 || !teste::PessoasDoEscritorio())
        GTEST_SKIP() << "só o administrador do sistema faz os usuários do escritório";
    QTemporaryDir base;
    const QString pasta = base.filePath(QStringLiteral("Escritório")), casa = base.filePath(QStringLiteral("casa"));
    ASSERT_TRUE(QDir().mkpath(pasta) && QDir().mkpath(casa));
    ASSERT_TRUE(passaA(base.path(), 0, 0, 0755) && passaA(casa, 0, 0, 0755) && passaA(pasta, 0, GrupoEscritorio, 02770));
    for (unsigned pessoa : {UidAna, UidBeto}) {
        const QString propria = casa + u'/' + QString::number(pessoa);
        ASSERT_TRUE(QDir().mkpath(propria) && passaA(propria, pessoa, pessoa, 0700));
    }
    const auto banco = [&](const char *nome, unsigned dono) {
        const QString arquivo = pasta + u'/' + QLatin1String(nome);
        if (!QFile::copy(teste::TemplateBanco(), arquivo) || !passaA(arquivo, dono, GrupoEscritorio, 0660))
            ADD_FAILURE() << arquivo.toStdString();
        return arquivo;
    };
    const QString parada = banco("PARADA.FDB", UidAna), deAna = banco("ANA.FDB", UidAna), deBeto = banco("BETO.FDB", UidBeto);

    QProcess p;
    teste::NumDiscoProprio(p, QStringLiteral("/tmp"), false, "size=256m",
                           {base.path(), QFileInfo(QStringLiteral(VELKOR_MARCA_TESTE)).absolutePath(),
                            QFileInfo(QStringLiteral(VELKOR_DBINIT)).absolutePath()});
    p.setProcessEnvironment(semEscolhasDoMotor());
    p.start(QStringLiteral(VELKOR_MARCA_TESTE),
            {QStringLiteral("--presa"), casa, QString::number(UidAna), QString::number(UidBeto), QString::number(GrupoEscritorio),
             QStringLiteral(VELKOR_DBINIT), parada, deAna, deBeto, pasta + QStringLiteral("/NOVO.FDB")});
    ASSERT_TRUE(p.waitForFinished(600000));
    if (p.exitCode() == teste::SemDiscoProprio) GTEST_SKIP() << "este sistema não monta um disco para o teste";
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QHash<QString, QString> passos;
    for (const QString &linha : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        passos[linha.section(u' ', 0, 0)] = linha.section(u' ', 1);
    const auto mostra = [&](const char *passo) {
        return (QString::fromLatin1(passo) + u' ' + passos.value(QString::fromLatin1(passo))).toStdString();
    };
    const QString lido = QStringLiteral("lido=AÇÃO");
    ASSERT_TRUE(passos.value(QStringLiteral("parada")).endsWith(lido)) << mostra("parada");
    // Its file is opened by nothing else on other lock tables.
    EXPECT_TRUE(passos.value(QStringLiteral("mesmo")).contains(QStringLiteral("erro=") +
                                                               firebird::MotivoBancoReservado()))
        << mostra("mesmo");
    EXPECT_TRUE(TDm::BancoEmUsoPorOutroPrograma(passos.value(QStringLiteral("sistema")))) << mostra("sistema");
    EXPECT_TRUE(passos.value(QStringLiteral("a")).endsWith(lido)) << mostra("a");
    EXPECT_TRUE(passos.value(QStringLiteral("b")).endsWith(lido)) << mostra("b");
    EXPECT_TRUE(passos.value(QStringLiteral("novo")).contains(QStringLiteral("Banco criado"))) << mostra("novo");
    // Only the stopped run's tables are left in Ana's place while it lives.
    const QString restos = passos.value(QStringLiteral("restos"));
    EXPECT_TRUE(restos.startsWith(QStringLiteral("execucao-")) && !restos.contains(u',')) << mostra("restos");
    EXPECT_TRUE(passos.value(QStringLiteral("depois")).endsWith(lido)) << mostra("depois");
    EXPECT_TRUE(passos.contains(QStringLiteral("restos-depois")) &&
                passos.value(QStringLiteral("restos-depois")).isEmpty())
        << mostra("restos-depois");
}

namespace {
struct CasoParado {
    const char *caso;
    QStringList (*argumentos)(const QString &base);
    const char *programa;
    const char *dito;  // what it says while it waits; empty: nothing yet
    bool bancoNovo;    // the database is created by the run
};
void PrintTo(const CasoParado &c, std::ostream *os) { *os << c.caso; }
class MotorQueNaoResponde : public ::testing::TestWithParam<CasoParado> {};
}  // namespace

TEST_P(MotorQueNaoResponde, DizPorQueEsperaEEncerraNoSinal)
{
    // The engine's lock tables shared (FIREBIRD_LOCK names them: they stay
    // where they are told) with a process stuck while it sets them up: the
    // run waits inside the engine. It tells why in Portuguese, and a SIGTERM
    // ends it there. Once the stuck process is gone, the run goes through.
    const CasoParado &c = GetParam();
    QTemporaryDir base;
    const QString travas = base.filePath(QStringLiteral("travas"));
    const QString database = base.filePath(QStringLiteral("Dados/VELKOR.FDB"));
    ASSERT_TRUE(QDir().mkpath(base.filePath(QStringLiteral("Dados"))));
    if (!c.bancoNovo) {
        ASSERT_TRUE(QFile::copy(teste::TemplateBanco(), database));
    }
    QProcessEnvironment ambiente = semEscolhasDoMotor();
    ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), travas);
    ambiente.insert(QStringLiteral("VELKOR_ESPERA_MOTOR"), QStringLiteral("1"));
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), base.filePath(QStringLiteral("config")));
    ambiente.insert(QStringLiteral("XDG_DATA_HOME"), base.filePath(QStringLiteral("dados")));
    {
        teste::MotorPreso preso(travas);
        ASSERT_TRUE(preso.preso());
        QProcess p;
        p.setProcessEnvironment(ambiente);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QString::fromLatin1(c.programa), c.argumentos(database));
        ASSERT_TRUE(p.waitForStarted(30000));
        ASSERT_TRUE(teste::EsperaTravado(p.processId())) << p.readAll().toStdString();
        QString dito;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                dito += QString::fromUtf8(p.readAll());
                return dito.contains(QString::fromUtf8(c.dito));
            },
            60000))
            << dito.toStdString();
        EXPECT_TRUE(dito.contains(QStringLiteral("na pasta \"%1\"").arg(travas))) << dito.toStdString();
        ::kill(pid_t(p.processId()), SIGTERM);
        ASSERT_TRUE(p.waitForFinished(30000)) << "seguiu parado no motor depois do sinal";
        EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
    }
    // Told only when the engine keeps it waiting for long.
    ambiente.remove(QStringLiteral("VELKOR_ESPERA_MOTOR"));
    QProcess outraVez;
    outraVez.setProcessEnvironment(ambiente);
    outraVez.setProcessChannelMode(QProcess::MergedChannels);
    outraVez.start(QString::fromLatin1(c.programa), c.argumentos(database));
    ASSERT_TRUE(outraVez.waitForFinished(300000));
    const QString saida = QString::fromUtf8(outraVez.readAll());
    EXPECT_EQ(outraVez.exitCode(), 0) << saida.toStdString();
    EXPECT_FALSE(saida.contains(QStringLiteral("não responde"))) << saida.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Execucoes, MotorQueNaoResponde,
    ::testing::Values(CasoParado{"velkor-dbinit criando o banco",
                                 [](const QString &db) { return QStringList{db}; }, VELKOR_DBINIT,
                                 "O motor do banco de dados local não responde há 1 segundo ao criar o banco de dados",
                                 true},
                      CasoParado{"velkor-dbinit atualizando o banco",
                                 [](const QString &db) { return QStringList{db}; }, VELKOR_DBINIT,
                                 "O motor do banco de dados local não responde há 1 segundo ao abrir o banco de dados",
                                 false}));

TEST(TravasDaExecucao, UmaThreadQueEsperaOMotorNaoMudaOCodigoDeSaida)
{
    // A run's work is done (its main thread ends with status 0) while a
    // thread of its own still waits inside the engine: it ends at once,
    // without the engine's shutdown, and with its own status.
    QTemporaryDir base;
    const QString travas = base.filePath(QStringLiteral("travas"));
    const QString database = base.filePath(QStringLiteral("VELKOR.FDB"));
    ASSERT_TRUE(QFile::copy(teste::TemplateBanco(), database));
    QProcessEnvironment ambiente = semEscolhasDoMotor();
    ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), travas);
    ambiente.insert(QStringLiteral("VELKOR_ESPERA_MOTOR"), QStringLiteral("1"));
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), base.filePath(QStringLiteral("config")));
    ambiente.insert(QStringLiteral("XDG_DATA_HOME"), base.filePath(QStringLiteral("dados")));
    teste::MotorPreso preso(travas);
    ASSERT_TRUE(preso.preso());
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.start(QStringLiteral(VELKOR_MARCA_TESTE), {QStringLiteral("--sai-com-thread-presa"), database});
    ASSERT_TRUE(p.waitForFinished(120000)) << "seguiu esperando o motor";
    EXPECT_EQ(p.readAllStandardOutput().trimmed(), QByteArray("saindo"));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
}

namespace {
struct CasoDisco {
    const char *caso;
    bool comDbinit;    // velkor-dbinit creating a database, not a run opening one
    bool cacheCheio;   // the user's cache folder on the full disk too
    bool travasDadas;  // FIREBIRD_LOCK names a folder on the full disk
};
void PrintTo(const CasoDisco &c, std::ostream *os) { *os << c.caso; }
class TravasNumDiscoCheio : public ::testing::TestWithParam<CasoDisco> {};
}  // namespace

TEST_P(TravasNumDiscoCheio, OMotorNaoMorreNumDiscoSemEspacoParaAsTravas)
{
    // /tmp on a disk with no room for the engine's lock tables (the engine
    // maps them there and dies of a bus error when a page cannot be had): the
    // run keeps them in the user's cache folder when that has room, and says
    // in Portuguese that there is no room when it has none either, or when
    // the folder it is told to use (FIREBIRD_LOCK) is on that disk.
    const CasoDisco &c = GetParam();
    QTemporaryDir base;
    const QString database = base.filePath(QStringLiteral("Dados/VELKOR.FDB"));
    ASSERT_TRUE(QDir().mkpath(base.filePath(QStringLiteral("Dados"))));
    if (!c.comDbinit) {
        ASSERT_TRUE(QFile::copy(teste::TemplateBanco(), database));
    }
    const QString cache = c.cacheCheio ? QStringLiteral("/tmp/cache") : base.filePath(QStringLiteral("cache"));
    QProcessEnvironment ambiente = semEscolhasDoMotor();
    ambiente.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), base.filePath(QStringLiteral("config")));
    ambiente.insert(QStringLiteral("XDG_DATA_HOME"), base.filePath(QStringLiteral("dados")));
    if (c.travasDadas) ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), QStringLiteral("/tmp/travas"));
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.setProcessChannelMode(QProcess::MergedChannels);
    const QString programa = QString::fromUtf8(c.comDbinit ? VELKOR_DBINIT : VELKOR_MARCA_TESTE);
    teste::NumDiscoProprio(p, QStringLiteral("/tmp"), false, "size=32k",
                           {base.path(), QFileInfo(programa).absolutePath()});
    p.start(programa, c.comDbinit ? QStringList{database} : QStringList{QStringLiteral("--abre"), database});
    ASSERT_TRUE(p.waitForFinished(300000));
    if (p.exitCode() == teste::SemDiscoProprio) GTEST_SKIP() << "este sistema não monta um disco para o teste";
    const QString dito = QString::fromUtf8(p.readAll()).simplified();
    ASSERT_EQ(p.exitStatus(), QProcess::NormalExit) << dito.toStdString();
    if (!c.cacheCheio && !c.travasDadas) {
        EXPECT_TRUE(dito.startsWith(QStringLiteral("travas=%1/velkor-firebird/execucao-").arg(cache)))
            << dito.toStdString();
        EXPECT_TRUE(dito.endsWith(QStringLiteral("lido=AÇÃO"))) << dito.toStdString();
        return;
    }
    EXPECT_TRUE(dito.contains(QStringLiteral("O motor do banco de dados local não tem onde guardar as suas travas")))
        << dito.toStdString();
    if (c.travasDadas) {
        EXPECT_TRUE(dito.contains(QStringLiteral("a pasta \"/tmp/travas\" não serve: o disco dela está cheio")))
            << dito.toStdString();
    } else {
        for (const QString &lugar : {QStringLiteral("/tmp/velkor-firebird-%1").arg(::geteuid()),
                                     cache + QStringLiteral("/velkor-firebird")})
            EXPECT_TRUE(dito.contains(QStringLiteral("\"%1\": o disco dela está cheio").arg(lugar)))
                << dito.toStdString();
    }
    if (c.comDbinit) {
        EXPECT_EQ(p.exitCode(), 1) << dito.toStdString();
        EXPECT_FALSE(QFileInfo::exists(database)) << "criado sem onde guardar as travas";
    } else {
        EXPECT_TRUE(dito.contains(QStringLiteral("erro=O motor"))) << dito.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Discos, TravasNumDiscoCheio,
                         ::testing::Values(CasoDisco{"abre com o cache noutro disco", false, false, false},
                                           CasoDisco{"abre com o cache no disco cheio", false, true, false},
                                           CasoDisco{"velkor-dbinit com o cache no disco cheio", true, true, false},
                                           CasoDisco{"abre com as travas dadas no disco cheio", false, false, true}));
