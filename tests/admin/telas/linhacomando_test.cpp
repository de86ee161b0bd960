// The program's command-line options, run as the administrator runs them: the
// real executable on a terminal of its own, the password typed at its prompts.

#include "fixturelogin.h"

#include "admin/telas/frmlogin.h"
#include "core/custodia/reservalocal.h"
#include "servidorfirebird.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QSqlQuery>
#include <QTest>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <vector>

extern char **environ;

using namespace velkor;
using velkor::teste::Colaborador;
using velkor::teste::ComLogin;

namespace {
const char *const Programa = VELKOR_PROGRAMA;
// The prompts the options ask at: each one seen gets the next answer.
const QList<QByteArray> Prompts{"de suporte: ", "do banco de dados: ", "(s/n): "};

int promptsVistos(const QByteArray &saida)
{
    int n = 0;
    for (const QByteArray &p : Prompts) n += int(saida.count(p));
    return n;
}

struct Execucao {
    int codigo = -1;
    QString saida;
};

// The program with these arguments on a new terminal; each time it asks for
// the password the next answer is typed, after `antesDaResposta` (given the
// answer's index) when there is one. The settings go under configuracao.
Execucao rodaNoTerminal(const QStringList &argumentos, const QStringList &respostas, const QString &configuracao,
                        const std::function<void(int)> &antesDaResposta = {})
{
    std::vector<QByteArray> args{QByteArray(Programa)};
    for (const QString &a : argumentos) args.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> ambiente{"XDG_CONFIG_HOME=" + configuracao.toLocal8Bit()};
    for (char **e = environ; *e; ++e)
        if (!QByteArray(*e).startsWith("XDG_CONFIG_HOME=")) ambiente.emplace_back(*e);
    std::vector<char *> envp;
    for (QByteArray &e : ambiente) envp.push_back(e.data());
    envp.push_back(nullptr);

    int terminal = -1;
    const pid_t filho = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (filho == 0) {
        execve(Programa, argv.data(), envp.data());
        _exit(127);
    }
    Execucao r;
    if (filho < 0) {
        ADD_FAILURE() << "forkpty falhou";
        return r;
    }
    QByteArray saida;
    int respondidas = 0;
    for (;;) {
        pollfd p{terminal, POLLIN, 0};
        // Only a guard against a program that hangs: nothing here measures time.
        if (poll(&p, 1, 120000) <= 0) {
            ADD_FAILURE() << "o programa parou de responder: " << saida.constData();
            kill(filho, SIGKILL);
            break;
        }
        char bloco[512];
        const ssize_t n = read(terminal, bloco, sizeof bloco);
        if (n <= 0) break;  // the program closed the terminal
        saida.append(bloco, n);
        if (respondidas < respostas.size() && promptsVistos(saida) > respondidas) {
            if (antesDaResposta) antesDaResposta(respondidas);
            const QByteArray linha = respostas.at(respondidas++).toUtf8() + '\n';
            if (write(terminal, linha.constData(), size_t(linha.size())) != linha.size()) ADD_FAILURE() << "escrita";
        }
    }
    close(terminal);
    int status = 0;
    waitpid(filho, &status, 0);
    r.codigo = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.saida = QString::fromUtf8(saida).remove(u'\r');
    return r;
}

class LinhaDeComando : public ComLogin {
protected:
    QString configuracao() const { return pasta.filePath(QStringLiteral("config")); }
    QString arquivoInstalacao() const { return configuracao() + QStringLiteral("/ZN4SISTEMAS/Velko/instalacao.ini"); }
    // The option works on the database of the connection profile: this
    // test's, which one run of the program at a time may hold.
    Execucao rodaNoBanco(const QStringList &argumentos, const QStringList &respostas)
    {
        perfil(banco().caminho(), QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        const QString usuario = dm().usuario(), senha = dm().senha();
        dm().Desconecta();
        firebird::LiberaBancoLocal(banco().caminho());
        const Execucao r = rodaNoTerminal(argumentos, respostas, configuracao());
        dm().ConectaBanco(banco().caminho(), usuario, senha);
        return r;
    }
    // The workstation's connection profile, which its user can edit.
    void perfil(const QString &database, const QString &usuario, const QString &senha) const
    {
        QSettings perfil(configuracao() + QStringLiteral("/ZN4SISTEMAS/Velko.conf"), QSettings::IniFormat);
        perfil.setValue(QStringLiteral("Database"), database);
        if (!usuario.isEmpty()) perfil.setValue(QStringLiteral("User"), usuario);
        if (!senha.isEmpty()) perfil.setValue(QStringLiteral("Senha"), senha);
    }
    QString senhaGuardada()
    {
        return umValor(QStringLiteral("select cfg_senhasuporte from config where cfg_codigo = 1")).toString();
    }
    // The database administrator's password of this installation's local
    // database, in the settings file the program reads.
    void administradorLocal()
    {
        Instalacao::defineArquivo(arquivoInstalacao());
        Instalacao::defineValor(QStringLiteral("banco/senha_local"), AdministradorLocal);
    }
    // The support lines of the settings file, as the program left them.
    QString suporteNoArquivo() const
    {
        return QSettings(arquivoInstalacao(), QSettings::IniFormat).value(QStringLiteral("suporte/senha")).toString();
    }
    static inline const QString AdministradorLocal = QStringLiteral("Adm-Local-77");
};
}  // namespace

TEST_F(LinhaDeComando, AjudaERecusasNaoGravamNada)
{
    struct Caso {
        QStringList argumentos, respostas;
        int codigo;
        QString trecho;
    } casos[] = {
        {{QStringLiteral("--help")}, {}, 0, QStringLiteral("--define-senha-suporte")},
        // A local database's key is beside it, not copied from a first station.
        {{QStringLiteral("--help")}, {}, 0,
         QStringLiteral("(<arquivo>.chave), onde cada usuário deste computador que o usa a encontra")},
        {{QStringLiteral("-h")}, {}, 0, QStringLiteral("Uso: velkor [perfil]")},
        {{QStringLiteral("--nao-existe")}, {}, 2, QStringLiteral("Opção inválida: --nao-existe")},
        {{QStringLiteral("--define-senha-suporte"), QStringLiteral("x")}, {}, 2, QStringLiteral("Opção inválida")},
        {{QStringLiteral("--define-senha-suporte")},
         {QStringLiteral("SYSDBA"), AdministradorLocal, QStringLiteral("curta")}, 1,
         QStringLiteral("A senha de suporte deve ter pelo menos 8 caracteres. Nada foi alterado.")},
        {{QStringLiteral("--define-senha-suporte")},
         {QStringLiteral("SYSDBA"), AdministradorLocal, QStringLiteral("Segredo-123"), QStringLiteral("Segredo-124")}, 1,
         QStringLiteral("As senhas não conferem. Nada foi alterado.")},
    };
    // Without a database to keep it in, nothing is asked.
    const Execucao semBanco = rodaNoTerminal({QStringLiteral("--define-senha-suporte")}, {}, configuracao());
    EXPECT_EQ(semBanco.codigo, 1);
    EXPECT_TRUE(semBanco.saida.contains(QStringLiteral("Nenhum banco de dados configurado nesta estação. Nada foi alterado.")))
        << semBanco.saida.toStdString();
    EXPECT_FALSE(semBanco.saida.contains(QStringLiteral("Nova senha de suporte: ")));
    EXPECT_FALSE(QFile::exists(arquivoInstalacao()));
    administradorLocal();
    for (const Caso &c : casos) {
        const Execucao r = rodaNoBanco(c.argumentos, c.respostas);
        EXPECT_EQ(r.codigo, c.codigo) << c.argumentos.join(u' ').toStdString() << "\n" << r.saida.toStdString();
        EXPECT_TRUE(r.saida.contains(c.trecho)) << r.saida.toStdString();
        EXPECT_FALSE(r.saida.contains(QStringLiteral("Segredo"))) << "a senha não aparece no terminal";
        EXPECT_FALSE(r.saida.contains(AdministradorLocal)) << "nem a do administrador";
        EXPECT_TRUE(suporteNoArquivo().isEmpty()) << c.argumentos.join(u' ').toStdString();
        EXPECT_TRUE(senhaGuardada().isEmpty());
        EXPECT_EQ(umValor(QStringLiteral("select count(*) from logsql where log_tela = 'Senha de suporte'")).toInt(), 0);
    }

    // Without a terminal the password is not read at all.
    QProcess semTerminal;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), configuracao());
    semTerminal.setProcessEnvironment(ambiente);
    semTerminal.start(QString::fromLocal8Bit(Programa), {QStringLiteral("--define-senha-suporte")});
    semTerminal.write("Segredo-123\nSegredo-123\n");
    semTerminal.closeWriteChannel();
    ASSERT_TRUE(semTerminal.waitForFinished(-1));
    EXPECT_EQ(semTerminal.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(semTerminal.readAllStandardError())
                    .contains(QStringLiteral("A senha de suporte deve ser digitada em um terminal.")));
    EXPECT_TRUE(suporteNoArquivo().isEmpty());
    EXPECT_TRUE(senhaGuardada().isEmpty());
}

TEST_F(LinhaDeComando, SenhaDefinidaNoTerminalAbreOSuporteNoLogin)
{
    insere(Colaborador{});
    administradorLocal();
    const Execucao r = rodaNoBanco({QStringLiteral("--define-senha-suporte")},
                                   {QStringLiteral("SYSDBA"), AdministradorLocal, QStringLiteral("Segredo-123"),
                                    QStringLiteral("Segredo-123")});
    ASSERT_EQ(r.codigo, 0) << r.saida.toStdString();
    EXPECT_TRUE(r.saida.contains(QStringLiteral("Nova senha de suporte: ")));
    EXPECT_TRUE(r.saida.contains(QStringLiteral("Repita a senha de suporte: ")));
    EXPECT_TRUE(r.saida.contains(QStringLiteral("Senha de suporte definida no banco de dados ") + banco().caminho()))
        << r.saida.toStdString();
    EXPECT_FALSE(r.saida.contains(QStringLiteral("egredo")) || r.saida.contains(QStringLiteral("EGREDO")))
        << "sem eco: " << r.saida.toStdString();

    // In the database, where the workstation's OS user cannot drop it, and
    // audited; nothing in the settings file.
    EXPECT_TRUE(senhaGuardada().startsWith(QStringLiteral("pbkdf2-sha256$"))) << senhaGuardada().toStdString();
    EXPECT_FALSE(senhaGuardada().toUpper().contains(QStringLiteral("SEGREDO")));
    EXPECT_EQ(umValor(QStringLiteral("select log_sql from logsql where log_tela = 'Senha de suporte'")).toString(),
              QStringLiteral("UPDATE CONFIG: SENHA DE SUPORTE TROCADA (--define-senha-suporte, com o administrador do "
                             "banco de dados)"));
    QFile arquivo(arquivoInstalacao());
    EXPECT_FALSE(arquivo.open(QIODevice::ReadOnly) && arquivo.readAll().contains("pbkdf2-sha256"));

    // The program reads what the option wrote: the real login window.
    TFrmLogin janela(nullptr, dm());
    janela.show();
    QApplication::setActiveWindow(&janela);
    janela.EdUsuario->setFocus();
    QTest::keyClicks(janela.EdUsuario, QStringLiteral("suporte"));
    janela.EdSenha->setFocus();
    QTest::keyClicks(janela.EdSenha, QStringLiteral("segredo-124"));
    QTest::keyClick(janela.EdSenha, Qt::Key_Return);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Usuário ou senha incorreto, por favor verifique")});
    EXPECT_TRUE(janela.isVisible());
    EXPECT_FALSE(sessao().SessaoSuporte);
    EXPECT_FALSE(supervisorVisivel);

    janela.EdSenha->clear();
    janela.EdSenha->setFocus();
    QTest::keyClicks(janela.EdSenha, QStringLiteral("segredo-123"));  // the field types capitals, as the option stored
    QTest::keyClick(janela.EdSenha, Qt::Key_Return);
    EXPECT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(janela.resultado(), ResultadoLogin::Suporte);
    EXPECT_FALSE(janela.isVisible());
    EXPECT_TRUE(sessao().SessaoSuporte);
    EXPECT_TRUE(supervisorVisivel) << "o menu Supervisor fica ao alcance";
    EXPECT_EQ(rotuloUsuario, QStringLiteral("SUPORTE - SUPERVISOR"));
    EXPECT_EQ(campo(QStringLiteral("col_logado"), 1).toInt(), 0);
}

namespace {
// The support sessions written down in the audit log.
int sessoesDeSuporte(TDm &dm)
{
    QSqlQuery q = dm.executa(QStringLiteral("select count(*) from logsql where log_acao = 'S' and "
                                            "log_sql starting with 'SESSÃO DE SUPORTE' and log_usuario = '0 - SUPORTE'"));
    return q.next() ? q.value(0).toInt() : -1;
}

// A login as SUPORTE with `senha` in the real login window.
ResultadoLogin entraComoSuporte(TDm &dm, const QString &senha)
{
    TFrmLogin janela(nullptr, dm);
    janela.show();
    QApplication::setActiveWindow(&janela);
    janela.EdUsuario->setFocus();
    QTest::keyClicks(janela.EdUsuario, QStringLiteral("suporte"));
    janela.EdSenha->setFocus();
    QTest::keyClicks(janela.EdSenha, senha);
    QTest::keyClick(janela.EdSenha, Qt::Key_Return);
    return janela.resultado();
}
}  // namespace

// A set password is replaced only by whoever types it first; a forgotten one
// only with the database administrator's password. Every support session
// leaves its row in the audit log.
TEST_F(LinhaDeComando, TrocaExigeASenhaAtualOuOAdministradorDoBanco)
{
    insere(Colaborador{});
    administradorLocal();
    const QStringList primeira{QStringLiteral("SYSDBA"), AdministradorLocal, QStringLiteral("Segredo-123"),
                               QStringLiteral("Segredo-123")};
    ASSERT_EQ(rodaNoBanco({QStringLiteral("--define-senha-suporte")}, primeira).codigo, 0);
    const QString definida = senhaGuardada();
    ASSERT_FALSE(definida.isEmpty());
    // The workstation's own settings file decides nothing: without its
    // support lines the current password is still asked first.
    Instalacao::removeValor(QStringLiteral("suporte/senha"));

    struct Caso {
        QStringList argumentos, respostas;
        QString trecho;
    } recusas[] = {
        {{QStringLiteral("--define-senha-suporte")},
         {QStringLiteral("Errada-000"), QStringLiteral("Outra-4567"), QStringLiteral("Outra-4567")},
         QStringLiteral("A senha atual de suporte não confere. Nada foi alterado.")},
        {{QStringLiteral("--define-senha-suporte")},
         {QStringLiteral("Outra-4567"), QStringLiteral("Outra-4567")},
         QStringLiteral("A senha atual de suporte não confere. Nada foi alterado.")},
        {{QStringLiteral("--redefine-senha-suporte")},
         {QStringLiteral("ADMIN"), QStringLiteral("Adm-Local-77"), QStringLiteral("Outra-4567"), QStringLiteral("Outra-4567")},
         QStringLiteral("Usuário ou senha do administrador do banco de dados recusados. Nada foi alterado.")},
        {{QStringLiteral("--redefine-senha-suporte")},
         {QStringLiteral("SYSDBA"), QStringLiteral("plumvoxet"), QStringLiteral("Outra-4567"), QStringLiteral("Outra-4567")},
         QStringLiteral("Usuário ou senha do administrador do banco de dados recusados. Nada foi alterado.")},
    };
    for (const Caso &c : recusas) {
        // The settings file as the workstation's OS user could leave it.
        QSettings(arquivoInstalacao(), QSettings::IniFormat).remove(QStringLiteral("suporte"));
        const Execucao r = rodaNoBanco(c.argumentos, c.respostas);
        EXPECT_EQ(r.codigo, 1) << r.saida.toStdString();
        EXPECT_TRUE(r.saida.contains(c.trecho)) << r.saida.toStdString();
        EXPECT_EQ(senhaGuardada(), definida) << "nada mudou";
    }
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from logsql where log_tela = 'Senha de suporte'")).toInt(), 1)
        << "só a definição foi registrada";

    // With the current password.
    Execucao r = rodaNoBanco({QStringLiteral("--define-senha-suporte")},
                             {QStringLiteral("Segredo-123"), QStringLiteral("Outra-4567"), QStringLiteral("Outra-4567")});
    ASSERT_EQ(r.codigo, 0) << r.saida.toStdString();
    EXPECT_TRUE(r.saida.contains(QStringLiteral("Senha atual de suporte: ")));
    EXPECT_EQ(entraComoSuporte(dm(), QStringLiteral("segredo-123")), ResultadoLogin::Recusado);
    EXPECT_EQ(sessoesDeSuporte(dm()), 0);
    EXPECT_EQ(entraComoSuporte(dm(), QStringLiteral("outra-4567")), ResultadoLogin::Suporte);
    EXPECT_EQ(sessoesDeSuporte(dm()), 1);

    // Forgotten: the database administrator's credentials replace it.
    r = rodaNoBanco({QStringLiteral("--redefine-senha-suporte")},
                    {QStringLiteral("sysdba"), QStringLiteral("Adm-Local-77"), QStringLiteral("Nova-8910"),
                     QStringLiteral("Nova-8910")});
    ASSERT_EQ(r.codigo, 0) << r.saida.toStdString();
    EXPECT_FALSE(r.saida.contains(QStringLiteral("Adm-Local-77"))) << "sem eco";
    sessao().SessaoSuporte = false;
    EXPECT_EQ(entraComoSuporte(dm(), QStringLiteral("nova-8910")), ResultadoLogin::Suporte);
    EXPECT_EQ(sessoesDeSuporte(dm()), 2);
}

// A database without a support password gets its first one only with the
// database administrator's user and password: otherwise any user of a
// workstation could give himself the support session.
TEST_F(LinhaDeComando, PrimeiraSenhaSoComOAdministradorDoBanco)
{
    insere(Colaborador{});
    administradorLocal();
    const QString aviso = QStringLiteral("Este banco de dados ainda não tem senha de suporte; a primeira é definida com o "
                                         "usuário e a senha do administrador do banco de dados.");
    struct Caso {
        const char *nome;
        QStringList respostas;
    } recusas[] = {
        {"só a nova senha, duas vezes", {QStringLiteral("Segredo-123"), QStringLiteral("Segredo-123"),
                                         QStringLiteral("Segredo-123"), QStringLiteral("Segredo-123")}},
        {"outra senha do administrador", {QStringLiteral("SYSDBA"), QStringLiteral("Adm-Local-78"),
                                          QStringLiteral("Segredo-123"), QStringLiteral("Segredo-123")}},
    };
    for (const Caso &c : recusas) {
        const Execucao r = rodaNoBanco({QStringLiteral("--define-senha-suporte")}, c.respostas);
        EXPECT_EQ(r.codigo, 1) << c.nome << "\n" << r.saida.toStdString();
        EXPECT_TRUE(r.saida.contains(aviso)) << c.nome;
        EXPECT_TRUE(r.saida.contains(
            QStringLiteral("Usuário ou senha do administrador do banco de dados recusados. Nada foi alterado.")))
            << c.nome << "\n" << r.saida.toStdString();
        EXPECT_FALSE(r.saida.contains(QStringLiteral("Nova senha de suporte: "))) << c.nome;
        EXPECT_TRUE(senhaGuardada().isEmpty()) << c.nome;
    }
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from logsql where log_tela = 'Senha de suporte'")).toInt(), 0);
    EXPECT_EQ(entraComoSuporte(dm(), QStringLiteral("segredo-123")), ResultadoLogin::Recusado);

    const Execucao r = rodaNoBanco({QStringLiteral("--define-senha-suporte")},
                                   {QStringLiteral("sysdba"), AdministradorLocal, QStringLiteral("Segredo-123"),
                                    QStringLiteral("Segredo-123")});
    ASSERT_EQ(r.codigo, 0) << r.saida.toStdString();
    EXPECT_TRUE(r.saida.contains(QStringLiteral("Usuário administrador do banco de dados: ")));
    EXPECT_EQ(entraComoSuporte(dm(), QStringLiteral("segredo-123")), ResultadoLogin::Suporte);
}

// A hash written into the workstation's settings file (which its user can
// write) opens nothing: it reaches a database without a support password
// only when the database administrator, once his password is typed, says so.
TEST_F(LinhaDeComando, HashDoArquivoDaEstacaoSoComOAdministradorDoBanco)
{
    insere(Colaborador{});
    administradorLocal();
    DefineSenhaSuporte(QStringLiteral("INTRUSO-99"), 1000, QStringLiteral("teste"));
    const QString doArquivo = senhaGuardada();
    const auto poeNoArquivo = [&] {
        dm().executa(QStringLiteral("update config set cfg_senhasuporte = null where cfg_codigo = 1"));
        QSettings(arquivoInstalacao(), QSettings::IniFormat).setValue(QStringLiteral("suporte/senha"), doArquivo);
    };
    const auto auditoria = [&] {
        return umValor(QStringLiteral("select first 1 log_sql from logsql where log_tela = 'Senha de suporte' "
                                      "order by log_codigo desc"))
            .toString();
    };
    poeNoArquivo();

    // The login window neither reads nor brings it.
    EXPECT_EQ(entraComoSuporte(dm(), QStringLiteral("intruso-99")), ResultadoLogin::Recusado);
    EXPECT_TRUE(senhaGuardada().isEmpty());
    EXPECT_EQ(sessoesDeSuporte(dm()), 0);
    EXPECT_FALSE(sessao().SessaoSuporte);

    // The option without the administrator brings nothing either.
    Execucao r = rodaNoBanco({QStringLiteral("--define-senha-suporte")},
                             {QStringLiteral("SYSDBA"), QStringLiteral("errada-000")});
    EXPECT_EQ(r.codigo, 1) << r.saida.toStdString();
    EXPECT_TRUE(senhaGuardada().isEmpty());
    EXPECT_EQ(suporteNoArquivo(), doArquivo) << "nada mudou";

    // The administrator declines it: it leaves the file, and he sets another.
    r = rodaNoBanco({QStringLiteral("--define-senha-suporte")},
                    {QStringLiteral("SYSDBA"), AdministradorLocal, QStringLiteral("n"), QStringLiteral("Nova-12345"),
                     QStringLiteral("Nova-12345")});
    ASSERT_EQ(r.codigo, 0) << r.saida.toStdString();
    EXPECT_TRUE(r.saida.contains(QStringLiteral("Levar essa senha para o banco de dados? (s/n): ")));
    EXPECT_TRUE(r.saida.contains(QStringLiteral("A senha de suporte das configurações desta estação foi descartada.")));
    EXPECT_TRUE(suporteNoArquivo().isEmpty());
    EXPECT_EQ(entraComoSuporte(dm(), QStringLiteral("intruso-99")), ResultadoLogin::Recusado);
    EXPECT_EQ(entraComoSuporte(dm(), QStringLiteral("nova-12345")), ResultadoLogin::Suporte);

    // The administrator brings it, and says so in the audit log.
    sessao().SessaoSuporte = false;
    poeNoArquivo();
    r = rodaNoBanco({QStringLiteral("--redefine-senha-suporte")},
                    {QStringLiteral("SYSDBA"), AdministradorLocal, QStringLiteral("s")});
    ASSERT_EQ(r.codigo, 0) << r.saida.toStdString();
    EXPECT_TRUE(r.saida.contains(QStringLiteral("Senha de suporte trazida das configurações desta estação para o banco "
                                                "de dados ") +
                                 banco().caminho()))
        << r.saida.toStdString();
    EXPECT_FALSE(r.saida.contains(QStringLiteral("Nova senha de suporte: ")));
    EXPECT_EQ(senhaGuardada(), doArquivo);
    EXPECT_TRUE(suporteNoArquivo().isEmpty());
    EXPECT_EQ(auditoria(), QStringLiteral("UPDATE CONFIG: SENHA DE SUPORTE TROCADA (trazida das configurações da "
                                          "instalação, com o administrador do banco de dados)"));
    EXPECT_EQ(entraComoSuporte(dm(), QStringLiteral("intruso-99")), ResultadoLogin::Suporte);
}

// The office's database on a server, opened with the workstations' own
// database user: the first support password is set only by whoever the server
// itself confirms as that database's administrator. The workstation's user
// knows the local administrator password (he chose it) and can point his
// profile at a local file while the option waits for the administrator.
TEST_F(LinhaDeComando, NoServidorSoOAdministradorConfirmadoPeloServidorDefineASenha)
{
    teste::ServidorFirebird servidor;
    QString erro;
    ASSERT_TRUE(servidor.inicia(&erro)) << qPrintable(erro);
    const QString database = servidor.copiaModelo();
    ASSERT_FALSE(database.isEmpty());
    TDm escritorio(QStringLiteral("escritorio"));
    escritorio.ConectaBanco(database, QStringLiteral("SYSDBA"), servidor.senha());
    for (const char *sql : {"create user OPERADOR password 'operador1'", "create user GERENTE password 'gerente1'",
                            "grant rdb$admin to GERENTE", "grant all on config to OPERADOR",
                            "grant all on logsql to OPERADOR", "grant usage on generator gen_logsql to OPERADOR"})
        escritorio.executa(QString::fromLatin1(sql));
    const auto hashNoServidor = [&] {
        QSqlQuery q = escritorio.executa(QStringLiteral("select cfg_senhasuporte from config where cfg_codigo = 1"));
        return q.next() ? q.value(0).toString() : QStringLiteral("?");
    };
    const auto auditoria = [&] {
        QSqlQuery q = escritorio.executa(QStringLiteral("select count(*) from logsql where log_tela = 'Senha de suporte'"));
        return q.next() ? q.value(0).toInt() : -1;
    };
    administradorLocal();
    const QString perfilTrocado = banco().caminho();

    struct Caso {
        const char *nome;
        QString usuario, senha;
        bool trocaPerfil;  // at the administrator's prompt the profile names a local file
    } recusas[] = {
        {"perfil trocado na pergunta, senha local", QStringLiteral("SYSDBA"), AdministradorLocal, true},
        {"senha local, perfil no servidor", QStringLiteral("SYSDBA"), AdministradorLocal, false},
        {"usuário do banco que não o administra", QStringLiteral("OPERADOR"), QStringLiteral("operador1"), false},
        {"esse usuário, perfil trocado", QStringLiteral("OPERADOR"), QStringLiteral("operador1"), true},
    };
    for (const Caso &c : recusas) {
        SCOPED_TRACE(c.nome);
        perfil(database, QStringLiteral("OPERADOR"), QStringLiteral("operador1"));
        const Execucao r = rodaNoTerminal({QStringLiteral("--define-senha-suporte")},
                                          {c.usuario, c.senha, QStringLiteral("Segredo-123"), QStringLiteral("Segredo-123")},
                                          configuracao(), [&](int resposta) {
                                              if (resposta == 0 && c.trocaPerfil) perfil(perfilTrocado, {}, {});
                                          });
        EXPECT_EQ(r.codigo, 1) << r.saida.toStdString();
        EXPECT_TRUE(r.saida.contains(
            QStringLiteral("Usuário ou senha do administrador do banco de dados recusados. Nada foi alterado.")))
            << r.saida.toStdString();
        EXPECT_FALSE(r.saida.contains(QStringLiteral("Nova senha de suporte: ")));
        EXPECT_TRUE(hashNoServidor().isEmpty()) << hashNoServidor().toStdString();
        EXPECT_EQ(auditoria(), 0);
    }
    EXPECT_TRUE(senhaGuardada().isEmpty()) << "nem no arquivo local";

    // The holder of the database's RDB$ADMIN role sets it; the server's
    // SYSDBA replaces it.
    perfil(database, QStringLiteral("OPERADOR"), QStringLiteral("operador1"));
    Execucao r = rodaNoTerminal({QStringLiteral("--define-senha-suporte")},
                                {QStringLiteral("gerente"), QStringLiteral("gerente1"), QStringLiteral("Segredo-123"),
                                 QStringLiteral("Segredo-123")},
                                configuracao());
    ASSERT_EQ(r.codigo, 0) << r.saida.toStdString();
    EXPECT_TRUE(r.saida.contains(QStringLiteral("Senha de suporte definida no banco de dados ") + database))
        << r.saida.toStdString();
    const QString definida = hashNoServidor();
    EXPECT_TRUE(definida.startsWith(QStringLiteral("pbkdf2-sha256$"))) << definida.toStdString();
    EXPECT_EQ(auditoria(), 1);
    r = rodaNoTerminal({QStringLiteral("--redefine-senha-suporte")},
                       {QStringLiteral("sysdba"), servidor.senha(), QStringLiteral("Outra-4567"), QStringLiteral("Outra-4567")},
                       configuracao());
    ASSERT_EQ(r.codigo, 0) << r.saida.toStdString();
    EXPECT_NE(hashNoServidor(), definida);
    EXPECT_EQ(auditoria(), 2);
}

// The server's address in IPv6 form reaches the server all the same: the
// installation's administrator password, which the workstation's user chose,
// confirms nothing there; only the server's administrator sets the password.
TEST_F(LinhaDeComando, ServidorPorEnderecoIPv6SoComOAdministradorDoServidor)
{
    teste::ServidorFirebird servidor;
    servidor.escutaEmIPv6();
    QString erro;
    ASSERT_TRUE(servidor.inicia(&erro)) << qPrintable(erro);
    const QString database = servidor.copiaModelo();
    ASSERT_TRUE(database.startsWith(QStringLiteral("[::1]/"))) << qPrintable(database);
    TDm escritorio(QStringLiteral("escritorio"));
    escritorio.ConectaBanco(database, QStringLiteral("SYSDBA"), servidor.senha());
    const auto hashNoServidor = [&] {
        QSqlQuery q = escritorio.executa(QStringLiteral("select cfg_senhasuporte from config where cfg_codigo = 1"));
        return q.next() ? q.value(0).toString() : QStringLiteral("?");
    };
    administradorLocal();
    perfil(database, QStringLiteral("SYSDBA"), servidor.senha());

    Execucao r = rodaNoTerminal({QStringLiteral("--define-senha-suporte")},
                                {QStringLiteral("SYSDBA"), AdministradorLocal, QStringLiteral("Segredo-123"),
                                 QStringLiteral("Segredo-123")},
                                configuracao());
    EXPECT_EQ(r.codigo, 1) << r.saida.toStdString();
    EXPECT_TRUE(r.saida.contains(
        QStringLiteral("Usuário ou senha do administrador do banco de dados recusados. Nada foi alterado.")))
        << r.saida.toStdString();
    EXPECT_TRUE(hashNoServidor().isEmpty()) << hashNoServidor().toStdString();

    r = rodaNoTerminal({QStringLiteral("--define-senha-suporte")},
                       {QStringLiteral("SYSDBA"), servidor.senha(), QStringLiteral("Segredo-123"),
                        QStringLiteral("Segredo-123")},
                       configuracao());
    ASSERT_EQ(r.codigo, 0) << r.saida.toStdString();
    EXPECT_TRUE(hashNoServidor().startsWith(QStringLiteral("pbkdf2-sha256$"))) << hashNoServidor().toStdString();
}
