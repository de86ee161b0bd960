#include "core/database/marcaexecucao.h"

#include "core/base/erros.h"
#include "core/database/dm.h"
#include "core/database/reservalocal.h"
#include "bancoteste.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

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

TEST(ReservaDoBancoLocal, OutraExecucaoComOArquivoRecusaAConexaoAteMorrer)
{
    // Another run of the program holds the local file: a connection here is
    // refused in Portuguese, as a file held by another engine is, and the
    // file is free again once that run is gone (killed, its lock left behind).
    QTemporaryDir pasta;
    const QString database = pasta.filePath(QStringLiteral("VELKOR.FDB"));
    ASSERT_TRUE(QFile::copy(teste::TemplateBanco(), database));
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    QProcess outra;
    outra.start(QStringLiteral(VELKOR_MARCA_TESTE), {QStringLiteral("--reserva"), database});
    ASSERT_TRUE(outra.waitForStarted(30000));
    ASSERT_TRUE(outra.waitForReadyRead(30000));
    ASSERT_EQ(outra.readLine().trimmed(), QByteArray("reservado"));

    TDm dm(QStringLiteral("reserva"));
    try {
        dm.ConectaBanco(database, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        ADD_FAILURE() << "conectou num arquivo reservado por outra execução";
    } catch (const ErroBanco &e) {
        EXPECT_TRUE(e.mensagem().startsWith(firebird::MotivoBancoReservado())) << e.mensagem().toStdString();
        EXPECT_TRUE(TDm::BancoEmUsoPorOutroPrograma(e.mensagem()));
        EXPECT_TRUE(e.mensagem().contains(QString::number(outra.processId()))) << e.mensagem().toStdString();
    }
    EXPECT_FALSE(dm.conectado());

    outra.kill();
    ASSERT_TRUE(outra.waitForFinished(30000));
    dm.ConectaBanco(database, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    EXPECT_TRUE(dm.conectado());
    // A second connection of this run to the same file is no other program.
    TDm outraConexao(QStringLiteral("reserva2"));
    outraConexao.ConectaBanco(database, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    EXPECT_TRUE(outraConexao.conectado());
}

TEST(ReservaDoBancoLocal, UmArquivoQueAindaNaoExisteFicaReservadoPeloCaminho)
{
    // A file still to be created (its folders too) is reserved by the path
    // it will have: another run is refused it. An empty name reserves nothing.
    EXPECT_TRUE(firebird::ReservaBancoLocal(QString(), nullptr));
    QTemporaryDir pasta;
    const QString database = pasta.filePath(QStringLiteral("Novo/Dados/VELKOR.FDB"));
    ASSERT_TRUE(firebird::ReservaBancoLocal(database, nullptr));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(database).absolutePath()));
    QProcess outra;
    outra.start(QStringLiteral(VELKOR_MARCA_TESTE), {QStringLiteral("--reserva"), database});
    ASSERT_TRUE(outra.waitForFinished(30000));
    EXPECT_EQ(outra.exitCode(), 3) << "a outra execução reservou o mesmo caminho";
    firebird::LiberaBancoLocal(database);
}

TEST(MotorLocal, ORodadaQueOProgramaReiniciaLeOBancoDepoisQueEleTermina)
{
    // A run started by another one (the program restarting itself after an
    // update) reads the database's texts after the first run ended and took
    // its engine folder with it.
    QTemporaryDir pasta;
    const QString database = pasta.filePath(QStringLiteral("VELKOR.FDB"));
    ASSERT_TRUE(QFile::copy(teste::TemplateBanco(), database));
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    const QString saida = pasta.filePath(QStringLiteral("lido.txt"));
    QProcess primeira;
    // Started as from the desktop, not with this process's engine folder.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("FIREBIRD"));
    primeira.setProcessEnvironment(ambiente);
    primeira.start(QStringLiteral(VELKOR_MARCA_TESTE), {QStringLiteral("--reinicia"), database, saida});
    ASSERT_TRUE(primeira.waitForFinished(30000));
    ASSERT_EQ(primeira.exitCode(), 0);
    for (int i = 0; i < 600 && !QFileInfo::exists(saida); ++i) QThread::msleep(100);
    QFile lido(saida);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly)) << "a segunda execução não escreveu nada";
    EXPECT_EQ(lido.readAll().toStdString(), QStringLiteral("AÇÃO").toStdString());
}
