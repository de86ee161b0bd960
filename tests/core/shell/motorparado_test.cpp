// The program itself waiting inside the engine at its start: its lock tables
// shared (FIREBIRD_LOCK names them, and they stay where they are told) with a
// process stuck while it sets them up; or its profile's server took the
// connection and answers nothing.

#include "motorparado.h"
#include "bancoteste.h"
#include "servidorfirebird.h"

#include "core/database/dm.h"
#include "core/database/firebird.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <ostream>

using namespace velkor;

namespace {
struct CasoParado {
    const char *caso;
    const char *espera;  // seconds before the user is asked whether to go on waiting
    bool perguntou;      // the question is on the screen when the signal comes
    bool retoma = false;  // what does not answer answers again before the signal
    bool naJanela = false;  // the server stops answering once the main window is up
};
void PrintTo(const CasoParado &c, std::ostream *os) { *os << c.caso; }
class ProgramaParadoNoMotor : public ::testing::TestWithParam<CasoParado> {};
class ProgramaComServidorParado : public ::testing::TestWithParam<CasoParado> {};

// The environment of the program copied into `pasta`: its own settings and
// data there, no screen, and the engine's choices left to it.
QProcessEnvironment ambienteDoPrograma(const QTemporaryDir &pasta, const CasoParado &c)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char *v : {"FIREBIRD", "VELKOR_FIREBIRD_PROPRIO", "VELKOR_FIREBIRD_LOCK_PROPRIO"})
        ambiente.remove(QLatin1String(v));
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char *xdg : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        ambiente.insert(QLatin1String(xdg), pasta.filePath(QLatin1String(xdg)));
    ambiente.insert(QStringLiteral("VELKOR_ESPERA_MOTOR"), QString::fromLatin1(c.espera));
    return ambiente;
}

// Until the error log beside the program holds `texto`.
bool registrou(const QTemporaryDir &pasta, const QString &texto)
{
    QFile log(pasta.filePath(QStringLiteral("velkor.log")));
    return QTest::qWaitFor(
        [&] {
            if (!log.open(QIODevice::ReadOnly)) return false;
            const QString escrito = QString::fromLatin1(log.readAll());
            log.close();
            return escrito.contains(texto);
        },
        60000);
}
}  // namespace

TEST_P(ProgramaParadoNoMotor, OSinalDeTerminoOEncerra)
{
    // Whether it still waits on the engine or already asks the user whether
    // to go on waiting (the reason written in the error log too), a SIGTERM
    // ends it.
    const CasoParado &c = GetParam();
    QTemporaryDir pasta;
    const QString programa = pasta.filePath(QStringLiteral("velkor"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELKOR_PROGRAMA), programa));
    ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("Dados")));
    ASSERT_TRUE(QFile::copy(teste::TemplateBanco(), pasta.filePath(QStringLiteral("Dados/VELKOR.FDB"))));
    const QString travas = pasta.filePath(QStringLiteral("travas"));
    QProcessEnvironment ambiente = ambienteDoPrograma(pasta, c);
    ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), travas);

    teste::MotorPreso preso(travas);
    ASSERT_TRUE(preso.preso());
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.start(programa, {});
    ASSERT_TRUE(p.waitForStarted());
    ASSERT_TRUE(teste::EsperaTravado(p.processId()));
    if (c.perguntou) {
        EXPECT_TRUE(registrou(pasta, QStringLiteral("O motor do banco de dados local não responde há 1 segundo ao "
                                                    "abrir o banco de dados")));
    }
    ::kill(pid_t(p.processId()), SIGTERM);
    EXPECT_TRUE(p.waitForFinished(30000)) << "seguiu parado no motor depois do sinal";
}

INSTANTIATE_TEST_SUITE_P(Esperas, ProgramaParadoNoMotor,
                         ::testing::Values(CasoParado{"esperando o motor", "600", false},
                                           CasoParado{"perguntando se continua esperando", "1", true}));

TEST_P(ProgramaComServidorParado, OSinalDeTerminoOEncerra)
{
    // The connection profile names a database on a server whose process
    // stopped: the connection is taken (by the system) and never answered.
    // Whether the program still waits on it or already asks the user whether
    // to go on waiting (the server and the database named, in the error log
    // too), a SIGTERM ends it. A server that answers again gets the
    // program's connection. One that stops answering while the program works
    // in its main window (a support session: the database has no logins)
    // leaves the session's last write (its logoff) unanswered: that write is
    // waited for no longer than an attach would be before the user is told.
    const CasoParado &c = GetParam();
    teste::ServidorFirebird servidor;
    QString erro;
    ASSERT_TRUE(servidor.inicia(&erro)) << qPrintable(erro);
    const QString database = servidor.copiaModelo();
    ASSERT_FALSE(database.isEmpty());
    QTemporaryDir pasta;
    const QString programa = pasta.filePath(QStringLiteral("velkor"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELKOR_PROGRAMA), programa));
    // The profile as the program keeps it: no local file, so it is the one used.
    ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("XDG_CONFIG_HOME/ZN4SISTEMAS")));
    QFile perfil(pasta.filePath(QStringLiteral("XDG_CONFIG_HOME/ZN4SISTEMAS/Velko.conf")));
    ASSERT_TRUE(perfil.open(QIODevice::WriteOnly));
    perfil.write(QStringLiteral("[General]\nDatabase=%1\nUser=SYSDBA\nSenha=%2\n")
                     .arg(database, teste::ServidorFirebird::senha())
                     .toUtf8());
    perfil.close();

    if (!c.naJanela) {
        ASSERT_TRUE(servidor.congela());
    }
    QProcess p;
    p.setProcessEnvironment(ambienteDoPrograma(pasta, c));
    p.start(programa, {});
    ASSERT_TRUE(p.waitForStarted());
    ASSERT_TRUE(servidor.esperaConexaoDe(p.processId()));
    if (c.perguntou) {
        EXPECT_TRUE(registrou(pasta, QStringLiteral("O servidor de banco de dados %1 não responde há 1 segundo ao abrir "
                                                    "o banco de dados \"%2\".")
                                         .arg(firebird::servidorDoBanco(database), database)));
    }
    if (c.retoma) {
        ASSERT_TRUE(servidor.descongela());
        TDm dm(QStringLiteral("servidor"));
        dm.ConectaBanco(database, QStringLiteral("SYSDBA"), teste::ServidorFirebird::senha());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                QSqlQuery q = dm.executa(QStringLiteral("select count(*) from mon$attachments where mon$remote_pid = ?"),
                                         {p.processId()});
                return q.next() && q.value(0).toInt() > 0;
            },
            60000))
            << "o programa não se conectou ao servidor que voltou a responder";
    }
    if (c.naJanela) {
        {
            TDm dm(QStringLiteral("servidor"));
            dm.ConectaBanco(database, QStringLiteral("SYSDBA"), teste::ServidorFirebird::senha());
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    QSqlQuery q = dm.executa(QStringLiteral("select count(*) from logsql where log_acao = 'S'"));
                    return q.next() && q.value(0).toInt() > 0;
                },
                60000))
                << "a janela principal não abriu";
        }
        QTest::qWait(1000);  // at rest in its event loop
        ASSERT_TRUE(servidor.congela());
    }
    ::kill(pid_t(p.processId()), SIGTERM);
    EXPECT_TRUE(p.waitForFinished(30000)) << "seguiu esperando o servidor depois do sinal";
}

INSTANTIATE_TEST_SUITE_P(Esperas, ProgramaComServidorParado,
                         ::testing::Values(CasoParado{"esperando o servidor", "600", false},
                                           CasoParado{"perguntando se continua esperando", "1", true},
                                           CasoParado{"o servidor volta a responder", "600", false, true},
                                           CasoParado{"com a janela principal aberta", "3", false, false, true}));
