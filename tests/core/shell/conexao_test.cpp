/*
 * Follows a database connection from the stored profile to the open database. The first tests turn
 * engine failures into a class number and the texts shown to the user; others cover how a profile
 * is stored, read and made into an address, and what the dialog accepts. The start is then run
 * through EscolheBanco and IniciaPrograma with a function in place of the dialog, and finally the
 * dialog window itself is driven. Tests built on AmbienteInicio keep profiles and databases in
 * temporary folders and find the message boxes in mensagens.
 */
#include "ambienteinicio.h"

#include "core/database/dm.h"
#include "core/shell/frmconexao.h"
#include "core/shell/inicio.h"
#include "core/database/perfilconexao.h"
#include "core/base/programa.h"
#include "core/base/sessao.h"
#include "servidorfirebird.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>

#include <ibase.h>

using namespace velkor;
using velkor::teste::AmbienteInicio;

namespace {
// These texts are compared whole, so changing a single character of a message, even the blank
// after its last line break, fails the tests that use it.
const QString SemUsuario =
    QStringLiteral("Verifique o usuário e senha do banco de dados, o sistema será fechado automaticamente.");
const QString NaoEncontrado = QStringLiteral("Banco de dados não encontrado.");
const QString ServidorParado = QStringLiteral(
    "Verifique se servidor de banco de dados está instalado e se está rodando corretamente:\n"
    "> Caso seu computador não seja o servidor verifique se ele está em rede.\n"
    " o sistema será fechado automaticamente.");
const QString Perdeu = QStringLiteral("O seu computador perdeu a comunicação com o servidor.");
// Server and port here come from the address the test hands over, "servidor/3050:...", not from
// the host named in the engine's message.
const QString SemResposta = QStringLiteral(
    "O servidor de banco de dados não respondeu em servidor, porta 3050.\n"
    "Verifique o endereço e a porta do servidor, se ele está rodando e, caso seu computador não seja o servidor, se "
    "ele está em rede.\n o sistema será fechado automaticamente.");

// One failure may show several boxes or none, so the expected texts are a list, in the order they
// appear.
struct CasoErro {
    const char *mensagem;
    int classe;
    QStringList mostradas;
};
}  // namespace

TEST(ClasseErroConexao, CadaTextoConhecidoDaSuaClasseESuaMensagem)
{
    // Where two known texts meet, the result depends on the pair. Login plus "unavailable
    // database" shows both boxes and returns 3, the class of the second. A missing file plus a
    // failed network request shows only the missing file's box and returns 2. Text that matches
    // nothing gives class 0 and no box.
    const std::vector<CasoErro> casos = {
        {"Your user name and password are not defined. Ask your database administrator", 1, {SemUsuario}},
        {"I/O error ... O sistema não pode encontrar o arquivo especificado.", 2, {NaoEncontrado}},
        {"I/O error during \"open\" operation for file \"/x.fdb\" -No such file or directory", 2, {NaoEncontrado}},
        // No server answered at the profile's address: it is named, not the database.
        {"Unable to complete network request to host \"10.0.0.9\".", 3, {SemResposta}},
        {"O sistema não pode encontrar o arquivo especificado. Unable to complete network request to host", 2,
         {NaoEncontrado}},
        {"unavailable database", 3, {ServidorParado}},
        {"Error writing data to the connection.", 4, {Perdeu}},
        {"connection lost to database", 4, {Perdeu}},
        {"Your user name and password are not defined. unavailable database", 3, {SemUsuario, ServidorParado}},
        {"Unavailable Database", 0, {}},  // the texts are compared with their case
        {"arithmetic exception, numeric overflow", 0, {}},
        // Closed while another workstation updates it (or after an update that died).
        {"database /srv/VELKOR.FDB shutdown", 5,
         {QStringLiteral("O banco de dados \"servidor/3050:/srv/VELKOR.FDB\" está fechado para uma atualização, feita "
                         "por outra estação ou interrompida. Aguarde o fim dela; se nenhuma estiver em andamento, o "
                         "administrador do banco deve reabri-lo (gfix -online) antes que alguém o use.")}},
        {"connection shutdown", 0, {}},  // one attachment ended by the server, not the database closed
    };
    for (const CasoErro &c : casos) {
        QStringList mostradas;
        // The boxes' texts are collected in the list instead of being shown, and the last argument
        // is the address that some of them quote.
        EXPECT_EQ(TDm::ClasseErroConexao(QString::fromUtf8(c.mensagem), &mostradas,
                                         QStringLiteral("servidor/3050:/srv/VELKOR.FDB")),
                  c.classe)
            << c.mensagem;
        EXPECT_EQ(mostradas, c.mostradas) << c.mensagem;
    }
}

// Where the engine gave its codes, they decide, whatever its words say: the
// failures the connection dialog and the start tell apart, each in its box.
TEST(ClasseErroConexao, PelosCodigosDoMotor)
{
    // The codes are filled in by position: the engine's own codes, then the operating system's
    // error number, then the words a server passed on. With the number 0, only those words can
    // tell a missing file from another failure to open.
    struct Caso {
        CodigosMotor codigos;
        const char *database;
        int classe;
        QString mostrada;  // the dialog's motive: the box's text without the program's end
    };
    // Only class 3 boxes get this ending added; the login box carries its own, joined to the
    // sentence by a comma.
    const QString fim = QStringLiteral("\n o sistema será fechado automaticamente.");
    const QString verifique = QStringLiteral(
        "\nVerifique o endereço e a porta do servidor, se ele está rodando e, caso seu computador não seja o "
        "servidor, se ele está em rede.");
    const Caso casos[] = {
        {{{isc_login}}, "servidor/3050:/srv/VELKOR.FDB", 1,
         QStringLiteral("Verifique o usuário e senha do banco de dados.")},
        // No such file, on this computer or on a server (Windows: file or path not found).
        {{{isc_io_error, isc_io_open_err}, 2}, "/dados/VELKOR.FDB", 2, NaoEncontrado},
        {{{isc_io_error, isc_io_open_err}, 3}, "servidor/3050:C:\\Dados\\VELKOR.FDB", 2, NaoEncontrado},
        // A server passes on its system's words only.
        {{{isc_io_error, isc_io_open_err}, 0, QStringLiteral("No such file or directory")},
         "servidor/3050:/srv/VELKOR.FDB", 2, NaoEncontrado},
        {{{isc_io_error, isc_io_open_err}, 0, QStringLiteral("O sistema não pode encontrar o caminho especificado.")},
         "servidor/3050:C:\\Dados\\VELKOR.FDB", 2, NaoEncontrado},
        // A file that is there but cannot be opened is no missing database: the engine's words.
        {{{isc_io_error, isc_io_open_err}, 13}, "/dados/VELKOR.FDB", 0, {}},
        // Refused or unanswered: the address tried, the port Firebird's own when none is written.
        {{{isc_network_error, isc_net_connect_err}}, "10.0.0.9/3051:/srv/VELKOR.FDB", 3,
         QStringLiteral("O servidor de banco de dados não respondeu em 10.0.0.9, porta 3051.") + verifique},
        {{{isc_network_error, isc_net_connect_err}}, "[::1]/3052:/srv/VELKOR.FDB", 3,
         QStringLiteral("O servidor de banco de dados não respondeu em ::1, porta 3052.") + verifique},
        {{{isc_network_error, isc_net_connect_err}}, "servidor:/srv/VELKOR.FDB", 3,
         QStringLiteral("O servidor de banco de dados não respondeu em servidor, porta 3050.") + verifique},
        {{{isc_network_error, isc_net_lookup_err, isc_host_unknown}}, "servidr/3050:/srv/VELKOR.FDB", 3,
         QStringLiteral("O computador \"servidr\" do servidor de banco de dados não foi encontrado na rede.\n"
                        "Verifique o nome ou IP do servidor e, caso seu computador não seja o servidor, se ele está "
                        "em rede.")},
        {{{isc_unavailable}}, "/dados/VELKOR.FDB", 3,
         QStringLiteral("Verifique se servidor de banco de dados está instalado e se está rodando corretamente:\n"
                        "> Caso seu computador não seja o servidor verifique se ele está em rede.")},
        {{{isc_network_error, isc_net_write_err}}, "servidor/3050:/srv/VELKOR.FDB", 4, Perdeu},
        {{{isc_shutdown}}, "servidor/3050:/srv/VELKOR.FDB", 5,
         QStringLiteral("O banco de dados \"servidor/3050:/srv/VELKOR.FDB\" está fechado para uma atualização, feita "
                        "por outra estação ou interrompida. Aguarde o fim dela; se nenhuma estiver em andamento, o "
                        "administrador do banco deve reabri-lo (gfix -online) antes que alguém o use.")},
    };
    for (const Caso &c : casos) {
        // Words that, read alone, would say something else.
        const ErroBanco erro(QStringLiteral("Permission denied - No such file or directory - unavailable database"),
                             QString(), false, c.codigos);
        SCOPED_TRACE(c.database);
        QStringList mostradas;
        EXPECT_EQ(TDm::ClasseErroConexao(erro, &mostradas, QString::fromUtf8(c.database)), c.classe);
        const QString motivo = TDm::MotivoFalhaConexao(erro, QString::fromUtf8(c.database));
        // With class 0 there is no box of the program's own, so the motive falls back to the
        // message the engine gave.
        if (c.classe == 0) {
            EXPECT_TRUE(mostradas.isEmpty());
            EXPECT_EQ(motivo, erro.mensagem());
            continue;
        }
        EXPECT_EQ(motivo, c.mostrada);
        // The start's box: the same, saying the program ends where the
        // program's own boxes say it.
        const QString caixa = c.classe == 1 ? SemUsuario : c.classe == 3 ? c.mostrada + fim : c.mostrada;
        // Class 1 has its fixed box, class 3 is the motive plus the ending, and classes 2, 4 and 5
        // use the same text in the dialog and in the box.
        EXPECT_EQ(mostradas, QStringList{caixa});
    }
}

// Adds nothing to the fixture; it gives the profile and dialog tests a suite name of their own.
class PerfilTeste : public AmbienteInicio {};

TEST_F(PerfilTeste, DialogoGravaEConexaoLeSemDiferencaDeMaiusculas)
{
    // Filled by position: protocol, port, database, user, password, host and the remote choice.
    // Five strings in a row would still compile if two were swapped.
    DadosFrmConexao d{QStringLiteral("Firebird"), QStringLiteral("3050"), QStringLiteral("/srv/VELKOR.FDB"),
                      QStringLiteral("SYSDBA"), QStringLiteral("segredo"), QStringLiteral("servidor"), true};
    // An empty result means the values were stored; a value in it describes the failure.
    ASSERT_FALSE(GravaDadosConexao(d).has_value());
    const DadosConexao lido = PerfilConexao::le(QString());
    EXPECT_EQ(lido.database, QStringLiteral("/srv/VELKOR.FDB"));
    EXPECT_EQ(lido.usuario, QStringLiteral("SYSDBA"));  // written "User", read "user"
    EXPECT_EQ(lido.senha, QStringLiteral("segredo"));   // written "Senha", read "senha"
    // Asked for in capitals on purpose: the case of a name must not matter.
    EXPECT_EQ(PerfilConexao::valor(QStringLiteral("HOST"))->toString(), QStringLiteral("servidor"));
    EXPECT_EQ(PerfilConexao::valor(QStringLiteral("porta"))->toInt(), 3050);
    // The password is in that file: only its owner may read it.
    EXPECT_EQ(QFileInfo(PerfilConexao::arquivo()).permissions() & (QFile::ReadGroup | QFile::ReadOther),
              QFile::Permissions());
}

TEST_F(PerfilTeste, SufixoEscolheOutroPerfilEValorAusenteLeVazio)
{
    // A suffix is simply added to the value's name, so "DATABASEfilial" belongs to the profile
    // "filial" and "Database" to the one without a suffix. The names are stored in mixed case to
    // show that reading ignores it here too.
    PerfilConexao::grava(QStringLiteral("Database"), QStringLiteral("/a.fdb"));
    PerfilConexao::grava(QStringLiteral("DATABASEfilial"), QStringLiteral("/b.fdb"));
    PerfilConexao::grava(QStringLiteral("UserFILIAL"), QStringLiteral("OPERADOR"));
    const DadosConexao filial = PerfilConexao::le(QStringLiteral("filial"));
    EXPECT_EQ(filial.database, QStringLiteral("/b.fdb"));
    EXPECT_EQ(filial.usuario, QStringLiteral("OPERADOR"));
    // No password was stored for this suffix; it reads as empty text, not as an error.
    EXPECT_TRUE(filial.senha.isEmpty());
    EXPECT_EQ(PerfilConexao::le(QString()).database, QStringLiteral("/a.fdb"));
}

TEST(VerificaDadosConexao, ChecagensNaOrdemComMensagemEFoco)
{
    // A folder that really exists here: accepted as a path on a server, refused further down as a
    // local database.
    QTemporaryDir pasta;
    const DadosFrmConexao ok{QStringLiteral("Firebird"), QStringLiteral("3050"), QStringLiteral("/x/VELKOR.FDB"),
                             QStringLiteral("SYSDBA"), QStringLiteral("s"), QString(), false};
    EXPECT_FALSE(VerificaDadosConexao(ok).has_value());
    // A server's path is the server's: a folder of that name here says nothing.
    DadosFrmConexao rede = ok;
    rede.rede = true;
    rede.host = QStringLiteral("servidor");
    rede.database = pasta.path();
    EXPECT_FALSE(VerificaDadosConexao(rede).has_value());
    // Blanks around the port are ignored, so " 3051 " passes as 3051.
    rede.porta = QStringLiteral(" 3051 ");
    EXPECT_FALSE(VerificaDadosConexao(rede).has_value());

    // A case changes a copy of the valid data and names the message, the kind of box and the field
    // that should get the focus.
    struct Caso {
        std::function<void(DadosFrmConexao &)> muda;
        const char *mensagem;
        int tipo;
        const char *campo;
    };
    // Two cases carry two faults to fix the order of the checks: with port and database both empty
    // the port is reported, and with a remote folder but no host the host is reported. The port
    // cases mark the range from both sides: 0 and 65536 are refused, as are a sign and a letter.
    const std::vector<Caso> casos = {
        {[](auto &d) { d.protocolo = QStringLiteral(" "); }, "Escolha o banco de dados que será configurado.", 1,
         "cbProtocolo"},
        {[](auto &d) { d.porta.clear(); d.database.clear(); }, "Digite o número da porta do banco de dados.", 1,
         "edPorta"},
        // It goes into the server's address: only a port number.
        {[](auto &d) { d.porta = QStringLiteral("30a"); }, "Digite o número da porta do banco de dados.", 1, "edPorta"},
        {[](auto &d) { d.porta = QStringLiteral("-3050"); }, "Digite o número da porta do banco de dados.", 1,
         "edPorta"},
        {[](auto &d) { d.porta = QStringLiteral("0"); }, "Digite o número da porta do banco de dados.", 1, "edPorta"},
        {[](auto &d) { d.porta = QStringLiteral("65536"); }, "Digite o número da porta do banco de dados.", 1,
         "edPorta"},
        {[](auto &d) { d.database = QStringLiteral("  "); }, "Digite o local do banco de dados.", 1, "edDatabase"},
        {[](auto &d) { d.usuario.clear(); }, "Digite o usuário do banco de dados.", 1, "edUsuario"},
        {[](auto &d) { d.senha = QStringLiteral(" "); }, "Digite a senha do banco de dados.", 1, "edSenha"},
        {[](auto &d) { d.rede = true; }, "Digite o Ip ou Nome do Computador do Banco de Dados.", 1, "edHost"},
        {[&](auto &d) { d.database = pasta.path(); d.rede = true; }, "Digite o Ip ou Nome do Computador do Banco de Dados.",
         1, "edHost"},
        {[&](auto &d) { d.database = pasta.path(); }, "O diretório do banco de dados não é valido.", 3, "edDatabase"},
    };
    for (const Caso &c : casos) {
        DadosFrmConexao d = ok;
        c.muda(d);
        const auto r = VerificaDadosConexao(d);
        // Stops the test when nothing was reported, because reading through an empty optional is
        // undefined.
        ASSERT_TRUE(r.has_value()) << c.mensagem;
        EXPECT_EQ(r->mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r->tipo, c.tipo);
        EXPECT_EQ(r->campo, QString::fromLatin1(c.campo));
    }
}

// The same fixture under another suite name, for the tests about choosing a database at the start.
class EscolhaBanco : public AmbienteInicio {};

TEST_F(EscolhaBanco, PerfilSemDatabaseNaoConectaNemAvisa)
{
    // The profile holds a value but no Database, so there is nothing to open. EscolheBanco then
    // returns quietly, without a box and without asking the program to end.
    PerfilConexao::grava(QStringLiteral("Usuario"), QStringLiteral("MARIA"));
    TDm dm(QStringLiteral("escolha"));
    dm.EscolheBanco();
    EXPECT_FALSE(dm.conectado());
    EXPECT_TRUE(mensagens.empty());
    EXPECT_FALSE(EncerramentoPedido());
}

// A stored profile that does not connect is not the end: the dialog comes
// back with its values and the reason, and giving up there ends the program.
TEST_F(EscolhaBanco, ArquivoDoPerfilInexistenteReabreODialogoComOMotivo)
{
    // The folder exists and only the file is missing, so the failure is a missing database and
    // nothing else.
    const QString naoExiste = pastaPrograma() + QStringLiteral("/NAOEXISTE.FDB");
    PerfilConexao::grava(QStringLiteral("Database"), naoExiste);
    PerfilConexao::grava(QStringLiteral("User"), QStringLiteral("SYSDBA"));
    PerfilConexao::grava(QStringLiteral("Senha"), QStringLiteral("x"));
    std::vector<TDm::PedidoConexao> pedidos;
    // Plays the user giving up: the request is kept for the checks, the end of the program is
    // asked for, and false reports that no new values were stored.
    TDm::DefineDialogoConexao([&](const TDm::PedidoConexao &p) {
        pedidos.push_back(p);
        PedeEncerramento(0);  // "Cancelar"
        return false;
    });
    TDm dm(QStringLiteral("escolha"));
    dm.EscolheBanco();
    EXPECT_FALSE(dm.conectado());
    // Exactly one request: after a false answer the dialog must not come back. The ASSERT also
    // guards the reads of pedidos[0] below.
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].motivo, NaoEncontrado);
    // The request carries the values as they were stored, so the dialog can show them for
    // correction.
    EXPECT_EQ(pedidos[0].perfil.database, naoExiste);
    EXPECT_EQ(pedidos[0].perfil.usuario, QStringLiteral("SYSDBA"));
    EXPECT_TRUE(mensagens.empty()) << "nothing says the program closes by itself";
    EXPECT_TRUE(EncerramentoPedido());
}

// The profile corrected in the dialog connects in the same start.
TEST_F(EscolhaBanco, PerfilCorrigidoNoDialogoConectaNoMesmoInicio)
{
    // A real database under one name, while the profile points to the same path with ".errado"
    // added, where no file exists.
    const QString banco = copiaTemplate(QStringLiteral("CERTO.FDB"));
    PerfilConexao::grava(QStringLiteral("Database"), banco + QStringLiteral(".errado"));
    PerfilConexao::grava(QStringLiteral("User"), QStringLiteral("SYSDBA"));
    PerfilConexao::grava(QStringLiteral("Senha"), QStringLiteral("masterkey"));
    int dialogos = 0;
    TDm::DefineDialogoConexao([&](const TDm::PedidoConexao &p) {
        ++dialogos;
        EXPECT_EQ(p.motivo, NaoEncontrado);
        // Stores the right values under the suffix of the request and returns true when that
        // worked, which lets the start try again. Leaving the suffix out would be wrong for a
        // start with one, since the values would land in the other profile.
        return !GravaDadosConexao({QStringLiteral("Firebird"), QStringLiteral("3050"), banco, QStringLiteral("SYSDBA"),
                                   QStringLiteral("masterkey"), QString(), false},
                                  p.sufixo)
                    .has_value();
    });
    Programa p;
    ASSERT_TRUE(IniciaPrograma(p, {QStringLiteral("velkor")}));
    EXPECT_EQ(dialogos, 1);
    // The database opened is the corrected one, reached in the same start, and the first failure
    // left no box behind.
    EXPECT_EQ(p.dm->database(), banco);
    EXPECT_TRUE(mensagens.empty());
}

TEST_F(EscolhaBanco, SemPerfilODialogoGravaEOSegundoPassoConecta)
{
    const QString banco = copiaTemplate(QStringLiteral("REDE.FDB"));
    int dialogos = 0;
    TDm::DefineDialogoConexao([&](const TDm::PedidoConexao &pedido) {
        ++dialogos;
        // Nothing has been tried yet without a profile, so there is no reason to show.
        EXPECT_TRUE(pedido.motivo.isEmpty());
        return !GravaDadosConexao({QStringLiteral("Firebird"), QStringLiteral("3050"), banco, QStringLiteral("SYSDBA"),
                                   QStringLiteral("masterkey"), QString(), false})
                    .has_value();
    });
    Programa p;
    ASSERT_TRUE(IniciaPrograma(p, {QStringLiteral("velkor")}));
    EXPECT_EQ(dialogos, 1);
    EXPECT_TRUE(p.dm->conectado());
    EXPECT_EQ(p.dm->database(), banco);
    // These are the names the dialog's values are stored under. Host is missing because the remote
    // choice is off.
    for (const char *nome : {"Database", "Senha", "Protocolo", "User", "Porta"})
        EXPECT_TRUE(PerfilConexao::valor(QLatin1String(nome)).has_value()) << nome;
    EXPECT_FALSE(PerfilConexao::valor(QStringLiteral("Host")).has_value());
}

TEST_F(EscolhaBanco, CancelarNoDialogoEncerraSemJanela)
{
    // Asks for the end and stores nothing; the start must then return false and leave the window
    // uncreated.
    TDm::DefineDialogoConexao([](const TDm::PedidoConexao &) {
        PedeEncerramento(0);
        return false;
    });
    Programa p;
    EXPECT_FALSE(IniciaPrograma(p, {QStringLiteral("velkor")}));
    EXPECT_FALSE(p.janela);
}

TEST_F(EscolhaBanco, BancoLocalTemPrioridadeEDialogoNuncaAparece)
{
    // A database in the program folder's "Dados" wins over the profile, so the path stored next is
    // never tried.
    const QString local = criaBancoLocal();
    PerfilConexao::grava(QStringLiteral("Database"), QStringLiteral("/nao/usado.fdb"));
    // Fails the test if the start asks for the dialog at all.
    TDm::DefineDialogoConexao([](const TDm::PedidoConexao &) {
        ADD_FAILURE() << "o diálogo não devia aparecer";
        return false;
    });
    Programa p;
    // The second argument is the profile suffix. It reaches the session even though the local
    // database makes the profile unnecessary.
    ASSERT_TRUE(IniciaPrograma(p, {QStringLiteral("velkor"), QStringLiteral("filial")}));
    EXPECT_EQ(p.dm->database(), local);
    EXPECT_EQ(sessao().SufixoPerfil, QStringLiteral("filial"));
}

TEST_F(PerfilTeste, VerificaErroConexaoMostraCaixasDeInformacao)
{
    TDm dm(QStringLiteral("verifica"));
    // Unlike ClasseErroConexao, which fills a list, this call shows the boxes, and the fixture
    // records them. A text with two known failures gives two boxes and returns the class of the
    // second.
    EXPECT_EQ(dm.VerificaErroConexao(QStringLiteral("Your user name and password are not defined. unavailable database")), 3);
    ASSERT_EQ(mensagens.size(), 2u);
    EXPECT_EQ(mensagens[0], std::make_pair(SemUsuario, 1));
    EXPECT_EQ(mensagens[1], std::make_pair(ServidorParado, 1));
    // The recorded boxes add up over the test, so they are cleared before checking that an unknown
    // failure shows none.
    mensagens.clear();
    EXPECT_EQ(dm.VerificaErroConexao(QStringLiteral("deadlock")), 0);
    EXPECT_TRUE(mensagens.empty());
}

// What the engine is asked to open for a profile: with "Rede (remoto)" the
// path on that server and port; a profile of an earlier version, with the
// server written whole into its database text, as it stands.
TEST(EnderecoDoPerfil, ServidorEPortaDoDialogoOuOTextoInteiroDeAntes)
{
    // The first three members are the profile's values as stored, the last is the address expected
    // from conexao().
    struct Caso {
        const char *database, *host, *porta, *conexao;
    };
    // Blanks around the values are dropped, and an empty port leaves the "/port" part out. An IPv6
    // host gets brackets, since a colon also separates the server from the path, but brackets
    // already typed are not doubled. An address written whole in the database text wins over the
    // other fields: "servidor/3052:..." with port 3050 beside it stays at 3052.
    const Caso casos[] = {
        {"/srv/VELKOR.FDB", "servidor", "3050", "servidor/3050:/srv/VELKOR.FDB"},
        {" /srv/VELKOR.FDB ", " 10.0.0.9 ", " 3051 ", "10.0.0.9/3051:/srv/VELKOR.FDB"},
        {"/srv/VELKOR.FDB", "servidor", "", "servidor:/srv/VELKOR.FDB"},
        {"C:\\Dados\\VELKOR.FDB", "servidor", "3050", "servidor/3050:C:\\Dados\\VELKOR.FDB"},
        {"/srv/VELKOR.FDB", "::1", "3050", "[::1]/3050:/srv/VELKOR.FDB"},
        {"/srv/VELKOR.FDB", "[::1]", "3050", "[::1]/3050:/srv/VELKOR.FDB"},
        // Earlier versions: the whole address typed in "Local do banco de dados".
        {"servidor/3050:/srv/VELKOR.FDB", "", "3050", "servidor/3050:/srv/VELKOR.FDB"},
        {"servidor/3052:/srv/VELKOR.FDB", "servidor", "3050", "servidor/3052:/srv/VELKOR.FDB"},
        {"10.0.0.9:/srv/VELKOR.FDB", "10.0.0.9", "3050", "10.0.0.9:/srv/VELKOR.FDB"},
        // A local file: the port says nothing.
        {"/dados/VELKOR.FDB", "", "3050", "/dados/VELKOR.FDB"},
    };
    for (const Caso &c : casos) {
        DadosConexao d;
        d.database = QString::fromUtf8(c.database);
        d.host = QString::fromUtf8(c.host);
        d.porta = QString::fromUtf8(c.porta);
        EXPECT_EQ(d.conexao(), QString::fromUtf8(c.conexao)) << c.database << " " << c.host;
    }
}

// The dialog writes the server only with "Rede (remoto)" and takes away the
// one an earlier choice left; a profile of a suffix gets its values named
// with it, and reads back what it wrote.
TEST_F(PerfilTeste, HostSoEmRedeEValoresDoSufixo)
{
    DadosFrmConexao d{QStringLiteral("Firebird"), QStringLiteral("3051"), QStringLiteral("/srv/VELKOR.FDB"),
                      QStringLiteral("SYSDBA"), QStringLiteral("segredo"), QStringLiteral("servidor"), true};
    ASSERT_FALSE(GravaDadosConexao(d).has_value());
    EXPECT_EQ(PerfilConexao::le(QString()).conexao(), QStringLiteral("servidor/3051:/srv/VELKOR.FDB"));
    // The host is left filled in on purpose. If it were written, or the earlier one stayed, the
    // local path would be read as "servidor/3051:/dados/VELKOR.FDB" and looked for on the server.
    d.rede = false;
    d.database = QStringLiteral("/dados/VELKOR.FDB");
    ASSERT_FALSE(GravaDadosConexao(d).has_value());
    EXPECT_FALSE(PerfilConexao::valor(QStringLiteral("Host")).has_value());
    EXPECT_EQ(PerfilConexao::le(QString()).conexao(), QStringLiteral("/dados/VELKOR.FDB"));

    d.rede = true;
    d.host = QStringLiteral("filial");
    d.database = QStringLiteral("/f/VELKOR.FDB");
    // Written with "Filial" and read below with "filial": the case of the suffix does not matter
    // either.
    ASSERT_FALSE(GravaDadosConexao(d, QStringLiteral("Filial")).has_value());
    for (const char *nome : {"DatabaseFilial", "HostFilial", "SenhaFilial", "ProtocoloFilial", "UserFilial", "PortaFilial"})
        EXPECT_TRUE(PerfilConexao::valor(QLatin1String(nome)).has_value()) << nome;
    EXPECT_EQ(PerfilConexao::le(QStringLiteral("filial")).conexao(), QStringLiteral("filial/3051:/f/VELKOR.FDB"));
    EXPECT_EQ(PerfilConexao::le(QString()).conexao(), QStringLiteral("/dados/VELKOR.FDB")) << "the other stays";
}

// "OK" tries the values first: a database that does not open keeps the
// dialog open, naming it and why, with nothing stored; one that opens is
// stored and closes it.
TEST_F(PerfilTeste, DialogoTentaAntesDeGravar)
{
    // The failed attempt shows an error box, which would otherwise fail the test.
    errosEsperados = true;
    const QString banco = copiaTemplate(QStringLiteral("DIALOGO.FDB"));
    TFrmConexao dlg;
    dlg.show();
    // Only the path and the password are filled in; the other fields keep what a new dialog starts
    // with.
    dlg.edDatabase->setText(banco + QStringLiteral(".errado"));
    dlg.edSenha->setText(QStringLiteral("masterkey"));
    // The handler is called directly and runs the whole attempt before returning, so its outcome
    // can be read on the next line.
    dlg.btOKClick();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_NE(dlg.result(), int(QDialog::Accepted));
    // One text serves twice: it is shown in the error box and stays in the dialog above the
    // fields.
    const QString falha = QStringLiteral("Não foi possível conectar ao banco de dados \"%1\":\n%2")
                              .arg(banco + QStringLiteral(".errado"), NaoEncontrado);
    // Guards the call to back(), which is undefined on an empty vector.
    ASSERT_FALSE(mensagens.empty());
    EXPECT_EQ(mensagens.back(), std::make_pair(falha, 3));
    EXPECT_EQ(dlg.lbMotivo->text(), falha);
    EXPECT_FALSE(dlg.lbMotivo->isHidden());
    EXPECT_FALSE(PerfilConexao::existe()) << "nothing stored";

    // The same dialog goes on after the refusal, so a failed attempt must leave it able to try
    // again.
    dlg.edDatabase->setText(banco);
    dlg.btOKClick();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(PerfilConexao::le(QString()).conexao(), banco);
}

// Opened again for a stored profile that failed: its values in their fields
// (an earlier version's whole address split into server, port and path) and
// the reason above them.
TEST_F(PerfilTeste, DialogoReabertoMostraOPerfilEOMotivo)
{
    // Host and port stay empty and the database text holds the whole address, as in a profile of
    // an earlier version.
    TDm::PedidoConexao pedido;
    pedido.perfil.database = QStringLiteral("servidor/3052:/srv/VELKOR.FDB");
    pedido.perfil.usuario = QStringLiteral("OPERADOR");
    pedido.perfil.senha = QStringLiteral("segredo");
    pedido.motivo = NaoEncontrado;
    TFrmConexao dlg(pedido);
    // The address "servidor/3052:/srv/VELKOR.FDB" turns the remote choice on and fills host, port
    // and path separately.
    EXPECT_TRUE(dlg.rRede->isChecked());
    EXPECT_TRUE(dlg.edHost->isEnabled());
    EXPECT_EQ(dlg.edHost->text(), QStringLiteral("servidor"));
    EXPECT_EQ(dlg.edPorta->text(), QStringLiteral("3052"));
    EXPECT_EQ(dlg.edDatabase->text(), QStringLiteral("/srv/VELKOR.FDB"));
    EXPECT_EQ(dlg.edUsuario->text(), QStringLiteral("OPERADOR"));
    // The way back: the fields put together again must give the address they were split from, or
    // pressing OK unchanged would store another database.
    EXPECT_EQ(PerfilDosDados(dlg.dados()).conexao(), pedido.perfil.conexao()) << "the same database as stored";
    EXPECT_FALSE(dlg.lbMotivo->isHidden());
    // Only the end is compared, since the label may put words of its own before the reason.
    EXPECT_TRUE(dlg.lbMotivo->text().endsWith(NaoEncontrado));

    // An empty request is the first start: no reason, a local database and the user SYSDBA already
    // filled in.
    TFrmConexao primeira(TDm::PedidoConexao{});
    EXPECT_TRUE(primeira.lbMotivo->isHidden());
    EXPECT_TRUE(primeira.rLocal->isChecked());
    EXPECT_EQ(primeira.edUsuario->text(), QStringLiteral("SYSDBA"));
}

// A refused connection's reason shows above the fields and makes the dialog
// taller: every field keeps the height it had (none cut to a sliver), and
// the reason shows whole, for a missing file as for a server that did not
// answer (a longer reason).
TEST_F(PerfilTeste, MotivoDaRecusaNaoEncolheOsCampos)
{
    errosEsperados = true;
    // The member rede decides whether the server fields are filled in as well.
    struct Caso {
        const char *nome;
        bool rede;
        QString database;
    };
    // The first path is a real copy with ".errado" added, so the file is missing. The second
    // stands for a path on a server that is never reached.
    const Caso casos[] = {
        {"arquivo que não existe", false, copiaTemplate(QStringLiteral("ALTURA.FDB")) + QStringLiteral(".errado")},
        {"servidor que não responde", true, QStringLiteral("/srv/dados/VELKOR.FDB")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TFrmConexao dlg;
        dlg.show();
        // Lets the layout settle, so the heights taken next are those the user would see.
        QApplication::processEvents();
        const QList<QWidget *> campos = {dlg.cbProtocolo, dlg.edPorta, dlg.edHost, dlg.edDatabase, dlg.edUsuario,
                                         dlg.edSenha};
        // The heights are taken before the reason appears and compared by position in the same
        // list of fields.
        QList<int> antes;
        for (QWidget *w : campos) antes << w->height();
        const int alturaAntes = dlg.height();

        if (c.rede) {
            dlg.rRede->setChecked(true);
            // setChecked() does not emit clicked(), so the handler that reacts to the choice is
            // called by hand.
            dlg.rRedeClick();
            dlg.edHost->setText(QStringLiteral("127.0.0.1"));
            // This computer with a port from PortaFechada() produces the failed connection without
            // needing another machine.
            dlg.edPorta->setText(QString::number(teste::PortaFechada()));
        }
        dlg.edDatabase->setText(c.database);
        dlg.edSenha->setText(QStringLiteral("masterkey"));
        dlg.btOKClick();
        // The reason has just become visible; the layout must be worked out again before anything
        // is measured.
        QApplication::processEvents();
        // Without a visible reason the comparisons below would pass without testing anything.
        ASSERT_FALSE(dlg.lbMotivo->isHidden());
        for (qsizetype i = 0; i < campos.size(); ++i) {
            EXPECT_EQ(campos[i]->height(), antes[i]) << campos[i]->objectName().toStdString();
            // The comparison with the earlier height would also hold for a field that was too low
            // from the start, so the height its own size hint asks for is checked as well.
            EXPECT_GE(campos[i]->height(), campos[i]->sizeHint().height()) << campos[i]->objectName().toStdString();
        }
        // The room for the reason must come from a taller dialog, not from the fields.
        EXPECT_GT(dlg.height(), alturaAntes);
        // The reason wraps, so the height it needs depends on its width; a lower label would cut
        // off its last lines.
        EXPECT_GE(dlg.lbMotivo->height(), dlg.lbMotivo->heightForWidth(dlg.lbMotivo->width()));
    }
}
