#include "core/database/marcaexecucao.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <ostream>

using namespace velkor;

namespace {
struct CasoParada {
    const char *caso;
    bool morto;          // killed while it held the mark; otherwise it ended by itself
    bool sugereVerificar;
};

void PrintTo(const CasoParada &c, std::ostream *os) { *os << c.caso; }

class ParadaAnterior : public ::testing::TestWithParam<CasoParada> {};

// A run of its own with the mark of `database`, ended as the case says.
void rodaEPara(const QString &database, bool morto)
{
    QProcess p;
    p.start(QStringLiteral(VELKOR_MARCA_TESTE),
            morto ? QStringList{database} : QStringList{database, QStringLiteral("fecha")});
    ASSERT_TRUE(p.waitForStarted(30000));
    ASSERT_TRUE(p.waitForReadyRead(30000));
    EXPECT_EQ(p.readLine().trimmed(), QByteArray("marcado"));
    ASSERT_TRUE(QFileInfo::exists(ArquivoMarcaExecucao(database)) || !morto);
    if (morto) p.kill();  // SIGKILL: nothing of the run's own ending runs
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus() == QProcess::CrashExit, morto);
}
}  // namespace

TEST_P(ParadaAnterior, OInicioSeguinteSugereVerificarSoDepoisDeUmaParadaSemFechamento)
{
    const CasoParada &c = GetParam();
    QTemporaryDir pasta;
    const QString database = pasta.filePath(QStringLiteral("VELKOR.FDB"));
    rodaEPara(database, c.morto);
    EXPECT_EQ(QFileInfo::exists(ArquivoMarcaExecucao(database)), c.morto);

    {
        const MarcaExecucao inicio(database);
        EXPECT_EQ(inicio.anteriorInterrompida(), c.sugereVerificar);
        const Desfecho d = inicio.desfecho();
        EXPECT_TRUE(d.ok());
        if (c.sugereVerificar) {
            EXPECT_EQ(d.texto, AvisoExecucaoInterrompida());
            EXPECT_TRUE(d.texto.contains(QStringLiteral("\"Verificação do banco de dados\""))) << d.texto.toStdString();
            EXPECT_EQ(d.caixa, int(MsgAlerta));
        } else {
            EXPECT_TRUE(d.texto.isEmpty()) << d.texto.toStdString();
        }
        EXPECT_TRUE(QFileInfo::exists(ArquivoMarcaExecucao(database)));
    }
    // This run ended cleanly: the one after it has nothing to suggest.
    EXPECT_FALSE(QFileInfo::exists(ArquivoMarcaExecucao(database)));
    const MarcaExecucao depois(database);
    EXPECT_TRUE(depois.desfecho().texto.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Paradas, ParadaAnterior,
                         ::testing::Values(CasoParada{"processo morto", true, true},
                                           CasoParada{"fechamento normal", false, false}));

TEST(MarcaDaExecucao, AMarcaDeUmaExecucaoAindaAbertaNaoEParada)
{
    // Another window of the program on the same database, still running: its
    // mark is no run that was cut off.
    QTemporaryDir pasta;
    const QString database = pasta.filePath(QStringLiteral("VELKOR.FDB"));
    QProcess outra;
    outra.start(QStringLiteral(VELKOR_MARCA_TESTE), QStringList{database});
    ASSERT_TRUE(outra.waitForStarted(30000));
    ASSERT_TRUE(outra.waitForReadyRead(30000));
    {
        const MarcaExecucao esta(database);
        EXPECT_FALSE(esta.anteriorInterrompida());
        EXPECT_TRUE(esta.desfecho().texto.isEmpty());
    }
    outra.kill();
    ASSERT_TRUE(outra.waitForFinished(30000));
}

TEST(MarcaDaExecucao, AMarcaDeUmaExecucaoQueComecouDepoisFica)
{
    // A restart after an update takes the mark before this run lets it go.
    QTemporaryDir pasta;
    const QString database = pasta.filePath(QStringLiteral("VELKOR.FDB"));
    {
        const MarcaExecucao esta(database);
        QFile f(ArquivoMarcaExecucao(database));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("processo=1\ninicio=2099-01-01T00:00:00.000\n");
    }
    EXPECT_TRUE(QFileInfo::exists(ArquivoMarcaExecucao(database)));
}
