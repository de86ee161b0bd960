#include "core/custodia/marcaexecucao.h"

#include "core/base/erros.h"
#include "core/database/dm.h"
#include "core/custodia/motorlocal.h"
#include "core/custodia/reservalocal.h"
#include "bancoteste.h"
#include "outrousuario.h"
#include "pessoasdoescritorio.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <memory>
#include <optional>
#include <ostream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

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

TEST(MarcaDaExecucao, UmPipePostoNoLugarDaMarcaNaoPrendeOFimEFica)
{
    // Someone who writes the folder put a pipe under the mark's name while
    // the run lasted: its end neither waits on the pipe nor removes it.
    QTemporaryDir pasta;
    const QString database = pasta.filePath(QStringLiteral("VELKOR.FDB"));
    const QByteArray marca = QFile::encodeName(ArquivoMarcaExecucao(database));
    {
        const MarcaExecucao esta(database);
        ASSERT_EQ(::unlink(marca.constData()), 0);
        ASSERT_EQ(::mkfifo(marca.constData(), 0600), 0);
    }
    struct stat st {};
    ASSERT_EQ(::lstat(marca.constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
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
    // A file still to be created is reserved by the path it will have, once
    // its folder exists: another run is refused it. Before that there is
    // nothing to open, and the reservation makes no folder. An empty name
    // reserves nothing.
    EXPECT_TRUE(firebird::ReservaBancoLocal(QString(), nullptr));
    QTemporaryDir pasta;
    const QString database = pasta.filePath(QStringLiteral("Novo/Dados/VELKOR.FDB"));
    EXPECT_TRUE(firebird::ReservaBancoLocal(database, nullptr));
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath(QStringLiteral("Novo"))));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(database).absolutePath()));
    ASSERT_TRUE(firebird::ReservaBancoLocal(database, nullptr));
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

// ---- Where the reservation lives ----

TEST(ReservaDoBancoLocal, TodaExecucaoEncontraAMesmaReservaQualquerQueSejaATemporariaOuONome)
{
    // Another run, started with a temporary folder of its own (a per-user
    // TMPDIR, a sandbox), holds the file: this one is refused it by every
    // name the file has, and has it at once when that run is killed.
    QTemporaryDir pasta, outraTemporaria, atalhos;
    const QString database = pasta.filePath(QStringLiteral("VELKOR.FDB"));
    ASSERT_TRUE(QFile::copy(teste::TemplateBanco(), database));
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QString linkArquivo = atalhos.filePath(QStringLiteral("Banco do escritório.FDB"));
    const QString linkPasta = atalhos.filePath(QStringLiteral("Dados"));
    ASSERT_TRUE(QFile::link(database, linkArquivo));
    ASSERT_TRUE(QFile::link(pasta.path(), linkPasta));

    QProcess outra;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TMPDIR"), outraTemporaria.path());
    outra.setProcessEnvironment(ambiente);
    outra.start(QStringLiteral(VELKOR_MARCA_TESTE), {QStringLiteral("--reserva"), database});
    ASSERT_TRUE(outra.waitForStarted(30000));
    ASSERT_TRUE(outra.waitForReadyRead(30000));
    ASSERT_EQ(outra.readLine().trimmed(), QByteArray("reservado"));

    for (const QString &nome : {database, linkArquivo, linkPasta + QStringLiteral("/VELKOR.FDB")}) {
        TDm dm(QStringLiteral("reserva"));
        try {
            dm.ConectaBanco(nome, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
            ADD_FAILURE() << "conectou por " << nome.toStdString();
        } catch (const ErroBanco &e) {
            EXPECT_TRUE(e.mensagem().startsWith(firebird::MotivoBancoReservado())) << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().contains(QString::number(outra.processId()))) << e.mensagem().toStdString();
        }
    }
    // Beside the file, open to whoever may write the file; nothing in the
    // other run's temporary folder.
    const QString reserva = firebird::ArquivoReservaBanco(linkArquivo);
    EXPECT_EQ(reserva, QFileInfo(database).canonicalFilePath() + QStringLiteral(".reserva"));
    EXPECT_EQ(QFileInfo(reserva).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
                                                  QFile::WriteOther | QFile::ReadOwner | QFile::WriteOwner),
              QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(QDir(outraTemporaria.path())
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                    .isEmpty());

    outra.kill();
    ASSERT_TRUE(outra.waitForFinished(30000));
    TDm dm(QStringLiteral("reserva"));
    dm.ConectaBanco(linkArquivo, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    EXPECT_TRUE(dm.conectado());
}

namespace {
struct CasoSemReserva {
    const char *caso;
    // Plants what the case needs in the database's folder (the reservation's
    // name given), where `base` holds it.
    void (*prepara)(const QString &base, const QString &pasta, const QString &reserva);
    bool comoOutro;  // tried as another user of the computer
    const char *diz = "";  // what the reason says besides the folder
};

void PrintTo(const CasoSemReserva &c, std::ostream *os) { *os << c.caso; }

class SemReserva : public ::testing::TestWithParam<CasoSemReserva> {};

// A file of another place ("alvo.txt" in `base`) that a planted name leads to.
QString alvoPlantado(const QString &base)
{
    const QString alvo = base + QStringLiteral("/alvo.txt");
    QFile f(alvo);
    if (f.open(QIODevice::WriteOnly)) f.write("intocado\n");
    return alvo;
}

QByteArray conteudoDe(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(não existe)");
}
}  // namespace

TEST_P(SemReserva, AMensagemDizQueNaoPodeGravarENomeiaAPasta)
{
    // The reservation cannot be written beside the database: the connection
    // is refused saying so and naming the folder (not sending the user to
    // close a program that does not exist); what was planted under its name
    // is left as it was, and nothing is written where a link leads.
    const CasoSemReserva &c = GetParam();
    QTemporaryDir base;
    const QString pasta = base.filePath(QStringLiteral("Dados do escritório"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QFile::Permissions paraTodos = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                         QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(base.path(), paraTodos));
    const QString database = pasta + QStringLiteral("/VELKOR.FDB");
    ASSERT_TRUE(QFile::copy(teste::TemplateBanco(), database));
    // Its owner's alone, in his own folder (the other user below reaches it
    // only as the files let him).
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    const QString reserva = database + QStringLiteral(".reserva");
    c.prepara(base.path(), pasta, reserva);
    const QByteArray alvo = conteudoDe(base.filePath(QStringLiteral("alvo.txt")));

    QString motivo;
    {
        std::optional<teste::ComoOutroUsuario> outro;
        if (c.comoOutro) outro.emplace();
        if (outro && !outro->ativo() && ::geteuid() == 0) GTEST_SKIP() << "sem um segundo usuário";
        EXPECT_FALSE(firebird::ReservaBancoLocal(database, &motivo));
    }
    EXPECT_TRUE(motivo.contains(QStringLiteral("\"%1\"").arg(pasta))) << motivo.toStdString();
    EXPECT_TRUE(motivo.contains(QStringLiteral("VELKOR.FDB.reserva"))) << motivo.toStdString();
    EXPECT_TRUE(motivo.contains(QString::fromUtf8(c.diz))) << motivo.toStdString();
    EXPECT_FALSE(TDm::BancoEmUsoPorOutroPrograma(motivo)) << motivo.toStdString();
    EXPECT_EQ(TDm::MotivoFalhaConexao(motivo, database), motivo);
    EXPECT_TRUE(conteudoDe(base.filePath(QStringLiteral("alvo.txt"))) == alvo);
    EXPECT_FALSE(QFileInfo::exists(base.filePath(QStringLiteral("criado-pelo-link"))));
    QFile::setPermissions(pasta, paraTodos);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SemReserva,
    ::testing::Values(
        // Where he may write the database itself, the lock on the file serves.
        CasoSemReserva{"pasta e banco em que o usuário não grava",
                       [](const QString &, const QString &pasta, const QString &reserva) {
                           QFile::setPermissions(reserva.chopped(8), QFile::ReadOwner | QFile::WriteOwner |
                                                                         QFile::ReadGroup | QFile::ReadOther);
                           QFile::setPermissions(pasta, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                            QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
                       },
                       true},
        CasoSemReserva{"reserva de outro usuário",
                       [](const QString &, const QString &, const QString &reserva) {
                           QFile f(reserva);
                           if (f.open(QIODevice::WriteOnly)) f.write("processo=1\n");
                           f.close();
                           QFile::setPermissions(reserva, QFile::ReadOwner);
                           if (::geteuid() == 0 && ::chown(QFile::encodeName(reserva).constData(), 65533, 65533) != 0)
                               ADD_FAILURE() << "chown";
                       },
                       true, ::geteuid() == 0 ? "é do usuário 65533" : ""},
        CasoSemReserva{"link para um arquivo de outro lugar",
                       [](const QString &base, const QString &, const QString &reserva) {
                           QFile::link(alvoPlantado(base), reserva);
                       },
                       false},
        CasoSemReserva{"segundo nome de um arquivo de outro lugar",
                       [](const QString &base, const QString &, const QString &reserva) {
                           if (::link(QFile::encodeName(alvoPlantado(base)).constData(),
                                      QFile::encodeName(reserva).constData()) != 0)
                               ADD_FAILURE() << "link";
                       },
                       false},
        CasoSemReserva{"link para um arquivo que não existe",
                       [](const QString &base, const QString &, const QString &reserva) {
                           QFile::link(base + QStringLiteral("/criado-pelo-link"), reserva);
                       },
                       false},
        CasoSemReserva{"pasta com o nome da reserva",
                       [](const QString &, const QString &, const QString &reserva) { QDir().mkpath(reserva); },
                       false}));

TEST(ReservaDoBancoLocal, QuemNaoPodeGravarNoBancoNaoPodeBloqueaLo)
{
    // Another user of the computer who may read the database but not write
    // beside it or in it can neither take the reservation first nor hold the
    // one the program made.
    QTemporaryDir base;
    const QFile::Permissions leitura = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(base.path(), leitura | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
    const QString database = base.filePath(QStringLiteral("VELKOR.FDB"));
    ASSERT_TRUE(QFile::copy(teste::TemplateBanco(), database));
    ASSERT_TRUE(QFile::setPermissions(database, leitura));
    {
        const teste::ComoOutroUsuario outro;
        if (!outro.ativo()) GTEST_SKIP() << "sem um segundo usuário (o teste não roda como root)";
        EXPECT_FALSE(firebird::ReservaBancoLocal(database, nullptr));
    }
    ASSERT_TRUE(firebird::ReservaBancoLocal(database, nullptr));
    const QByteArray reserva = QFile::encodeName(firebird::ArquivoReservaBanco(database));
    {
        const teste::ComoOutroUsuario outro;
        const int fd = ::open(reserva.constData(), O_RDONLY | O_CLOEXEC);
        EXPECT_LT(fd, 0) << "o outro usuário abriu a reserva";
        if (fd >= 0) ::close(fd);
    }
    firebird::LiberaBancoLocal(database);
}

TEST(ReservaDoBancoLocal, DoAdministradorFicaComODonoDoBanco)
{
    // velkor-dbinit run as root on an office's file: the reservation it makes
    // is the database owner's, so the office's runs can still take it. On a
    // file not made yet (a creation that then failed) it is the folder's
    // owner's, who may make the file, and his alone.
    if (::geteuid() != 0) GTEST_SKIP() << "só o administrador do sistema";
    QTemporaryDir pasta;
    const QString database = pasta.filePath(QStringLiteral("VELKOR.FDB"));
    ASSERT_TRUE(QFile::copy(teste::TemplateBanco(), database));
    ASSERT_EQ(::chown(QFile::encodeName(database).constData(), 65534, 65534), 0);
    const QString novo = pasta.filePath(QStringLiteral("Do usuário/NOVO.FDB"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(novo).absolutePath()));
    ASSERT_EQ(::chown(QFile::encodeName(QFileInfo(novo).absolutePath()).constData(), 65533, 65533), 0);
    for (const QString &arquivo : {database, novo}) {
        ASSERT_TRUE(firebird::ReservaBancoLocal(arquivo, nullptr));
        firebird::LiberaBancoLocal(arquivo);
    }
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(firebird::ArquivoReservaBanco(database)).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    ASSERT_EQ(::stat(QFile::encodeName(firebird::ArquivoReservaBanco(novo)).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 65533u);
    EXPECT_EQ(st.st_gid, 65533u);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const teste::ComoOutroUsuario dono(65533);
    EXPECT_TRUE(firebird::ReservaBancoLocal(novo, nullptr));
    firebird::LiberaBancoLocal(novo);
}

TEST(DiscoCheio, NemAReservaNemOMotorFicamPelaMetadeEAMensagemDizPorque)
{
    // The database's folder on a full disk: the run is refused, told why and
    // where. The engine's folder on a disk too small for it: nothing of it is
    // left, and the reason says the disk is full.
    QTemporaryDir base;
    const QString pasta = base.filePath(QStringLiteral("Dados"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    QProcess reserva;
    teste::NumDiscoProprio(reserva, pasta, false, "size=256k,nr_inodes=1,mode=0755");
    reserva.start(QStringLiteral(VELKOR_MARCA_TESTE), {QStringLiteral("--reserva"), pasta + QStringLiteral("/VELKOR.FDB")});
    ASSERT_TRUE(reserva.waitForFinished(60000));
    if (reserva.exitCode() == teste::SemDiscoProprio) GTEST_SKIP() << "este sistema não monta um disco para o teste";
    const QString recusa = QString::fromUtf8(reserva.readAllStandardOutput()).trimmed();
    EXPECT_EQ(reserva.exitCode(), 3);
    EXPECT_TRUE(recusa.startsWith(QStringLiteral("recusado=O banco de dados"))) << recusa.toStdString();
    EXPECT_TRUE(recusa.contains(QStringLiteral("disco cheio"))) << recusa.toStdString();
    EXPECT_TRUE(recusa.contains(QStringLiteral("\"%1\"").arg(pasta))) << recusa.toStdString();

    QProcess motor;
    teste::NumDiscoProprio(motor, pasta, false, "size=256k");
    motor.start(QStringLiteral(VELKOR_MARCA_TESTE), {QStringLiteral("--motor"), pasta});
    ASSERT_TRUE(motor.waitForFinished(60000));
    const QStringList linhas = QString::fromUtf8(motor.readAllStandardOutput()).trimmed().split(u'\n');
    ASSERT_EQ(linhas.size(), 2) << linhas.join(u'\n').toStdString();
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("aviso="))) << linhas[0].toStdString();
    EXPECT_TRUE(linhas[0].contains(QStringLiteral("disco cheio"))) << linhas[0].toStdString();
    EXPECT_EQ(linhas[1], QStringLiteral("restos="));
}

// ---- The engine's folder ----

namespace {
QStringList entradas(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QString leComOMotor(const QString &raiz, const QString &database)
{
    QTemporaryDir saida;
    const QString arquivo = saida.filePath(QStringLiteral("lido.txt"));
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("VELKOR_FIREBIRD_PROPRIO"));
    ambiente.insert(QStringLiteral("FIREBIRD"), raiz);
    p.setProcessEnvironment(ambiente);
    // No run to wait for: a process number no process has.
    p.start(QStringLiteral(VELKOR_MARCA_TESTE),
            {QStringLiteral("--le"), database, arquivo, QStringLiteral("2147483647")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QStringLiteral("(falhou)");
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("(nada escrito)");
}
}  // namespace

TEST(MotorLocal, APastaDoMotorEFeitaUmaVezEServeAOutroProcessoAoMesmoTempo)
{
    // A program folder with spaces and accents, where several runs start at
    // once: one engine's folder is made, whole, and nothing else is left;
    // what a run killed while making it left goes, what a run is making now
    // stays. Another process runs the engine from it at the same time, on a
    // file of its own: never on the file this one has open (the driver's own
    // attach holds it too), as each run keeps the engine's lock tables apart.
    QTemporaryDir base;
    const QString pasta = base.filePath(QStringLiteral("Programa do escritório/Ação"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString raiz = firebird::PastaMotorEm(pasta);
    ASSERT_FALSE(raiz.isEmpty());
    const QString prefixo = u'.' + QFileInfo(raiz).fileName() + u'-';
    const QString morto = pasta + u'/' + prefixo + QStringLiteral("abcdef");
    const QString fazendo = pasta + u'/' + prefixo + QStringLiteral("ghijkl");
    ASSERT_TRUE(QDir().mkpath(morto + QStringLiteral("/intl")));
    ASSERT_TRUE(QDir().mkpath(fazendo));
    const int trava = ::open(QFile::encodeName(fazendo).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(trava, 0);
    ASSERT_EQ(::flock(trava, LOCK_EX), 0);

    std::vector<firebird::EscolhaMotor> escolhas(4);
    {
        std::vector<std::unique_ptr<QThread>> corridas;
        for (auto &e : escolhas)
            corridas.emplace_back(QThread::create([&e, pasta] { e = firebird::EscolheMotorLocal({pasta}); }));
        for (auto &t : corridas) t->start();
        for (auto &t : corridas) t->wait();
    }
    for (const auto &e : escolhas) {
        EXPECT_EQ(e.raiz, raiz) << e.aviso.toStdString();
        EXPECT_TRUE(e.aviso.isEmpty()) << e.aviso.toStdString();
    }
    EXPECT_EQ(entradas(pasta), (QStringList{prefixo + QStringLiteral("ghijkl"), QFileInfo(raiz).fileName()}));
    ::close(trava);
    EXPECT_EQ(QFileInfo(raiz).permissions() & (QFile::WriteGroup | QFile::WriteOther), QFile::Permissions());

    // Made once: a later run takes it as it is (and clears what another run
    // killed while making one left meanwhile).
    struct stat antes {}, depois {};
    ASSERT_EQ(::stat(QFile::encodeName(raiz + QStringLiteral("/intl/libfbintl.so")).constData(), &antes), 0);
    ASSERT_TRUE(QDir().mkpath(morto + QStringLiteral("/intl")));
    EXPECT_EQ(firebird::EscolheMotorLocal({pasta}).raiz, raiz);
    EXPECT_FALSE(QFileInfo::exists(morto));
    ASSERT_EQ(::stat(QFile::encodeName(raiz + QStringLiteral("/intl/libfbintl.so")).constData(), &depois), 0);
    EXPECT_EQ(antes.st_ino, depois.st_ino);

    const QString database = base.filePath(QStringLiteral("VELKOR.FDB"));
    ASSERT_TRUE(QFile::copy(teste::TemplateBanco(), database));
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    firebird::PreparaMotorLocal();
    {
        QSqlDatabase aberto = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("aberto"));
        aberto.setDatabaseName(database);
        aberto.setUserName(QStringLiteral("SYSDBA"));
        ASSERT_TRUE(aberto.open()) << aberto.lastError().text().toStdString();
        const QString outro = base.filePath(QStringLiteral("OUTRO.FDB"));
        ASSERT_TRUE(QFile::copy(teste::TemplateBanco(), outro));
        EXPECT_EQ(leComOMotor(raiz, outro).toStdString(), QStringLiteral("AÇÃO").toStdString());
        const QString mesmo = leComOMotor(raiz, database);
        EXPECT_TRUE(mesmo.startsWith(firebird::MotivoBancoReservado())) << mesmo.toStdString();
        aberto.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("aberto"));
}

namespace {
struct CasoMotor {
    const char *caso;
    // Spoils the engine's folder `raiz` made in `pasta` (or puts something
    // in its place); returns the folder to give, and false when the case
    // cannot be made here.
    bool (*estraga)(const QString &base, QString *pasta);
    const char *motivo;
};

void PrintTo(const CasoMotor &c, std::ostream *os) { *os << c.caso; }

class MotorQueNaoServe : public ::testing::TestWithParam<CasoMotor> {};

bool feita(const QString &pasta) { return !firebird::EscolheMotorLocal({pasta}).raiz.isEmpty(); }

// A file of its own under the name (another file for the loader as well).
void grava(const QString &arquivo, const QByteArray &texto, bool acrescenta = false)
{
    if (!acrescenta) QFile::remove(arquivo);
    QFile f(arquivo);
    if (f.open(acrescenta ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate)) f.write(texto);
}
}  // namespace

TEST_P(MotorQueNaoServe, OMotorUsaAsConfiguracoesDoSistemaEDizPorque)
{
    // No engine's folder can serve: the choice is the system's settings, and
    // the reason names the folder; a folder that serves after it is taken.
    const CasoMotor &c = GetParam();
    QTemporaryDir base;
    QString pasta = base.filePath(QStringLiteral("programa"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    if (!c.estraga(base.path(), &pasta)) GTEST_SKIP() << "caso impossível aqui";
    const firebird::EscolhaMotor e = firebird::EscolheMotorLocal({pasta});
    EXPECT_TRUE(e.raiz.isEmpty());
    EXPECT_TRUE(e.aviso.startsWith(QStringLiteral("O motor do banco de dados local usa as configurações do sistema")))
        << e.aviso.toStdString();
    EXPECT_TRUE(e.aviso.contains(firebird::PastaMotorEm(pasta))) << e.aviso.toStdString();
    EXPECT_TRUE(e.aviso.contains(QString::fromUtf8(c.motivo))) << e.aviso.toStdString();

    const QString outra = base.filePath(QStringLiteral("dados do usuário"));
    const firebird::EscolhaMotor depois = firebird::EscolheMotorLocal({pasta, outra});
    EXPECT_EQ(depois.raiz, firebird::PastaMotorEm(outra)) << depois.aviso.toStdString();
    EXPECT_TRUE(conteudoDe(base.filePath(QStringLiteral("alheia/importante.txt"))) == "importante" ||
                !QFileInfo::exists(base.filePath(QStringLiteral("alheia"))));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, MotorQueNaoServe,
    ::testing::Values(
        CasoMotor{"pasta que não pode ser criada",
                  [](const QString &base, QString *pasta) {
                      grava(base + QStringLiteral("/arquivo"), "x");
                      *pasta = base + QStringLiteral("/arquivo/programa");
                      return true;
                  },
                  "não foi possível gravar nela"},
        CasoMotor{"conjuntos de caracteres que não carregam",
                  [](const QString &, QString *pasta) {
                      if (!feita(*pasta)) return false;
                      grava(firebird::PastaMotorEm(*pasta) + QStringLiteral("/intl/libfbintl.so"), "não é um programa");
                      return true;
                  },
                  "os conjuntos de caracteres não puderam ser carregados"},
        CasoMotor{"configuração alterada",
                  [](const QString &, QString *pasta) {
                      if (!feita(*pasta)) return false;
                      grava(firebird::PastaMotorEm(*pasta) + QStringLiteral("/firebird.conf"), "ServerMode = Super\n",
                            true);
                      return true;
                  },
                  "\"firebird.conf\" foi alterado"},
        CasoMotor{"link para uma pasta de outro lugar",
                  [](const QString &base, QString *pasta) {
                      const QString alheia = base + QStringLiteral("/alheia");
                      QDir().mkpath(alheia);
                      grava(alheia + QStringLiteral("/importante.txt"), "importante");
                      return QFile::link(alheia, firebird::PastaMotorEm(*pasta));
                  },
                  "não é uma pasta feita pelo programa"},
        CasoMotor{"pasta de outro usuário",
                  [](const QString &, QString *pasta) {
                      if (::geteuid() != 0 || !feita(*pasta)) return false;
                      const QString raiz = firebird::PastaMotorEm(*pasta);
                      return ::chown(QFile::encodeName(*pasta).constData(), 0, 0) == 0 &&
                             ::chown(QFile::encodeName(raiz).constData(), 65534, 65534) == 0;
                  },
                  "não é uma pasta feita pelo programa"}));

TEST(MotorLocal, UmaPastaQueNaoCarregaProgramasNaoImpedeOBancoLocal)
{
    // A temporary folder mounted so that no program can be loaded from it (as
    // managed computers mount /tmp): velkor-dbinit creates the database and
    // reads its texts all the same, on the engine's folder beside it. An
    // engine's folder asked for on such a disk is never made there.
    QTemporaryDir base;
    const QString temporaria = base.filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(temporaria));
    const QString database = base.filePath(QStringLiteral("Dados/VELKOR.FDB"));
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("FIREBIRD"));
    ambiente.remove(QStringLiteral("VELKOR_FIREBIRD_PROPRIO"));
    ambiente.insert(QStringLiteral("TMPDIR"), temporaria);
    // The engine's lock tables on that disk too, where /tmp/firebird would be.
    ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), temporaria + QStringLiteral("/firebird"));
    QProcess dbinit;
    dbinit.setProcessEnvironment(ambiente);
    teste::NumDiscoProprio(dbinit, temporaria, true);
    dbinit.start(QStringLiteral(VELKOR_DBINIT), {database});
    ASSERT_TRUE(dbinit.waitForFinished(600000));
    if (dbinit.exitCode() == teste::SemDiscoProprio) GTEST_SKIP() << "este sistema não monta um disco para o teste";
    const QString saida = QString::fromUtf8(dbinit.readAllStandardOutput() + dbinit.readAllStandardError());
    ASSERT_EQ(dbinit.exitCode(), 0) << saida.toStdString();
    EXPECT_FALSE(saida.contains(QStringLiteral("configurações do sistema"))) << saida.toStdString();
    EXPECT_EQ(leComOMotor(firebird::PastaMotorEm(QFileInfo(QStringLiteral(VELKOR_DBINIT)).absolutePath()), database)
                  .toStdString(),
              QStringLiteral("AÇÃO").toStdString());

    QProcess escolha;
    teste::NumDiscoProprio(escolha, temporaria, true);
    escolha.start(QStringLiteral(VELKOR_MARCA_TESTE), {QStringLiteral("--motor"), temporaria});
    ASSERT_TRUE(escolha.waitForFinished(60000));
    const QString dita = QString::fromUtf8(escolha.readAllStandardOutput());
    EXPECT_TRUE(dita.startsWith(QStringLiteral("aviso="))) << dita.toStdString();
    EXPECT_TRUE(dita.contains(QStringLiteral("o disco da pasta não permite carregar programas"))) << dita.toStdString();
}

TEST(MotorLocal, OSegundoUsuarioDoComputadorAbreOSeuBancoENaoOQueOutroTemAberto)
{
    // Each user's run keeps the engine's lock tables in a folder of its own:
    // the second user of the computer opens his database as the first user
    // opens hers. Those tables never meet the first user's on one file:
    // while the first user's run has it, the second's is refused it by the
    // reservation and a program on the system's settings by the engine
    // itself; it is free once that run dies.
    if (::geteuid() != 0 || !teste::PessoasDoEscritorio())
        GTEST_SKIP() << "só o administrador do sistema faz um segundo usuário";
    QTemporaryDir base;
    const QFile::Permissions todos = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                     QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                     QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(base.path(), todos & ~(QFile::WriteGroup | QFile::WriteOther)));
    // Each one's database in a folder of his own, and the office's in its
    // group's folder (the runs of each are of the office's group).
    const unsigned a = teste::Ana.uid, b = teste::Beto.uid;
    const auto banco = [&](const char *pasta, unsigned dono, unsigned grupo, mode_t modoDaPasta) {
        const QString arquivo = base.filePath(QString::fromLatin1(pasta) + QStringLiteral("/VELKOR.FDB"));
        const QByteArray nomeDaPasta = QFile::encodeName(QFileInfo(arquivo).absolutePath());
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        if (!QFile::copy(teste::TemplateBanco(), arquivo) ||
            ::chown(QFile::encodeName(arquivo).constData(), dono, grupo) != 0 ||
            ::chmod(QFile::encodeName(arquivo).constData(), 0660) != 0 || ::chown(nomeDaPasta.constData(), dono, grupo) != 0 ||
            ::chmod(nomeDaPasta.constData(), modoDaPasta) != 0)
            ADD_FAILURE() << arquivo.toStdString();
        return arquivo;
    };
    const QString deA = banco("a", a, a, 0755), deB = banco("b", b, b, 0755),
                  deAmbos = banco("escritório", 0, teste::GrupoEscritorio, 02770);

    // A computer just started: nothing in /tmp but the test's files.
    QProcess p;
    // A build kept under /tmp keeps the program there too.
    teste::NumDiscoProprio(p, QStringLiteral("/tmp"), false, "size=256m",
                           {base.path(), QFileInfo(QStringLiteral(VELKOR_MARCA_TESTE)).absolutePath()});
    p.start(QStringLiteral(VELKOR_MARCA_TESTE),
            {QStringLiteral("--usuarios"), QString::number(a), QString::number(b), deA, deB, deAmbos});
    ASSERT_TRUE(p.waitForFinished(600000));
    if (p.exitCode() == teste::SemDiscoProprio) GTEST_SKIP() << "este sistema não monta um disco para o teste";
    QHash<QString, QString> passos;
    for (const QString &linha : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        passos[linha.section(u' ', 0, 0)] += linha.section(u' ', 1);
    const auto mostra = [&](const char *passo) {
        return (QString::fromLatin1(passo) + u' ' + passos.value(QString::fromLatin1(passo))).toStdString();
    };
    const QString lido = QStringLiteral("lido=AÇÃO");
    // Each run on tables of its own, in a place of its user's.
    for (const auto &[passo, uid] : {std::pair{"a", a}, std::pair{"b", b}}) {
        const QString dito = passos.value(QLatin1String(passo));
        EXPECT_TRUE(dito.startsWith(QStringLiteral("travas=/tmp/velkor-firebird-%1/execucao-").arg(uid)) &&
                    dito.endsWith(lido))
            << mostra(passo);
    }
    EXPECT_TRUE(passos.value(QStringLiteral("segura")).contains(lido)) << mostra("segura");
    EXPECT_TRUE(
        passos.value(QStringLiteral("b-ambos")).contains(QStringLiteral("erro=") + firebird::MotivoBancoReservado()))
        << mostra("b-ambos");
    EXPECT_TRUE(passos.value(QStringLiteral("sistema")).contains(QStringLiteral("erro=")) &&
                TDm::BancoEmUsoPorOutroPrograma(passos.value(QStringLiteral("sistema"))))
        << mostra("sistema");
    EXPECT_TRUE(passos.value(QStringLiteral("b-depois")).endsWith(lido)) << mostra("b-depois");
}

TEST(MotorLocal, OProgramaNumaPastaSemMotorQueSirvaUsaOSistemaEDizNoLog)
{
    // The tool where its engine's folder cannot serve (a planted one whose
    // character sets do not load) and no other can be made: it works on the
    // system's settings, says so, and writes it to its log.
    QTemporaryDir base;
    const QString pasta = base.filePath(QStringLiteral("Programa com espaço"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString ferramenta = pasta + QStringLiteral("/velkor-dbinit");
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELKOR_DBINIT), ferramenta));
    ASSERT_TRUE(QFile::setPermissions(ferramenta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_FALSE(firebird::EscolheMotorLocal({pasta}).raiz.isEmpty());
    grava(firebird::PastaMotorEm(pasta) + QStringLiteral("/intl/libfbintl.so"), "não é um programa");
    grava(base.filePath(QStringLiteral("arquivo")), "x");

    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("FIREBIRD"));
    ambiente.remove(QStringLiteral("VELKOR_FIREBIRD_PROPRIO"));
    // No data folder where one could be made either.
    ambiente.insert(QStringLiteral("XDG_DATA_HOME"), base.filePath(QStringLiteral("arquivo/dados")));
    QProcess p;
    p.setProcessEnvironment(ambiente);
    const QString database = base.filePath(QStringLiteral("Dados/VELKOR.FDB"));
    p.start(ferramenta, {database});
    ASSERT_TRUE(p.waitForFinished(600000));
    const QString saida = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    ASSERT_EQ(p.exitCode(), 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("O motor do banco de dados local usa as configurações do sistema")))
        << saida.toStdString();
    QFile log(pasta + QStringLiteral("/velkor-dbinit.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(log.readAll()).contains(firebird::PastaMotorEm(pasta)));
    EXPECT_EQ(leComOMotor(firebird::PastaMotorEm(QFileInfo(QStringLiteral(VELKOR_DBINIT)).absolutePath()), database)
                  .toStdString(),
              QStringLiteral("AÇÃO").toStdString());
}
