// The program itself waiting inside the engine at its start: its lock tables
// shared (FIREBIRD_LOCK names them, and they stay where they are told) with a
// process stuck while it sets them up.

#include "motorparado.h"
#include "bancoteste.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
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
};
void PrintTo(const CasoParado &c, std::ostream *os) { *os << c.caso; }
class ProgramaParadoNoMotor : public ::testing::TestWithParam<CasoParado> {};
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
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char *v : {"FIREBIRD", "VELKOR_FIREBIRD_PROPRIO", "VELKOR_FIREBIRD_LOCK_PROPRIO"})
        ambiente.remove(QLatin1String(v));
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char *xdg : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        ambiente.insert(QLatin1String(xdg), pasta.filePath(QLatin1String(xdg)));
    ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), travas);
    ambiente.insert(QStringLiteral("VELKOR_ESPERA_MOTOR"), QString::fromLatin1(c.espera));

    teste::MotorPreso preso(travas);
    ASSERT_TRUE(preso.preso());
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.start(programa, {});
    ASSERT_TRUE(p.waitForStarted());
    ASSERT_TRUE(teste::EsperaTravado(p.processId()));
    if (c.perguntou) {
        QFile log(pasta.filePath(QStringLiteral("velkor.log")));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                if (!log.open(QIODevice::ReadOnly)) return false;
                const QString escrito = QString::fromLatin1(log.readAll());
                log.close();
                return escrito.contains(QStringLiteral("O motor do banco de dados local não responde há 1 segundo ao "
                                                       "abrir o banco de dados"));
            },
            60000));
    }
    ::kill(pid_t(p.processId()), SIGTERM);
    EXPECT_TRUE(p.waitForFinished(30000)) << "seguiu parado no motor depois do sinal";
}

INSTANTIATE_TEST_SUITE_P(Esperas, ProgramaParadoNoMotor,
                         ::testing::Values(CasoParado{"esperando o motor", "600", false},
                                           CasoParado{"perguntando se continua esperando", "1", true}));
