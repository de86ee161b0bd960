#include "ambienteinicio.h"
#include "senhasantigas.h"

#include "core/shell/frmconexao.h"
#include "core/shell/inicio.h"
#include "core/base/donoarquivo.h"
#include "core/base/instalacao.h"
#include "core/custodia/chavelocal.h"
#include "core/database/dm.h"
#include "core/custodia/marcaexecucao.h"
#include "core/database/perfilconexao.h"
#include "core/custodia/reservalocal.h"
#include "core/base/mensagem.h"
#include "core/base/programa.h"
#include "core/base/sessao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <csignal>
#include <thread>
#include <unistd.h>

using namespace velkor;

class Inicio : public velkor::teste::AmbienteInicio {};

TEST_F(Inicio, BancoLocalAbreEJanelaMostraCaminhoVersaoETitulo)
{
    const QString local = criaBancoLocal();
    // A subsystem's data module is created by the start, after the main one.
    static bool registrado = false;
    if (!registrado) {
        registrado = true;
        RegistraModuloDados([] {
            auto m = std::make_unique<QObject>();
            m->setObjectName(QStringLiteral("ModuloTeste"));
            return m;
        });
    }
    Programa p;
    ASSERT_TRUE(IniciaPrograma(p, {QStringLiteral("velkor")}));
    ASSERT_TRUE(p.dm->conectado());
    EXPECT_EQ(p.dm->database(), local);
    EXPECT_EQ(&Dm(), p.dm.get());
    ASSERT_FALSE(p.modulos.empty());
    EXPECT_EQ(p.modulos.back()->objectName(), QStringLiteral("ModuloTeste"));
    QSqlQuery q = Dm().executa(QStringLiteral("select count(*) from config"));
    EXPECT_TRUE(q.next());

    TFrmVelkor &j = *p.janela;
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Velkor - Gerenciamento para planos de assistência familiar"));
    EXPECT_EQ(j.painelStatus[0]->text(), local);
    EXPECT_TRUE(j.painelStatus[1]->text().startsWith(QStringLiteral("Versão: ")));
    EXPECT_TRUE(j.painelStatus[1]->text().endsWith(QStringLiteral(" - 9")));
    EXPECT_EQ(j.menuBar()->actions().size(), 13);
    EXPECT_EQ(j.lbUsuario->text(), QStringLiteral("Usuario não logado no sistema"));
    EXPECT_EQ(sessao().InfoCfg.Cfg_VersaoSistema, 1000);
    EXPECT_TRUE(mensagens.empty());
}

TEST_F(Inicio, BancoLocalQueNaoAbreAvisaEEncerra)
{
    errosEsperados = true;
    const QString local = criaBancoLocal();
    QFile f(local);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(4096, 'x'));
    f.close();
    Programa p;
    EXPECT_FALSE(IniciaPrograma(p, {QStringLiteral("velkor")}));
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens[0].first.startsWith(QStringLiteral("Não foi possível abrir o banco de dados local")));
    EXPECT_TRUE(EncerramentoPedido());
    EXPECT_FALSE(p.janela);
}

TEST_F(Inicio, BancoLocalAbertoPorOutroProgramaDizIssoEmPortugues)
{
    errosEsperados = true;
    const QString local = criaBancoLocal();
    // Another program holds the file with its own embedded engine, run on the
    // system's settings (not on the folder this process set up for itself).
    QProcess outro;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("FIREBIRD"));
    outro.setProcessEnvironment(ambiente);
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    ASSERT_FALSE(isql.isEmpty()) << "isql-fb (firebird3.0-utils) não instalado";
    outro.start(isql, {QStringLiteral("-user"), QStringLiteral("SYSDBA"), local});
    ASSERT_TRUE(outro.waitForStarted());
    outro.write("select 'ABERTO' from rdb$database;\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return outro.readAllStandardOutput().contains("ABERTO") ||
                                             outro.state() != QProcess::Running; },
                                30000));
    ASSERT_EQ(outro.state(), QProcess::Running);

    Programa p;
    EXPECT_FALSE(IniciaPrograma(p, {QStringLiteral("velkor")}));
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens[0].first.startsWith(QStringLiteral("O banco de dados local está aberto em outro programa")))
        << mensagens[0].first.toStdString();
    EXPECT_FALSE(mensagens[0].first.contains(QStringLiteral("engine"))) << "nada do texto do motor em inglês";
    EXPECT_EQ(mensagens[0].second, MsgErro);
    EXPECT_TRUE(EncerramentoPedido());
    outro.closeWriteChannel();
    EXPECT_TRUE(outro.waitForFinished(30000));
}

namespace {
// Another process holds the reservation `reserva` (flock -o: not the command
// it runs), until killed.
void seguraAReserva(QProcess &outra, const QString &reserva)
{
    outra.start(QStringLiteral("flock"), {QStringLiteral("-o"), QStringLiteral("-x"), reserva, QStringLiteral("sh"),
                                          QStringLiteral("-c"), QStringLiteral("echo reservado; exec sleep 600")});
    ASSERT_TRUE(outra.waitForStarted()) << "flock (util-linux) não instalado";
    ASSERT_TRUE(outra.waitForReadyRead(30000));
    ASSERT_EQ(outra.readLine().trimmed(), QByteArray("reservado"));
}
}  // namespace

TEST_F(Inicio, ARodadaQueUmaAtualizacaoReiniciaEsperaAAnteriorSoltarOBanco)
{
    // The run an update restarts may start while the run that restarted it
    // still holds the local file: it waits for the file (here held by another
    // process that ends a moment later), and opens it, telling nothing.
    const QString local = criaBancoLocal();
    const QString reserva = firebird::ArquivoReservaBanco(local);
    QProcess outra;
    ASSERT_NO_FATAL_FAILURE(seguraAReserva(outra, reserva));
    const qint64 pid = outra.processId();
    std::thread fim([pid] {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        ::kill(pid_t(pid), SIGKILL);
    });
    qputenv("VELKOR_REINICIO", "1");
    Programa p;
    const bool iniciou = IniciaPrograma(p, {QStringLiteral("velkor")});
    fim.join();
    outra.waitForFinished(30000);
    EXPECT_TRUE(iniciou);
    EXPECT_TRUE(p.dm && p.dm->conectado());
    EXPECT_TRUE(mensagens.empty()) << (mensagens.empty() ? std::string() : mensagens[0].first.toStdString());
    EXPECT_FALSE(qEnvironmentVariableIsSet("VELKOR_REINICIO"));
}

namespace {
struct CasoDono {
    const char *caso;
    bool outroUsuario;  // the holder is another user of the computer
};
void PrintTo(const CasoDono &c, std::ostream *os) { *os << c.caso; }
class BancoDeOutraExecucao : public velkor::teste::AmbienteInicio, public ::testing::WithParamInterface<CasoDono> {};
}  // namespace

TEST_P(BancoDeOutraExecucao, ACaixaDizQuemTemOBancoAberto)
{
    // Another run holds the local file (its reservation says whose): the box
    // names the program, its process and its user. A run of this user is
    // his to close; another user's is not, and the box says whose it is
    // instead of sending him to close a program he cannot see.
    const CasoDono &c = GetParam();
    errosEsperados = true;
    const QString local = criaBancoLocal();
    const QString reserva = firebird::ArquivoReservaBanco(local);
    QProcess outra;
    ASSERT_NO_FATAL_FAILURE(seguraAReserva(outra, reserva));
    const qint64 pid = outra.processId();
    const QString usuario = c.outroUsuario ? QStringLiteral("outra.pessoa") : NomeDoUsuario(::geteuid());
    {
        QFile f(reserva);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("programa=velkor\nprocesso=%1\nusuario=%2\n").arg(pid).arg(usuario).toUtf8());
    }
    Programa p;
    EXPECT_FALSE(IniciaPrograma(p, {QStringLiteral("velkor")}));
    outra.kill();
    outra.waitForFinished(30000);
    ASSERT_EQ(mensagens.size(), 1u);
    const QString &texto = mensagens[0].first;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("O banco de dados local está aberto em outro programa"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Quem o tem aberto: o programa velkor, processo %1, do usuário %2.")
                                   .arg(pid)
                                   .arg(usuario)))
        << texto.toStdString();
    EXPECT_EQ(texto.contains(QStringLiteral("Feche o outro programa")), !c.outroUsuario) << texto.toStdString();
    EXPECT_EQ(texto.contains(QStringLiteral("outro usuário deste computador (outra.pessoa)")), c.outroUsuario)
        << texto.toStdString();
    EXPECT_EQ(mensagens[0].second, MsgErro);
}

INSTANTIATE_TEST_SUITE_P(Donos, BancoDeOutraExecucao,
                         ::testing::Values(CasoDono{"deste usuário", false}, CasoDono{"de outro usuário", true}));

TEST_F(Inicio, BancoLocalSemComoReservarDizIssoENomeiaAPasta)
{
    // The local file's reservation cannot be written beside it (here a folder
    // planted under its name): the start says so and names the folder, and
    // sends nobody to close another program.
    errosEsperados = true;
    const QString local = criaBancoLocal();
    ASSERT_TRUE(QDir().mkpath(local + QStringLiteral(".reserva")));
    Programa p;
    EXPECT_FALSE(IniciaPrograma(p, {QStringLiteral("velkor")}));
    ASSERT_EQ(mensagens.size(), 1u);
    const QString &texto = mensagens[0].first;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Não foi possível abrir o banco de dados local"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("\"%1\"").arg(QFileInfo(local).absolutePath()))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("outro programa"))) << texto.toStdString();
    EXPECT_EQ(mensagens[0].second, MsgErro);
    EXPECT_TRUE(EncerramentoPedido());
}

TEST(InicioDoPrograma, SinalDeTerminoEncerraComACaixaDeErroDoBancoAberta)
{
    // The program itself, in its own folder with a local file that is no database:
    // it stops on the error box until someone answers it, or a signal comes.
    QTemporaryDir pasta;
    const QString programa = pasta.filePath(QStringLiteral("velkor"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELKOR_PROGRAMA), programa));
    QDir(pasta.path()).mkpath(QStringLiteral("Dados"));
    QFile banco(pasta.filePath(QStringLiteral("Dados/VELKOR.FDB")));
    ASSERT_TRUE(banco.open(QIODevice::WriteOnly));
    banco.write(QByteArray(4096, 'x'));
    banco.close();

    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char *xdg : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        ambiente.insert(QLatin1String(xdg), pasta.filePath(QLatin1String(xdg)));
    p.setProcessEnvironment(ambiente);
    p.start(programa, {});
    ASSERT_TRUE(p.waitForStarted());
    // Once the program handles the signal itself (before that, it would just die of it).
    const auto trata = [&] {
        QFile status(QStringLiteral("/proc/%1/status").arg(p.processId()));
        if (!status.open(QIODevice::ReadOnly)) return false;
        for (const QByteArray &linha : status.readAll().split('\n'))
            if (linha.startsWith("SigCgt:")) return ((linha.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1) != 0;
        return false;
    };
    ASSERT_TRUE(QTest::qWaitFor(trata, 30000));
    ::kill(pid_t(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(30000)) << "o programa seguiu parado na caixa de erro";
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

TEST_F(Inicio, SemConexaoNaoDeixaJanelaAbertaSemBanco)
{
    errosEsperados = true;
    // A profile that names no database: nothing connects.
    PerfilConexao::grava(QStringLiteral("Usuario"), QStringLiteral("MARIA"));
    Programa p;
    EXPECT_FALSE(IniciaPrograma(p, {QStringLiteral("velkor")}));
    EXPECT_TRUE(mostrou(QStringLiteral("Não foi possível conectar ao banco de dados. O sistema será fechado.")));
    EXPECT_TRUE(EncerramentoPedido());
}

// A suffix whose values are missing gets the dialog for that suffix: given
// up there, the program does not run without a database; filled, the
// suffix's values are written and connect.
TEST_F(Inicio, SufixoSemValoresNaoDeixaOProgramaSemBanco)
{
    const QString banco = copiaTemplate(QStringLiteral("PERFIL.FDB"));
    PerfilConexao::grava(QStringLiteral("Database"), banco);
    PerfilConexao::grava(QStringLiteral("User"), QStringLiteral("SYSDBA"));
    PerfilConexao::grava(QStringLiteral("Senha"), QStringLiteral("masterkey"));
    QStringList sufixos;
    bool preenche = false;
    TDm::DefineDialogoConexao([&](const TDm::PedidoConexao &pedido) {
        sufixos << pedido.sufixo;
        EXPECT_EQ(pedido.motivo, QStringLiteral("O perfil de conexão não diz onde está o banco de dados."));
        if (preenche)
            return !GravaDadosConexao({QStringLiteral("Firebird"), QStringLiteral("3050"), banco,
                                       QStringLiteral("SYSDBA"), QStringLiteral("masterkey"), QString(), false},
                                      pedido.sufixo)
                        .has_value();
        PedeEncerramento(0);
        return false;
    });
    {
        Programa p;
        EXPECT_FALSE(IniciaPrograma(p, {QStringLiteral("velkor"), QStringLiteral("matriz")}));
        EXPECT_TRUE(EncerramentoPedido());
        EXPECT_EQ(sufixos, QStringList{QStringLiteral("matriz")});
    }
    LimpaEncerramento();
    preenche = true;
    Programa p;
    ASSERT_TRUE(IniciaPrograma(p, {QStringLiteral("velkor"), QStringLiteral("matriz")}));
    EXPECT_EQ(p.dm->database(), banco);
    EXPECT_EQ(PerfilConexao::valor(QStringLiteral("DATABASEMATRIZ"))->toString(), banco);
}

TEST_F(Inicio, SemServicoDeAtualizacaoOInicioSegue)
{
    criaBancoLocal();
    Programa p;
    ASSERT_TRUE(IniciaPrograma(p, {QStringLiteral("velkor")}));
    TFSpashScreen splash;
    splash.procedimento(QStringLiteral("Verificando atualização em nossos servidores."));
    splash.verificaatualizacao();  // nothing configured: as unreachable, quietly
    EXPECT_EQ(splash.LbProcedimento->text(), QStringLiteral("Verificando atualização em nossos servidores."));
    EXPECT_TRUE(splash.PbProgresso->isHidden());
    EXPECT_FALSE(EncerramentoPedido());
}

TEST_F(Inicio, PrimeiroInicioCifraAsSenhasComAChaveNovaEOutraEstacaoSemElaEncerra)
{
    const QString local = criaBancoLocal();
    {
        TDm antigo(QStringLiteral("versao-anterior"));
        antigo.ConectaBanco(local, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        teste::GravaSenhasDeVersaoAnterior(antigo);
    }
    QString chave;
    {
        Programa p;
        ASSERT_TRUE(IniciaPrograma(p, {QStringLiteral("velkor")}));
        EXPECT_TRUE(mensagens.empty());
        chave = Instalacao::ChaveCifra();
        EXPECT_EQ(chave.size(), 93);
        CarregaConfSessao();
        EXPECT_EQ(sessao().InfoCfg.Cfg_wsSms, teste::SmsAntigo);
        sessao().InfoUsuario.Usr_EmpCodigo = 901;
        CarregaEmpSessao();
        EXPECT_EQ(sessao().InfoMailCliente.Mail_password, teste::SenhaEmailAntiga1);
    }

    // Another workstation of the same database, without the key (the file
    // taken to another computer, without the key file beside it).
    ASSERT_TRUE(QFile::remove(ArquivoChaveLocal(local)));
    QTemporaryDir outra;
    Instalacao::defineArquivo(outra.filePath(QStringLiteral("instalacao.ini")));
    errosEsperados = true;
    LimpaEncerramento();
    Programa p;
    EXPECT_FALSE(IniciaPrograma(p, {QStringLiteral("velkor")}));
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].second, int(MsgErro));
    EXPECT_TRUE(mensagens[0].first.contains(QStringLiteral("esta instalação ainda não tem essa chave")))
        << mensagens[0].first.toStdString();
    EXPECT_TRUE(mensagens[0].first.endsWith(QStringLiteral("O sistema será fechado.")));
    EXPECT_TRUE(EncerramentoPedido());
    EXPECT_EQ(CodigoEncerramento(), 1);
    EXPECT_TRUE(Instalacao::ChaveCifra().isEmpty());

    // With the key copied, it starts.
    Instalacao::defineValor(QStringLiteral("cifra/chave"), chave);
    mensagens.clear();
    LimpaEncerramento();
    Programa copiada;
    EXPECT_TRUE(IniciaPrograma(copiada, {QStringLiteral("velkor")}));
    EXPECT_TRUE(mensagens.empty());
}

TEST_F(Inicio, AChaveQueNaoPodeFicarAoLadoDoBancoNaoMarcaOBanco)
{
    // Something that is no file under the key file's name (a folder): the
    // key cannot be kept beside the database, where the other users of this
    // computer look for it. The start marks the database with no key they
    // would not have: it is refused, saying so, and nothing changes. Without
    // that folder, it starts.
    const QString local = criaBancoLocal();
    ASSERT_TRUE(QDir().mkdir(ArquivoChaveLocal(local)));
    errosEsperados = true;
    {
        Programa p;
        EXPECT_FALSE(IniciaPrograma(p, {QStringLiteral("velkor")}));
    }
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].second, int(MsgErro));
    EXPECT_TRUE(mensagens[0].first.contains(QStringLiteral("não pôde ser guardada ao lado dele")))
        << mensagens[0].first.toStdString();
    EXPECT_TRUE(Instalacao::ChaveCifra().isEmpty());
    {
        TDm dm(QStringLiteral("olhada"));
        dm.ConectaBanco(local, QStringLiteral("SYSDBA"), Instalacao::SenhaAdministradorLocal());
        QSqlQuery q = dm.executa(QStringLiteral("select cfg_conferecifra from config"));
        ASSERT_TRUE(q.next());
        EXPECT_TRUE(q.value(0).toString().isEmpty());
    }

    ASSERT_TRUE(QDir().rmdir(ArquivoChaveLocal(local)));
    mensagens.clear();
    LimpaEncerramento();
    Programa p;
    EXPECT_TRUE(IniciaPrograma(p, {QStringLiteral("velkor")}));
    EXPECT_TRUE(mensagens.empty());
    EXPECT_FALSE(Instalacao::ChaveCifra().isEmpty());
}

TEST_F(Inicio, DepoisDeUmFechamentoNormalNadaEDito)
{
    const QString local = criaBancoLocal();
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        Programa p;
        ASSERT_TRUE(IniciaPrograma(p, {QStringLiteral("velkor")}));
        EXPECT_TRUE(QFileInfo::exists(ArquivoMarcaExecucao(local)));
    }
    EXPECT_FALSE(QFileInfo::exists(ArquivoMarcaExecucao(local)));
    EXPECT_TRUE(mensagens.empty());
}

TEST_F(Inicio, AMarcaDeixadaPorUmaExecucaoSemFechamentoFazOInicioSugerirAVerificacaoUmaVez)
{
    // The mark a killed run leaves (the rule tests kill one for real).
    const QString local = criaBancoLocal();
    QFile marca(ArquivoMarcaExecucao(local));
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.write("processo=2147483646\ninicio=2026-01-01T08:00:00.000\n");
    marca.close();

    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        mensagens.clear();
        Programa inicio;
        ASSERT_TRUE(IniciaPrograma(inicio, {QStringLiteral("velkor")}));
        EXPECT_EQ(mostrou(AvisoExecucaoInterrompida()), vez == 1);
        EXPECT_EQ(mensagens.size(), vez == 1 ? 1u : 0u);
    }
    EXPECT_FALSE(QFileInfo::exists(ArquivoMarcaExecucao(local)));
}
