/*
 * Handles the command-line options: it prints the help, or sets or resets the support password at
 * the terminal. Both password options require a terminal, open the database through
 * BancoDoPrograma, demand the current password or the database administrator's login, and normally
 * end in gravaNovaSenhaSuporte. Passwords are read with echo off, and the terminal's former state
 * is kept in globals so that a signal handler can restore it. Prompts and outcomes go to stderr;
 * the exit code is 0 for success, 1 for a refusal or failure and 2 for an invalid option.
 */
#include "admin/linhacomando.h"

#include "admin/senhas.h"
#include "core/base/instalacao.h"
#include "core/base/programa.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/database/estacoesbanco.h"
#include "core/database/perfilconexao.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QUuid>

#include <QCoreApplication>
#include <QStringList>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <stdexcept>

#include <termios.h>
#include <unistd.h>

namespace velkor {

namespace {
constexpr int TamanhoMinimoSenha = 8;
constexpr int TamanhoMaximoLinha = 1024;

// The terminal as it was, for the signal handler that puts it back.
int g_fdTerminal = -1;
// Meaningful only while g_fdTerminal is 0 or more.
termios g_terminalAntes{};

// Restores the echo and then lets the signal do its default work. Raising it again under SIG_DFL
// ends the process by that same signal: after Ctrl+C the shell gets its echo back and still sees a
// program ended by SIGINT.
extern "C" void restauraTerminalNoSinal(int sinal)
{
    if (g_fdTerminal >= 0) tcsetattr(g_fdTerminal, TCSANOW, &g_terminalAntes);
    std::signal(sinal, SIG_DFL);
    std::raise(sinal);
}

void escreve(const QString &texto)
{
    // The text is converted to the locale's encoding, and the flush brings out a prompt that has
    // no line end before the program waits for input.
    std::fputs(texto.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

// One line from fd, without its end; nothing at the end of input.
std::optional<QByteArray> leLinha(int fd)
{
    QByteArray linha;
    for (;;) {
        char c = 0;
        // Reading byte by byte takes nothing beyond the line end, so input meant for the next
        // prompt is not lost in a buffer here.
        const ssize_t n = read(fd, &c, 1);
        // An interrupted read is not the end of input, so it is tried again.
        if (n < 0 && errno == EINTR) continue;
        // At the end of input or on an error, characters already read still count as a line: "abc"
        // without a line end returns "abc". Enter alone returns an empty line, which callers can
        // tell from no line at all.
        if (n <= 0) return linha.isEmpty() ? std::nullopt : std::optional<QByteArray>(linha);
        if (c == '\n') return linha;
        // Bytes past the limit are read and dropped up to the line end, so the rest of an overlong
        // line does not answer the next prompt.
        if (c != '\r' && linha.size() < TamanhoMaximoLinha) linha.append(c);
    }
}
}  // namespace

QString TextoAjudaLinhaComando()
{
    return QStringLiteral(
        "Uso: velkor [perfil]\n"
        "     velkor --define-senha-suporte\n"
        "     velkor --redefine-senha-suporte\n"
        "     velkor --help\n"
        "\n"
        "  perfil                   sufixo do perfil de conexão com o banco de dados\n"
        "  --define-senha-suporte   pede no terminal, duas vezes, a senha do usuário SUPORTE e\n"
        "                           guarda o hash dela (PBKDF2-SHA256 com sal) no banco de dados\n"
        "                           que o programa usa; a senha fica em maiúsculas, como a tela\n"
        "                           de login a digita, e tem pelo menos 8 caracteres; para\n"
        "                           trocar uma senha já definida, pede antes a senha atual;\n"
        "                           num banco que ainda não tem senha de suporte, pede antes\n"
        "                           o usuário e a senha do administrador do banco de dados\n"
        "  --redefine-senha-suporte troca uma senha de suporte esquecida, depois de pedir o\n"
        "                           usuário e a senha do administrador do banco de dados\n"
        "  -h, --help               mostra esta ajuda e sai\n"
        "\n"
        "As configurações desta instalação ficam em %1.\n"
        "A chave de cifra das senhas guardadas no banco de dados (seção [cifra], linha \"chave=\")\n"
        "é a mesma para todos que usam o banco. A de um banco de dados local fica ao lado dele\n"
        "(<arquivo>.chave), onde cada usuário deste computador que o usa a encontra; as estações\n"
        "de um banco num servidor precisam de uma cópia dessa linha da primeira estação que o abriu.\n"
        "A senha do administrador do banco de dados local fica na seção [banco], linha \"senha_local=\".\n")
        .arg(Instalacao::arquivo());
}

// Returns nothing when fd is not a terminal or the input ends before a character is typed; Enter
// alone gives an empty string. The terminal settings and signal actions found on entry are put
// back on both ways out after the read.
std::optional<QString> LeSenhaTerminal(int fd, const QString &pergunta)
{
    termios antes{};
    if (!isatty(fd) || tcgetattr(fd, &antes) != 0) return std::nullopt;

    termios semEco = antes;
    semEco.c_lflag &= tcflag_t(~ECHO);
    // With ECHO off, ECHONL still shows the line end typed by the user, so the next message starts
    // on its own line.
    semEco.c_lflag |= ECHONL;
    // The saved settings come before the descriptor, and both before the handlers and the echo
    // change: a signal that arrives once the handler is in place finds a complete state to
    // restore.
    g_terminalAntes = antes;
    g_fdTerminal = fd;
    struct sigaction acao{}, antigas[3]{};
    acao.sa_handler = restauraTerminalNoSinal;
    sigemptyset(&acao.sa_mask);
    const int sinais[] = {SIGINT, SIGTERM, SIGHUP};
    for (int i = 0; i < 3; ++i) sigaction(sinais[i], &acao, &antigas[i]);
    // Echo goes off before the prompt shows: nothing typed after it is seen.
    tcsetattr(fd, TCSAFLUSH, &semEco);
    escreve(pergunta);

    const std::optional<QByteArray> linha = leLinha(fd);

    // The terminal is restored while the handlers are still installed, and the descriptor is
    // cleared last, so a signal between these steps cannot leave the echo off. TCSAFLUSH also
    // discards input typed but not yet read.
    tcsetattr(fd, TCSAFLUSH, &antes);
    for (int i = 0; i < 3; ++i) sigaction(sinais[i], &antigas[i], nullptr);
    g_fdTerminal = -1;
    if (!linha) {
        // No Enter was typed, so nothing has moved the cursor off the prompt's line.
        escreve(QStringLiteral("\n"));
        return std::nullopt;
    }
    return QString::fromUtf8(*linha);
}

namespace {
bool terminalParaSenha(int fd)
{
    // Tested before the database is opened, so a password piped in is turned away with an
    // explanation.
    if (isatty(fd)) return true;
    escreve(QStringLiteral("A senha de suporte deve ser digitada em um terminal.\n"));
    return false;
}

// Asks the new password twice and stores it in the open database.
int gravaNovaSenhaSuporte(int fd, const QString &origem)
{
    const std::optional<QString> senha = LeSenhaTerminal(fd, QStringLiteral("Nova senha de suporte: "));
    if (!senha) {
        escreve(QStringLiteral("Operação cancelada. Nada foi alterado.\n"));
        return 1;
    }
    // The login window turns what is typed in its password field into capitals.
    const QString maiuscula = senha->toUpper();
    // Blanks at the ends do not count towards the minimum but stay in the password: six letters
    // with two spaces on each side make ten characters, count as six and are refused.
    if (maiuscula.trimmed().size() < TamanhoMinimoSenha) {
        escreve(QStringLiteral("A senha de suporte deve ter pelo menos %1 caracteres. Nada foi alterado.\n")
                    .arg(TamanhoMinimoSenha));
        return 1;
    }
    const std::optional<QString> confirmacao = LeSenhaTerminal(fd, QStringLiteral("Repita a senha de suporte: "));
    // Both entries are compared in capitals, so "abcdefgh" and "ABCDEFGH" match.
    if (!confirmacao || confirmacao->toUpper() != maiuscula) {
        escreve(QStringLiteral("As senhas não conferem. Nada foi alterado.\n"));
        return 1;
    }
    try {
        DefineSenhaSuporte(maiuscula, IteracoesSenhaSuporte, origem);
        // Success is reported only after the password just written passes the same check that a
        // later change applies to the current one.
        if (!ConfereSenhaSuporte(maiuscula)) {
            escreve(QStringLiteral("Não foi possível gravar a senha no banco de dados %1.\n").arg(Dm().database()));
            return 1;
        }
    } catch (const std::exception &e) {
        escreve(QString::fromUtf8(e.what()) + QStringLiteral(" Nada foi alterado.\n"));
        return 1;
    }
    escreve(QStringLiteral("Senha de suporte definida no banco de dados %1.\n").arg(Dm().database()));
    return 0;
}

// The database the program uses, opened for the option as the program's data
// module: the local file beside the program, otherwise the connection profile.
class BancoDoPrograma {
public:
    // DmAtual() is read before DefineDm replaces it, so the destructor can put the former module
    // back. The random suffix keeps this module's name distinct from others.
    BancoDoPrograma() : m_antes(DmAtual()), m_dm(QStringLiteral("suporte-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        DefineDm(&m_dm);
    }
    // The body runs before m_dm is destroyed, so the program's data module does not point at a
    // dead object.
    ~BancoDoPrograma() { DefineDm(m_antes); }
    TDm &dm() { return m_dm; }
    // A copy would hold its own m_dm while the program's module still pointed at the first one,
    // and the former module would be restored twice.
    BancoDoPrograma(const BancoDoPrograma &) = delete;
    BancoDoPrograma &operator=(const BancoDoPrograma &) = delete;

    // False (and told) when it cannot be opened.
    bool abre()
    {
        // Declared outside the try so that the failure message names what was tried: the local
        // file, or the profile's connection once that has been read.
        QString database = ArquivoBancoLocal();
        try {
            // An existing local file takes precedence; the connection profile is read only without
            // one.
            if (QFileInfo::exists(database)) {
                m_dm.ConectaBanco(database, QStringLiteral("sysdba"), Instalacao::SenhaAdministradorLocal());
            } else {
                const DadosConexao d = PerfilConexao::le(sessao().SufixoPerfil);
                database = d.conexao();
                if (d.database.trimmed().isEmpty()) {
                    escreve(QStringLiteral("Nenhum banco de dados configurado nesta estação. Nada foi alterado.\n"));
                    return false;
                }
                m_dm.ConectaBanco(database, d.usuario, d.senha);
            }
        } catch (const ErroBanco &e) {
            escreve(MensagemFalhaAbertura(database, e.mensagem()) + QStringLiteral("\nNada foi alterado.\n"));
            return false;
        } catch (const std::exception &e) {
            escreve(QStringLiteral("Não foi possível abrir o banco de dados: ") + QString::fromUtf8(e.what()) +
                    QStringLiteral("\nNada foi alterado.\n"));
            return false;
        }
        return true;
    }

private:
    TDm *m_antes;
    TDm m_dm;
};

// A line typed with echo (a user name).
std::optional<QString> leTextoTerminal(int fd, const QString &pergunta)
{
    escreve(pergunta);
    const std::optional<QByteArray> linha = leLinha(fd);
    if (!linha) return std::nullopt;
    // Blanks around the name are dropped. Enter alone gives an empty name, not a cancellation.
    return QString::fromUtf8(*linha).trimmed();
}
}  // namespace

// Decides in one of two ways. Without a server, the typed password is compared with the one kept
// for the local database; with a server, a second connection is opened with the typed login and
// asked about that user's rights. The connection passed in only supplies the database name and the
// kind of access.
bool ConfereAdministradorBanco(TDm &banco, const QString &usuario, const QString &senha)
{
    if (senha.isEmpty()) return false;
    const QString database = banco.database();
    if (!ConexaoPeloServidor(banco)) {
        const QString local = Instalacao::SenhaAdministradorLocal();
        // The user name ignores case but the password must match exactly. When the installation
        // has no local password, nobody is confirmed.
        return usuario.trimmed().compare(QStringLiteral("SYSDBA"), Qt::CaseInsensitive) == 0 && !local.isEmpty() &&
               senha == local;
    }
    // The server checks the password; the user administers this database
    // when he is the server's SYSDBA, the database's owner or holds its
    // RDB$ADMIN role.
    TDm dm(QStringLiteral("administrador-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    try {
        dm.ConectaBanco(database, usuario.trimmed(), senha);
        // Should the name reach the embedded engine now (the server let the
        // file go), nobody checked the password.
        if (!ConexaoPeloServidor(dm)) return false;
        bool administrador = false;
        {
            // The enclosing block destroys q before Desconecta, since Qt expects no query to be
            // alive when its connection is closed.
            QSqlQuery q = dm.executa(QStringLiteral(
                "select count(*) from rdb$database where current_user = 'SYSDBA' "
                "or current_user = (select trim(mon$owner) from mon$database) "
                "or exists (select 1 from rdb$user_privileges where rdb$user = current_user "
                "and rdb$relation_name = 'RDB$ADMIN' and rdb$privilege = 'M')"));
            // rdb$database holds a single row, so the count is 1 for an administrator and 0 for
            // anyone else.
            administrador = ProximaLinha(dm, q) && q.value(0).toInt() > 0;
        }
        dm.Desconecta();
        return administrador;
    } catch (const std::exception &) {
        // A refused login and a failed query end alike: the user is not confirmed.
        return false;
    }
}

namespace {
// The database administrator's user and password, typed; false (and told)
// when refused or not typed.
bool administradorConfirmado(int fd, TDm &banco)
{
    const std::optional<QString> usuario =
        leTextoTerminal(fd, QStringLiteral("Usuário administrador do banco de dados: "));
    // When the input ended at the user name, the password is not asked for.
    const std::optional<QString> senha =
        usuario ? LeSenhaTerminal(fd, QStringLiteral("Senha do administrador do banco de dados: ")) : std::nullopt;
    if (!usuario || !senha) {
        escreve(QStringLiteral("Operação cancelada. Nada foi alterado.\n"));
        return false;
    }
    if (!ConfereAdministradorBanco(banco, *usuario, *senha)) {
        escreve(QStringLiteral("Usuário ou senha do administrador do banco de dados recusados. Nada foi alterado.\n"));
        return false;
    }
    return true;
}

// After the administrator's confirmation: a hash an earlier version left in
// the settings file goes into the database when he says so, else it is
// dropped. The exit code when that ended the option.
std::optional<int> ofereceSenhaDaInstalacao(int fd)
{
    try {
        if (!SenhaSuporteNaInstalacao()) {
            DescartaSenhaSuporteDaInstalacao();
            return std::nullopt;
        }
        const std::optional<QString> resposta = leTextoTerminal(
            fd, QStringLiteral("As configurações desta estação guardam uma senha de suporte de uma versão anterior.\n"
                               "Levar essa senha para o banco de dados? (s/n): "));
        // Comes before anything is discarded, so a cancelled answer leaves the stored hash where
        // it was.
        if (!resposta) {
            escreve(QStringLiteral("Operação cancelada. Nada foi alterado.\n"));
            return 1;
        }
        // Only an answer beginning with "s" or "S" brings the hash over. Enter alone, "n" or
        // anything else discards it and goes on to a new password.
        if (resposta->startsWith(u's', Qt::CaseInsensitive)) {
            // Another workstation may have stored one meanwhile: that one stays.
            if (!TrazSenhaSuporteDaInstalacao(
                    QStringLiteral("trazida das configurações da instalação, com o administrador do banco de dados"))) {
                escreve(QStringLiteral("O banco de dados já tem uma senha de suporte: a das configurações desta "
                                       "estação foi descartada e nada foi alterado no banco.\n"));
                return 1;
            }
            escreve(QStringLiteral("Senha de suporte trazida das configurações desta estação para o banco de dados "
                                   "%1.\n")
                        .arg(Dm().database()));
            return 0;
        }
        DescartaSenhaSuporteDaInstalacao();
        escreve(QStringLiteral("A senha de suporte das configurações desta estação foi descartada.\n"));
    } catch (const std::exception &e) {
        escreve(QString::fromUtf8(e.what()) + QStringLiteral(" Nada foi alterado.\n"));
        return 1;
    }
    // Nothing here means that the caller still has to ask for the new password.
    return std::nullopt;
}
}  // namespace

// Takes one of two routes: with a support password already set, the current one must be typed;
// without one, the database administrator must log in. The origin text passed on records which
// route was used.
int DefineSenhaSuporteNoTerminal(int fd)
{
    if (!terminalParaSenha(fd)) return 1;
    BancoDoPrograma banco;
    if (!banco.abre()) return 1;
    // Anyone with a terminal could otherwise replace it: the current one first.
    bool configurado = false;
    try {
        configurado = SuporteConfigurado();
    } catch (const std::exception &e) {
        // A failed query must not pass for "no password yet", which would lead to the
        // first-password route, so the option ends here.
        escreve(QString::fromUtf8(e.what()) + QStringLiteral(" Nada foi alterado.\n"));
        return 1;
    }
    if (configurado) {
        const std::optional<QString> atual = LeSenhaTerminal(fd, QStringLiteral("Senha atual de suporte: "));
        if (!atual) {
            escreve(QStringLiteral("Operação cancelada. Nada foi alterado.\n"));
            return 1;
        }
        // Stays false when the check throws, so an error while comparing is treated as a wrong
        // password.
        bool confere = false;
        try {
            confere = ConfereSenhaSuporte(atual->toUpper());
        } catch (const std::exception &) {
        }
        if (!confere) {
            escreve(QStringLiteral("A senha atual de suporte não confere. Nada foi alterado.\n"
                                   "Para trocar uma senha esquecida use --redefine-senha-suporte.\n"));
            return 1;
        }
        return gravaNovaSenhaSuporte(fd, QStringLiteral("--define-senha-suporte"));
    }
    // Otherwise any user of a workstation would give himself the support
    // session, which no permission limits.
    escreve(QStringLiteral("Este banco de dados ainda não tem senha de suporte; a primeira é definida com o usuário "
                           "e a senha do administrador do banco de dados.\n"));
    if (!administradorConfirmado(fd, banco.dm())) return 1;
    // A value ends the option even when it is 0: the hash brought over is then the support
    // password, and no new one is asked for.
    if (const std::optional<int> fim = ofereceSenhaDaInstalacao(fd)) return *fim;
    return gravaNovaSenhaSuporte(fd, QStringLiteral("--define-senha-suporte, com o administrador do banco de dados"));
}

// Goes to the administrator's login without testing whether a password is already set, which is
// what lets it replace a forgotten one.
int RedefineSenhaSuporteNoTerminal(int fd)
{
    if (!terminalParaSenha(fd)) return 1;
    BancoDoPrograma banco;
    if (!banco.abre()) return 1;
    if (!administradorConfirmado(fd, banco.dm())) return 1;
    if (const std::optional<int> fim = ofereceSenhaDaInstalacao(fd)) return *fim;
    return gravaNovaSenhaSuporte(fd, QStringLiteral("--redefine-senha-suporte, com o administrador do banco de dados"));
}

std::optional<int> ExecutaOpcoesLinhaComando(int &argc, char **argv)
{
    // Nothing returned means a normal start. "velkor filial" names a profile and passes through
    // here, as does an empty argument, whose first character is the terminating zero.
    if (argc < 2 || argv[1][0] != '-') return std::nullopt;
    // Qt allows one application object at a time. This one is created only once a normal start is
    // ruled out and is gone on return, leaving the caller free to create its own.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString opcao = args.at(1);
    // Each option must stand alone: "--help x" has three arguments and ends as invalid with code
    // 2.
    if (args.size() == 2 && (opcao == QStringLiteral("--help") || opcao == QStringLiteral("-h"))) {
        // Help that was asked for goes to stdout, where it can be piped; after an invalid option
        // it goes to stderr with the error.
        std::fputs(TextoAjudaLinhaComando().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (args.size() == 2 && opcao == QStringLiteral("--define-senha-suporte"))
        return DefineSenhaSuporteNoTerminal(STDIN_FILENO);
    if (args.size() == 2 && opcao == QStringLiteral("--redefine-senha-suporte"))
        return RedefineSenhaSuporteNoTerminal(STDIN_FILENO);
    escreve(QStringLiteral("Opção inválida: %1\n\n").arg(args.mid(1).join(u' ')) + TextoAjudaLinhaComando());
    return 2;
}

}  // namespace velkor
