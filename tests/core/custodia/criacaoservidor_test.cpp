// The office's first database on its server, made by velkor-dbinit: a run
// stopped anywhere on the way is finished by the next one, a wrong
// administrator's password is told in the user's words, and a server that
// does not answer is told and never keeps the tool from being ended.

#include "bancoteste.h"
#include "servidorfirebird.h"

#include "core/database/dm.h"
#include "core/database/firebird.h"
#include "core/database/migracao.h"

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

// Named: the test files of one executable are compiled together.
namespace criacaoservidor {

const QString Administrador = QStringLiteral("SYSDBA");

struct Execucao {
    int codigo = -1;  // of a run that ended by itself
    bool morta = false;
    QStringList linhas;
    QString erros;
};

// velkor-dbinit on the server's database, with the password in ISC_PASSWORD
// and a home (and so marks) of `casa`'s; killed (SIGKILL) once a line
// starting with `mataEm` came, if one is given.
Execucao dbinit(const QString &database, const QString &senha, const QString &casa, const QString &mataEm = {})
{
    Execucao e;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char *v : {"ISC_USER", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) ambiente.remove(QLatin1String(v));
    ambiente.insert(QStringLiteral("ISC_PASSWORD"), senha);
    ambiente.insert(QStringLiteral("HOME"), casa);
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(QStringLiteral(VELKOR_DBINIT), {QStringLiteral("-v"), database});
    if (!p.waitForStarted(30000)) return e;
    QByteArray resto;
    while (!e.morta && p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(300000);
        resto += p.readAllStandardOutput();
        for (qsizetype fim; !e.morta && (fim = resto.indexOf('\n')) >= 0;) {
            e.linhas << QString::fromUtf8(resto.left(fim));
            resto.remove(0, fim + 1);
            if (!mataEm.isEmpty() && e.linhas.last().startsWith(mataEm)) {
                p.kill();
                e.morta = true;
            }
        }
    }
    p.waitForFinished(300000);
    if (!e.morta) e.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.linhas += QString::fromUtf8(resto + p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    e.erros = QString::fromUtf8(p.readAllStandardError());
    return e;
}

QString texto(const Execucao &e) { return e.linhas.join(u'\n') + u'\n' + e.erros; }

int ultimaVersao() { return ScriptsDoPrograma().last().numero; }

// The version, the forced writes and the number of tables of a whole
// database of the program.
struct Estado {
    int versao = 0;
    int escritaForcada = -1;
    int tabelas = 0;
    bool operator==(const Estado &) const = default;
};
void PrintTo(const Estado &e, std::ostream *os)
{
    *os << "versão " << e.versao << ", gravação forçada " << e.escritaForcada << ", " << e.tabelas << " tabelas";
}

Estado estadoDe(TDm &dm)
{
    Estado e;
    e.versao = VersaoBanco(dm);
    QSqlQuery q = dm.executa(QStringLiteral("select mon$forced_writes from mon$database"));
    if (q.next()) e.escritaForcada = q.value(0).toInt();
    q = dm.executa(QStringLiteral("select count(*) from rdb$relations where coalesce(rdb$system_flag, 0) = 0"));
    if (q.next()) e.tabelas = q.value(0).toInt();
    return e;
}

Estado estadoDe(const QString &database, const QString &senha)
{
    TDm dm(QStringLiteral("estado"));
    dm.ConectaBanco(database, Administrador, senha);
    return estadoDe(dm);
}

// What a whole new database is: the template's schema, forced writes on.
const Estado &bancoInteiro()
{
    static const Estado e = [] {
        QTemporaryDir pasta;
        const QString copia = pasta.filePath(QStringLiteral("MODELO.FDB"));
        QFile::copy(teste::TemplateBanco(), copia);
        QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
        TDm dm(QStringLiteral("modelo"));
        dm.ConectaBanco(copia, Administrador, QStringLiteral("masterkey"));
        Estado m = estadoDe(dm);
        m.escritaForcada = 1;
        return m;
    }();
    return e;
}

// Where the run is killed: the first line that starts with `linha`.
struct Ponto {
    const char *nome;
    const char *linha;
};
void PrintTo(const Ponto &p, std::ostream *os) { *os << p.nome; }

class CriacaoNoServidorInterrompida : public ::testing::TestWithParam<Ponto> {};

// Killed where the creation had reached the line: the next run, from the
// same computer, leaves a whole database at that path, however far the
// first one got.
TEST_P(CriacaoNoServidorInterrompida, AProximaExecucaoTerminaOBanco)
{
    teste::ServidorFirebird servidor;
    QString erro;
    ASSERT_TRUE(servidor.inicia(&erro)) << qPrintable(erro);
    QTemporaryDir casa;
    const QString database = servidor.database(servidor.pasta() + QStringLiteral("/NOVO.FDB"));
    const Execucao morta = dbinit(database, servidor.senha(), casa.path(), QString::fromUtf8(GetParam().linha));
    ASSERT_TRUE(morta.morta) << texto(morta).toStdString();

    const Execucao e = dbinit(database, servidor.senha(), casa.path());
    ASSERT_EQ(e.codigo, 0) << texto(e).toStdString();
    EXPECT_TRUE(e.linhas.contains(QStringLiteral("Banco criado: ") + database)) << texto(e).toStdString();
    EXPECT_EQ(estadoDe(database, servidor.senha()), bancoInteiro());
    // Nothing left to finish.
    const Execucao depois = dbinit(database, servidor.senha(), casa.path());
    ASSERT_EQ(depois.codigo, 0) << texto(depois).toStdString();
    EXPECT_FALSE(texto(depois).contains(QStringLiteral("não terminou"))) << texto(depois).toStdString();
}

INSTANTIATE_TEST_SUITE_P(PontosDaSaida, CriacaoNoServidorInterrompida,
                         ::testing::Values(Ponto{"confirmando_o_primeiro", "Confirmando 0001"},
                                           Ponto{"versao_do_primeiro", "Versão 1 gravada"},
                                           Ponto{"no_segundo", "0002 instrução 5 de"},
                                           Ponto{"versao_12", "Versão 12 gravada"}),
                         [](const ::testing::TestParamInfo<Ponto> &i) { return std::string(i.param.nome); });

// Killed by the hand of one user of the computer, finished by another's
// (whose home, and so marks, are his own): the finished database writes
// each page through to the disk, as one created in one go, and the run that
// finished it says it finished a creation. Then nothing is left to finish.
TEST(CriacaoNoServidorInterrompida, TerminadaPorOutroUsuarioFicaComAGravacaoForcada)
{
    teste::ServidorFirebird servidor;
    QString erro;
    ASSERT_TRUE(servidor.inicia(&erro)) << qPrintable(erro);
    QTemporaryDir casaDeUm, casaDeOutro;
    const QString database = servidor.database(servidor.pasta() + QStringLiteral("/NOVO.FDB"));
    const Execucao morta = dbinit(database, servidor.senha(), casaDeUm.path(), QStringLiteral("Versão 12 gravada"));
    ASSERT_TRUE(morta.morta) << texto(morta).toStdString();

    const Execucao e = dbinit(database, servidor.senha(), casaDeOutro.path());
    ASSERT_EQ(e.codigo, 0) << texto(e).toStdString();
    EXPECT_TRUE(e.linhas.contains(QStringLiteral("A criação do banco de dados no servidor não terminou: ela é terminada "
                                                 "agora.")))
        << texto(e).toStdString();
    EXPECT_TRUE(e.linhas.contains(QStringLiteral("Banco criado: ") + database)) << texto(e).toStdString();
    EXPECT_EQ(estadoDe(database, servidor.senha()), bancoInteiro());
    const Execucao depois = dbinit(database, servidor.senha(), casaDeOutro.path());
    ASSERT_EQ(depois.codigo, 0) << texto(depois).toStdString();
    EXPECT_FALSE(texto(depois).contains(QStringLiteral("não terminou"))) << texto(depois).toStdString();
    EXPECT_FALSE(texto(depois).contains(QStringLiteral("gravação forçada"))) << texto(depois).toStdString();
}

// A whole database whose forced writes the server's administrator turned
// off (as the test's template has them): no run of the tool turns them on
// again behind him, nor calls it a creation; each run says they are off and
// how to turn them on.
TEST(CriacaoNoServidor, GravacaoForcadaQueOAdministradorDesligouFica)
{
    teste::ServidorFirebird servidor;
    QString erro;
    ASSERT_TRUE(servidor.inicia(&erro)) << qPrintable(erro);
    const QString database = servidor.copiaModelo();
    ASSERT_FALSE(database.isEmpty());
    firebird::defineEscritaForcada(database, Administrador, servidor.senha(), false);
    QTemporaryDir casa;
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        const Execucao e = dbinit(database, servidor.senha(), casa.path());
        ASSERT_EQ(e.codigo, 0) << texto(e).toStdString();
        EXPECT_TRUE(texto(e).contains(QStringLiteral("A gravação forçada do banco de dados no servidor está desligada")))
            << texto(e).toStdString();
        EXPECT_TRUE(texto(e).contains(QStringLiteral("gfix -write sync ") + database)) << texto(e).toStdString();
        EXPECT_FALSE(texto(e).contains(QStringLiteral("Banco criado"))) << texto(e).toStdString();
        EXPECT_FALSE(texto(e).contains(QStringLiteral("não terminou"))) << texto(e).toStdString();
        EXPECT_EQ(estadoDe(database, servidor.senha()).escritaForcada, 0);
    }
}

// The moment a run's kill can only now and then hit: the first script
// committed, its version not yet written (a second transaction). Any later
// run, from any computer, takes the table that script made for its version
// and goes on.
TEST(CriacaoNoServidor, PrimeiroScriptConfirmadoSemAVersaoEhTerminado)
{
    teste::ServidorFirebird servidor;
    QString erro;
    ASSERT_TRUE(servidor.inicia(&erro)) << qPrintable(erro);
    const QString database = servidor.database(servidor.pasta() + QStringLiteral("/NOVO.FDB"));
    firebird::criaBanco(database, Administrador, servidor.senha());
    {
        TDm dm(QStringLiteral("meio"));
        dm.ConectaBanco(database, Administrador, servidor.senha());
        ASSERT_TRUE(AplicaScripts(dm, ScriptsDoPrograma().mid(0, 1)).ok());
        dm.executa(QStringLiteral("delete from config"));
        ASSERT_EQ(VersaoBanco(dm), 0);
    }
    QTemporaryDir casa;
    const Execucao e = dbinit(database, servidor.senha(), casa.path());
    ASSERT_EQ(e.codigo, 0) << texto(e).toStdString();
    EXPECT_TRUE(e.linhas.contains(QStringLiteral("Versão do banco: %1 (era 0)").arg(ultimaVersao())))
        << texto(e).toStdString();
    Estado esperado = bancoInteiro();
    esperado.escritaForcada = estadoDe(database, servidor.senha()).escritaForcada;  // the server's default, untouched
    EXPECT_EQ(estadoDe(database, servidor.senha()), esperado);
}

// Another system's database on the server that has a table named as the
// program's first one, empty, beside tables of its own: never taken for a
// creation of the program's stopped before its version. Nothing is written
// to it.
TEST(CriacaoNoServidor, BancoDeOutroSistemaComTabelaDeMesmoNomeNaoGanhaVersao)
{
    teste::ServidorFirebird servidor;
    QString erro;
    ASSERT_TRUE(servidor.inicia(&erro)) << qPrintable(erro);
    const QString database = servidor.database(servidor.pasta() + QStringLiteral("/OUTRO.FDB"));
    firebird::criaBanco(database, Administrador, servidor.senha());
    {
        TDm dm(QStringLiteral("outro"));
        dm.ConectaBanco(database, Administrador, servidor.senha());
        ASSERT_TRUE(AplicaScripts(dm, ScriptsDoPrograma().mid(0, 1)).ok());
        dm.executa(QStringLiteral("delete from config"));
        dm.executa(QStringLiteral("create table pedidos (numero integer)"));
        dm.executa(QStringLiteral("insert into pedidos values (7)"));
    }
    QTemporaryDir casa;
    const Execucao e = dbinit(database, servidor.senha(), casa.path());
    EXPECT_NE(e.codigo, 0) << texto(e).toStdString();
    TDm dm(QStringLiteral("depois"));
    dm.ConectaBanco(database, Administrador, servidor.senha());
    EXPECT_EQ(VersaoBanco(dm), 0);
    QSqlQuery q = dm.executa(QStringLiteral("select count(*) from pedidos where numero = 7"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

// A wrong administrator's password: told in Portuguese, naming the server,
// the user and where the tool took them from; nothing made.
TEST(CriacaoNoServidor, SenhaErradaDoAdministradorEhDitaEmPortugues)
{
    teste::ServidorFirebird servidor;
    QString erro;
    ASSERT_TRUE(servidor.inicia(&erro)) << qPrintable(erro);
    const QString arquivo = servidor.pasta() + QStringLiteral("/NOVO.FDB");
    QTemporaryDir casa;
    for (const QString &existe : {QString(), servidor.copiaModelo()}) {
        const QString database = existe.isEmpty() ? servidor.database(arquivo) : existe;
        SCOPED_TRACE(database.toStdString());
        const Execucao e = dbinit(database, QStringLiteral("errada"), casa.path());
        EXPECT_EQ(e.codigo, 1) << texto(e).toStdString();
        EXPECT_TRUE(e.erros.startsWith(QStringLiteral("O servidor %1 recusou o usuário SYSDBA com a senha informada")
                                           .arg(firebird::servidorDoBanco(database))))
            << e.erros.toStdString();
        EXPECT_TRUE(e.erros.contains(QStringLiteral("ISC_PASSWORD"))) << e.erros.toStdString();
        EXPECT_FALSE(e.erros.contains(QStringLiteral("Your user name"))) << e.erros.toStdString();
    }
    EXPECT_FALSE(QFile::exists(arquivo));
}

// How a run on a server that stopped answering ends.
struct CasoCongelado {
    const char *caso;
    const char *espera;  // VELKOR_ESPERA_MOTOR: "1", told at once; "600", waiting silently still
    int sinal;           // sent once it waits; 0: the server answers again instead
};
void PrintTo(const CasoCongelado &c, std::ostream *os) { *os << c.caso; }
class ServidorCongelado : public ::testing::TestWithParam<CasoCongelado> {};

// The server took the connection and answers nothing (its process stopped):
// velkor-dbinit says at each wait allowed which server it waits on and for
// what, and a SIGTERM or Ctrl+C ends it at once, told or not yet. When the
// server answers again, the same run goes on to its end.
TEST_P(ServidorCongelado, DizQueEsperaEEncerraNoSinal)
{
    const CasoCongelado &c = GetParam();
    teste::ServidorFirebird servidor;
    QString erro;
    ASSERT_TRUE(servidor.inicia(&erro)) << qPrintable(erro);
    const QString database = servidor.copiaModelo();
    ASSERT_FALSE(database.isEmpty());
    QTemporaryDir casa;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char *v : {"ISC_USER", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) ambiente.remove(QLatin1String(v));
    ambiente.insert(QStringLiteral("ISC_PASSWORD"), servidor.senha());
    ambiente.insert(QStringLiteral("HOME"), casa.path());
    ambiente.insert(QStringLiteral("VELKOR_ESPERA_MOTOR"), QString::fromLatin1(c.espera));
    ASSERT_TRUE(servidor.congela());
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(QStringLiteral(VELKOR_DBINIT), {database});
    ASSERT_TRUE(p.waitForStarted(30000));
    ASSERT_TRUE(servidor.esperaConexaoDe(p.processId())) << p.readAll().toStdString();
    QString dito;
    const auto disse = [&](const QString &t) {
        return QTest::qWaitFor(
            [&] {
                dito += QString::fromUtf8(p.readAll());
                return dito.contains(t);
            },
            30000);
    };
    const QString aviso = QStringLiteral("O servidor de banco de dados %1 não responde há %2 ao abrir o banco de dados "
                                         "\"%3\".")
                              .arg(firebird::servidorDoBanco(database), QStringLiteral("%1"), database);
    if (QByteArray(c.espera) == "1") {
        EXPECT_TRUE(disse(aviso.arg(QStringLiteral("1 segundo")))) << dito.toStdString();
        EXPECT_TRUE(disse(aviso.arg(QStringLiteral("2 segundos")))) << dito.toStdString();
        EXPECT_TRUE(dito.contains(QStringLiteral("interrompa-o (Ctrl+C)"))) << dito.toStdString();
    }
    if (c.sinal) {
        ::kill(pid_t(p.processId()), c.sinal);
        ASSERT_TRUE(p.waitForFinished(10000)) << "seguiu esperando o servidor depois do sinal";
        EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
        return;
    }
    ASSERT_TRUE(servidor.descongela());
    ASSERT_TRUE(p.waitForFinished(120000));
    dito += QString::fromUtf8(p.readAll());
    EXPECT_EQ(p.exitCode(), 0) << dito.toStdString();
    EXPECT_TRUE(dito.contains(QStringLiteral("Versão do banco: %1 (era %1)").arg(ultimaVersao()))) << dito.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Esperas, ServidorCongelado,
    ::testing::Values(CasoCongelado{"SIGTERM esperando em silêncio", "600", SIGTERM},
                      CasoCongelado{"Ctrl+C depois do aviso", "1", SIGINT},
                      CasoCongelado{"o servidor volta a responder", "1", 0}));

}  // namespace criacaoservidor
