// velkor-dbinit [-v] [--mantem-copia] <database>: creates the database when
// the file is missing and applies the program's schema scripts it lacks; a
// local file then gets its cipher key beside it (GuardaChaveAoLadoDoBanco). A
// database on a server ("host/port:path") is created there by the server when
// it has no file at that path, otherwise updated while no other workstation is
// attached; both as the administrator given by ISC_USER (SYSDBA when unset)
// with the password of ISC_PASSWORD, of the connection profile naming that
// database, or typed on the terminal. Each
// step goes to stdout as it happens (with -v, each statement too). The backup
// made before a migration is removed once it went well, unless
// --mantem-copia. -h/--help prints the usage; any other option is refused
// before anything is touched.

#include "core/custodia/chavecifra.h"
#include "core/custodia/custodia.h"
#include "core/custodia/chavelocal.h"
#include "core/database/dm.h"
#include "core/base/instalacao.h"
#include "core/base/programa.h"
#include "core/base/sinais.h"
#include "core/database/migracao.h"
#include "core/database/perfilconexao.h"
#include "core/database/firebird.h"
#include "core/custodia/motorlocal.h"
#include "core/custodia/preparabanco.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {
const char *const Uso =
    "uso: velkor-dbinit [-v] [--mantem-copia] <arquivo.fdb | servidor/porta:caminho.fdb>\n"
    "Cria o banco de dados quando o arquivo não existe e aplica os scripts que lhe faltam.\n"
    "Um banco num servidor é criado pelo servidor no caminho indicado quando ele não o encontra;\n"
    "um que já existe só é atualizado quando nenhuma outra estação está conectada. No servidor\n"
    "o usuário é o de ISC_USER (SYSDBA sem ela) e a senha a de ISC_PASSWORD, a do perfil de\n"
    "conexão que indica esse banco, ou a digitada no terminal.\n"
    "Antes de aplicar scripts a um banco existente faz uma cópia de segurança dele\n"
    "(<arquivo.fdb>.antes-da-atualizacao.fbk), que volta ao lugar do banco se a atualização\n"
    "falhar ou for interrompida e é apagada quando ela termina bem.\n"
    "Num banco deste computador, guarda ao lado dele (<arquivo.fdb>.chave) a chave de cifra\n"
    "das senhas guardadas no banco, que os usuários que abrem o banco leem.\n"
    "  -v              mostra cada instrução aplicada\n"
    "  --mantem-copia  guarda a cópia de segurança também depois de uma atualização bem feita\n"
    "  -h, --help      mostra esta ajuda e sai\n";

// The server's administrator: ISC_USER and ISC_PASSWORD (the engine's own
// tools read them too), else the connection profile when it names this
// database, else a password typed on the terminal without echo. Never an
// argument: the command line is visible to every user of the computer.
velkor::DadosConexao AcessoAoServidor(const QString &database)
{
    using velkor::PerfilConexao;
    velkor::DadosConexao d{database, qEnvironmentVariable("ISC_USER", QStringLiteral("SYSDBA")),
                           qEnvironmentVariable("ISC_PASSWORD")};
    if (!d.senha.isEmpty()) return d;
    const velkor::DadosConexao perfil = PerfilConexao::le(QString());
    if (perfil.conexao() == database && !perfil.senha.isEmpty()) {
        if (!qEnvironmentVariableIsSet("ISC_USER") && !perfil.usuario.isEmpty()) d.usuario = perfil.usuario;
        d.senha = perfil.senha;
        return d;
    }
    if (!isatty(STDIN_FILENO)) return d;
    std::fprintf(stderr, "Senha de %s em %s: ", qPrintable(d.usuario), qPrintable(database));
    termios antes{};
    const bool terminal = tcgetattr(STDIN_FILENO, &antes) == 0;
    if (terminal) {
        termios semEco = antes;
        semEco.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &semEco);
    }
    char buf[256] = {};
    if (std::fgets(buf, sizeof buf, stdin)) {
        d.senha = QString::fromLocal8Bit(buf);
        while (d.senha.endsWith(u'\n') || d.senha.endsWith(u'\r')) d.senha.chop(1);
    }
    if (terminal) tcsetattr(STDIN_FILENO, TCSAFLUSH, &antes);
    std::fprintf(stderr, "\n");
    return d;
}

void linha(const QString &texto)
{
    std::printf("%s\n", qPrintable(texto));
    std::fflush(stdout);  // read line by line by whoever runs the tool
}

// A local database's cipher key beside it, with its owner, group and mode,
// for every user who opens it (a new database's made now, taken by the first
// start). What stands in the way is told; the database is ready all the same.
void preparaChave(const QString &caminho, const velkor::DadosConexao &acesso)
{
    using namespace velkor;
    TDm dm(QStringLiteral("VelkorChave"));
    dm.ConectaBanco(caminho, acesso.usuario, acesso.senha);
    const Desfecho d = GuardaChaveAoLadoDoBanco(dm);
    if (!d.texto.isEmpty())
        linha(d.texto);
    else
        linha(QStringLiteral("Chave de cifra do banco em \"%1\"").arg(ArquivoChaveLocal(caminho)));
}
}  // namespace

int main(int argc, char *argv[])
{
    using namespace velkor;
    QCoreApplication app(argc, argv);
    // The installation settings (the local administrator password) are the program's.
    DefineNomesDoPrograma();
    InstalaCustodia();
    bool detalhado = false;
    CopiaAposMigracao copia = CopiaAposMigracao::Remove;
    QStringList arquivos;
    for (const QString &a : app.arguments().mid(1)) {
        if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            std::printf("%s", Uso);
            return 0;
        }
        if (a == QLatin1String("-v")) {
            detalhado = true;
        } else if (a == QLatin1String("--mantem-copia")) {
            copia = CopiaAposMigracao::Mantem;
        } else if (a.startsWith(u'-')) {
            std::fprintf(stderr, "velkor-dbinit: opção desconhecida: %s\n%s", qPrintable(a), Uso);
            return 2;
        } else {
            arquivos << a;
        }
    }
    if (arquivos.size() != 1) {
        std::fprintf(stderr, "%s", Uso);
        return 2;
    }
    const bool servidor = !firebird::bancoLocal(arquivos.front());
    const QString caminho = servidor ? arquivos.front() : QFileInfo(arquivos.front()).absoluteFilePath();
    const DadosConexao acesso = servidor ? AcessoAoServidor(caminho) : DadosConexao{caminho, QStringLiteral("SYSDBA"),
                                                                                    Instalacao::SenhaAdministradorLocal()};
    if (acesso.senha.isEmpty()) {
        std::fprintf(stderr, "velkor-dbinit: informe a senha de %s no servidor (ISC_PASSWORD)\n",
                     qPrintable(acesso.usuario));
        return 2;
    }
    // A termination signal ends the tool even while it waits inside the
    // engine; what was half done is finished or undone by its next run.
    TerminaNosSinaisDeTermino();
    firebird::defineAvisoMotorParado([](const QString &texto) {
        std::fprintf(stderr, "%s O velkor-dbinit continua aguardando; para desistir, interrompa-o (Ctrl+C).\n",
                     qPrintable(texto));
        return true;
    });
    // The engine's folder beside the tool, or the system's settings and why.
    firebird::PreparaMotorLocal();
    if (!firebird::AvisoMotorLocal().isEmpty()) linha(firebird::AvisoMotorLocal());
    if (!servidor && !firebird::AvisoTravasMotor().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(firebird::AvisoTravasMotor()));
        return 1;
    }
    AvisosMigracao avisos;
    avisos.passo = linha;
    if (detalhado) avisos.instrucao = linha;
    try {
        const ResultadoPreparo r = PreparaBanco(caminho, acesso.usuario, acesso.senha, ScriptsDoPrograma(), avisos, copia);
        if (!r.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(r.mensagem));
            if (!r.migracao.instrucao.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(r.migracao.instrucao));
            return 1;
        }
        linha(QStringLiteral("Versão do banco: %1 (era %2)").arg(r.migracao.versaoFinal).arg(r.migracao.versaoInicial));
        for (const QString &aviso : r.migracao.avisos) linha(aviso);
        if (!servidor) preparaChave(caminho, acesso);
    } catch (const ErroBanco &e) {
        std::fprintf(stderr, "Erro: %s\n", qPrintable(e.mensagem()));
        return 1;
    }
    return 0;
}
