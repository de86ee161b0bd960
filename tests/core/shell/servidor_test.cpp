// The connection through a profile to a Firebird server that the test starts.

#include "ambienteinicio.h"
#include "servidores.h"
#include "servidorfirebird.h"

#include "bancoteste.h"

#include "core/database/dm.h"
#include "core/database/estacoesbanco.h"
#include "core/database/firebird.h"
#include "core/shell/frmconexao.h"
#include "core/shell/inicio.h"
#include "core/database/migracao.h"
#include "core/database/perfilconexao.h"
#include "core/custodia/preparabanco.h"
#include "core/base/instalacao.h"
#include "core/base/mensagem.h"
#include "core/base/programa.h"
#include "core/network/atualizacao.h"
#include "core/network/verificaatualizacao.h"
#include "core/custodia/versaobanco.h"

#include <QCryptographicHash>
#include <QLineEdit>
#include <QRadioButton>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>

#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

using namespace velkor;

// Starts a Firebird server for each test and takes the program through it: connecting by a stored
// profile, losing the connection, and bringing the database up to the program's version. An update
// closes the database to other stations, copies it, runs the scripts, and then reopens it or
// restores the copy; a marker file tells a later start that a run was cut short. The tests break
// that cycle at different points. In the fixture, perfil stores what IniciaPrograma connects with,
// and outraEstacao opens the competing connections.
class Servidor : public velkor::teste::AmbienteInicio {
protected:
    void SetUp() override
    {
        AmbienteInicio::SetUp();
        QString erro;
        // A fatal failure in SetUp keeps the test body from running, so a server that does not
        // start is reported once, with its reason.
        ASSERT_TRUE(servidor.inicia(&erro)) << qPrintable(erro);
        arquivo = servidor.pasta() + QStringLiteral("/VELKOR.FDB");
        // QFile::copy does not overwrite, so it counts on there being no such file yet; code that
        // replaces the database later in a test has to remove it first.
        QFile::copy(velkor::teste::TemplateBanco(), arquivo);
        // QFile::copy carries the permissions over too, so a read-only template would otherwise
        // give a database that cannot be written.
        QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
    }
    // The suffix is appended to each key, so an empty one fills the default profile. The password
    // is a parameter so that a test can store one the server will refuse.
    void perfil(const QString &sufixo, const QString &senha)
    {
        PerfilConexao::grava(QStringLiteral("Database") + sufixo, servidor.database(arquivo));
        PerfilConexao::grava(QStringLiteral("User") + sufixo, QStringLiteral("SYSDBA"));
        PerfilConexao::grava(QStringLiteral("Senha") + sufixo, senha);
    }

    // Another workstation on the database.
    std::unique_ptr<TDm> outraEstacao(const QString &nome = QStringLiteral("outra"))
    {
        // Each TDm gets a connection name, so several can be open at once. The connection lasts as
        // long as the returned pointer, and ConectaBanco throws ErroBanco when the server refuses,
        // which several tests count on.
        auto dm = std::make_unique<TDm>(nome);
        dm->ConectaBanco(servidor.database(arquivo), QStringLiteral("SYSDBA"), servidor.senha());
        return dm;
    }
    // The version of that database: its last script's number (the numbers
    // may leave gaps).
    static int versaoAnterior()
    {
        // Reads the number instead of subtracting one: with scripts numbered 40 and 42 the
        // previous version is 40, not 41. It needs at least two scripts in the program.
        const QList<ScriptBanco> scripts = ScriptsDoPrograma();
        return scripts.at(scripts.size() - 2).numero;
    }
    // The database replaced by one of the previous version of the program
    // (every script but the last).
    void bancoDaVersaoAnterior() { bancoDaVersaoAnterior(arquivo); }
    void bancoDaVersaoAnterior(const QString &destino)
    {
        // Stops just before the last script, so that one script is what a later start has to
        // apply. The destination may already exist, as in the tests that call this once per case.
        ASSERT_TRUE(velkor::teste::CopiaBancoAntesDe(ScriptsDoPrograma().last().numero, destino));
    }
    static int conta(TDm &dm, const QString &sql)
    {
        QSqlQuery q = dm.executa(sql);
        // No row gives -1, which no count can be, so an empty result is not mistaken for zero
        // records.
        return q.next() ? q.value(0).toInt() : -1;
    }
    // The administrator closes the database with the engine's own tool
    // ("multi" or "single"), as for a maintenance, and opens it again.
    void fechaComGfix(const QString &modo)
    {
        // With -force 0 the engine does not wait for the stations to leave: whoever is still
        // connected is cut off at once.
        gfix({QStringLiteral("-shut"), modo, QStringLiteral("-force"), QStringLiteral("0")});
    }
    void reabreComGfix() { gfix({QStringLiteral("-online")}); }
    void gfix(const QStringList &opcoes)
    {
        QProcess gfix;
        // Joins the error output to the normal one, so the text shown on failure includes what
        // gfix itself complained about.
        gfix.setProcessChannelMode(QProcess::MergedChannels);
        gfix.start(QStringLiteral("gfix"), opcoes + QStringList{QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                                               QStringLiteral("-password"), servidor.senha(),
                                                               servidor.database(arquivo)});
        // A failed ASSERT returns from this helper only; the failure is recorded, but the calling
        // test goes on.
        ASSERT_TRUE(gfix.waitForFinished(60000));
        ASSERT_EQ(gfix.exitCode(), 0) << gfix.readAll().toStdString();
    }

    velkor::teste::ServidorFirebird servidor;
    // The path on the server's own disk, without host or port; servidor.database(arquivo) makes it
    // the address a client uses. Server and test share the machine, so file checks can use the
    // path directly.
    QString arquivo;
};

TEST_F(Servidor, PerfilConectaAoServidorPelaRede)
{
    perfil(QString(), servidor.senha());
    Programa p;
    ASSERT_TRUE(IniciaPrograma(p, {QStringLiteral("velkor")})) << (mensagens.empty() ? "" : qPrintable(mensagens[0].first));
    EXPECT_EQ(p.dm->database(), servidor.database(arquivo));
    EXPECT_EQ(p.janela->painelStatus[0]->text(), servidor.database(arquivo));
    // Asks the engine how this very connection came in. A connection that opened the file directly
    // would not show TCPv4, so this proves the network was used and not only that the data could
    // be reached.
    QSqlQuery q = Dm().executa(QStringLiteral("select mon$remote_protocol from mon$attachments where mon$attachment_id = "
                                              "current_connection"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), QStringLiteral("TCPv4"));
}

TEST_F(Servidor, SufixoDaLinhaDeComandoUsaOPerfilComSufixo)
{
    const QString filial = servidor.pasta() + QStringLiteral("/FILIAL.FDB");
    QFile::copy(arquivo, filial);
    // The default profile is valid as well, so a start that ignored the suffix would connect
    // without complaint; only the comparison of addresses at the end would notice.
    perfil(QString(), servidor.senha());
    // The three keys differ in case, DatabaseFilial, USERFILIAL and senhaFilial, and the argument
    // is plain filial, so the lookup must not depend on case.
    PerfilConexao::grava(QStringLiteral("DatabaseFilial"), servidor.database(filial));
    PerfilConexao::grava(QStringLiteral("USERFILIAL"), QStringLiteral("SYSDBA"));
    PerfilConexao::grava(QStringLiteral("senhaFilial"), servidor.senha());
    Programa p;
    ASSERT_TRUE(IniciaPrograma(p, {QStringLiteral("velkor"), QStringLiteral("filial")}));
    EXPECT_EQ(p.dm->database(), servidor.database(filial));
}

// A stored password the server refuses brings the dialog back, its values
// shown and the reason given: given up there, the program ends; corrected,
// the same start goes on.
TEST_F(Servidor, SenhaErradaReabreODialogoComOMotivo)
{
    perfil(QString(), QStringLiteral("errada"));
    std::vector<TDm::PedidoConexao> pedidos;
    bool corrige = false;
    // Takes the place of the dialog. The request brings the profile that failed and the reason;
    // returning false gives up, returning true says that the profile was corrected and the
    // connection can be tried again.
    TDm::DefineDialogoConexao([&](const TDm::PedidoConexao &pedido) {
        pedidos.push_back(pedido);
        if (!corrige) {
            PedeEncerramento(0);
            return false;
        }
        // GravaDadosConexao returns an optional that is empty when the data was stored, hence the
        // negation.
        return !GravaDadosConexao({QStringLiteral("Firebird"), QString::number(servidor.porta()), arquivo,
                                   pedido.perfil.usuario, servidor.senha(), QStringLiteral("127.0.0.1"), true},
                                  pedido.sufixo)
                    .has_value();
    });
    {
        // The block ends the first Programa before the second start builds its own.
        Programa p;
        EXPECT_FALSE(IniciaPrograma(p, {QStringLiteral("velkor")}));
        EXPECT_TRUE(EncerramentoPedido());
    }
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].motivo, QStringLiteral("Verifique o usuário e senha do banco de dados."));
    EXPECT_EQ(pedidos[0].perfil.conexao(), servidor.database(arquivo));
    EXPECT_TRUE(mensagens.empty());

    // The start that was given up left a request to end the program, which would still be standing
    // when the next one begins.
    LimpaEncerramento();
    pedidos.clear();
    corrige = true;
    Programa p;
    ASSERT_TRUE(IniciaPrograma(p, {QStringLiteral("velkor")}));
    // One request again: the stored password is still the wrong one at the first attempt, and the
    // retry with the corrected profile needs no second dialog.
    EXPECT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(p.dm->database(), servidor.database(arquivo));
}

// "Rede (remoto)" with the server, the port and the path typed as the labels
// ask: "OK" reaches that server (a wrong port keeps the dialog open, naming
// the address tried and why, with nothing stored), and the start connects
// to it through the network.
TEST_F(Servidor, DialogoEmRedeConectaAoServidorEAPortaDigitados)
{
    errosEsperados = true;
    TFrmConexao dlg;
    dlg.show();
    dlg.rRede->click();
    dlg.edHost->setText(QStringLiteral("127.0.0.1"));
    // The wrong port comes first, so that the same open dialog has to survive a failed attempt and
    // then accept the right one.
    const int errada = velkor::teste::PortaFechada();
    dlg.edPorta->setText(QString::number(errada));
    dlg.edDatabase->setText(arquivo);
    dlg.edSenha->setText(servidor.senha());
    dlg.btOKClick();
    EXPECT_NE(dlg.result(), int(QDialog::Accepted));
    ASSERT_FALSE(mensagens.empty());
    // arg replaces each %1 with the same port, so the address in the first line and the
    // explanation below it cannot disagree.
    EXPECT_EQ(mensagens.back().first,
              QStringLiteral("Não foi possível conectar ao banco de dados \"127.0.0.1/%1:%2\":\nO servidor de banco de "
                             "dados não respondeu em 127.0.0.1, porta %1.\nVerifique o endereço e a porta do servidor, "
                             "se ele está rodando e, caso seu computador não seja o servidor, se ele está em rede.")
                  .arg(errada)
                  .arg(arquivo));
    // The focus goes to the server field, the first of those the message asks the user to check.
    EXPECT_EQ(dlg.focusWidget(), dlg.edHost);
    // Looked at before the second attempt: nothing may be stored until a connection has worked, or
    // the next start would begin with a bad address.
    EXPECT_FALSE(PerfilConexao::existe());

    dlg.edPorta->setText(QString::number(servidor.porta()));
    dlg.btOKClick();
    ASSERT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(PerfilConexao::valor(QStringLiteral("Database"))->toString(), arquivo) << "the path as typed";
    EXPECT_EQ(PerfilConexao::valor(QStringLiteral("Host"))->toString(), QStringLiteral("127.0.0.1"));

    mensagens.clear();
    Programa p;
    ASSERT_TRUE(IniciaPrograma(p, {QStringLiteral("velkor")})) << (mensagens.empty() ? "" : qPrintable(mensagens[0].first));
    // Host, port and path were stored as separate values, and the start has to put them together
    // into the same address that the server object builds.
    EXPECT_EQ(p.dm->database(), servidor.database(arquivo));
    QSqlQuery q = Dm().executa(QStringLiteral("select mon$remote_protocol from mon$attachments where mon$attachment_id = "
                                              "current_connection"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), QStringLiteral("TCPv4"));
}

// A real server's refusals, told by the engine's codes: a wrong password, a
// path with no file on the server, an address where no server listens (the
// port of nothing, or of another program: a mail server) and a server's name
// the network does not know each get their own box; the address's name the
// host and port tried, never a database not found.
TEST_F(Servidor, FalhasDeConexaoDoServidorCadaUmaNaSuaClasse)
{
    const int fechada = velkor::teste::PortaFechada();
    // Kept alive for the whole test, because its port has to stay taken by something that answers
    // but is not Firebird.
    const velkor::teste::ServidorSmtp outroPrograma;
    const QString fim = QStringLiteral("\n o sistema será fechado automaticamente.");
    // A closed port and a port that belongs to another program must give the same text, so both
    // cases build it here and differ only in the number.
    const auto semResposta = [&](int porta) {
        return QStringLiteral("O servidor de banco de dados não respondeu em 127.0.0.1, porta %1.\nVerifique o "
                              "endereço e a porta do servidor, se ele está rodando e, caso seu computador não seja o "
                              "servidor, se ele está em rede.")
                   .arg(porta) +
               fim;
    };
    struct Caso {
        QString database, senha;
        int classe;
        QString caixa;
    };
    // Class 1 is a refused login, 2 a database that the server cannot find, and 3 an address that
    // leads to no database server. The last class has two texts: one for a host that does not
    // answer and one for a name that cannot be resolved.
    const Caso casos[] = {
        {servidor.database(arquivo), QStringLiteral("errada"), 1,
         QStringLiteral("Verifique o usuário e senha do banco de dados, o sistema será fechado automaticamente.")},
        {servidor.database(servidor.pasta() + QStringLiteral("/NENHUM.FDB")), servidor.senha(), 2,
         QStringLiteral("Banco de dados não encontrado.")},
        {QStringLiteral("127.0.0.1/%1:%2").arg(fechada).arg(arquivo), servidor.senha(), 3, semResposta(fechada)},
        {QStringLiteral("127.0.0.1/%1:%2").arg(outroPrograma.porta()).arg(arquivo), servidor.senha(), 3,
         semResposta(outroPrograma.porta())},
        // A name reserved never to exist.
        {QStringLiteral("servidor-velkor.invalid/%1:%2").arg(servidor.porta()).arg(arquivo), servidor.senha(), 3,
         QStringLiteral("O computador \"servidor-velkor.invalid\" do servidor de banco de dados não foi encontrado na "
                        "rede.\nVerifique o nome ou IP do servidor e, caso seu computador não seja o servidor, se ele "
                        "está em rede.") +
             fim},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.database.toStdString());
        // A new object for each case, so nothing from one failed connection can influence how the
        // next is classified.
        TDm dm(QStringLiteral("falha"));
        try {
            dm.ConectaBanco(c.database, QStringLiteral("SYSDBA"), c.senha);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "conectou";
        } catch (const ErroBanco &e) {
            EXPECT_FALSE(e.codigos().vazio());
            QStringList caixas;
            // The address tried is passed along with the exception, since the texts of class 3
            // have to name its host and port.
            EXPECT_EQ(TDm::ClasseErroConexao(e, &caixas, c.database), c.classe) << qPrintable(e.mensagem());
            // Compares the whole list, so a second box added to the right one would also fail.
            EXPECT_EQ(caixas, QStringList{c.caixa});
        }
    }
}

// Profiles stored by earlier versions, the whole address typed into the
// database text (with "Rede (remoto)" and its server beside it, or not), go
// on connecting to it.
TEST_F(Servidor, PerfilDeAntesComOEnderecoInteiroContinuaConectando)
{
    for (const bool comHost : {false, true}) {
        SCOPED_TRACE(comHost);
        perfil(QString(), servidor.senha());
        if (comHost) {
            // Database already holds the complete address. The comparison below expects it
            // unchanged, so this host and port must neither be put in front of it again nor
            // replace its own.
            PerfilConexao::grava(QStringLiteral("Host"), QStringLiteral("127.0.0.1"));
            PerfilConexao::grava(QStringLiteral("Porta"), 3050);
        } else {
            PerfilConexao::remove(QStringLiteral("Host"));
        }
        Programa p;
        ASSERT_TRUE(IniciaPrograma(p, {QStringLiteral("velkor")}));
        EXPECT_EQ(p.dm->database(), servidor.database(arquivo));
    }
}

TEST_F(Servidor, ConexaoPerdidaReconectaERepeteQuandoOUsuarioPede)
{
    perfil(QString(), servidor.senha());
    Programa p;
    ASSERT_TRUE(IniciaPrograma(p, {QStringLiteral("velkor")}));
    int avisos = 0;
    // The callback answers for the user. It runs when a statement finds the connection gone,
    // brings the server back, and returns true to ask for a reconnection.
    TDm::DefineAvisoConexaoPerdida([&] {
        ++avisos;
        QString erro;
        EXPECT_TRUE(servidor.inicia(&erro)) << qPrintable(erro);
        return true;
    });
    // Nothing is told to the program at this point; the loss comes to light only with the next
    // statement.
    servidor.para();
    // A select changes nothing, so it can be run again after reconnecting: this same call returns
    // its row and the caller does not see that the connection was lost.
    QSqlQuery q = Dm().executa(QStringLiteral("select count(*) from config"));
    EXPECT_EQ(avisos, 1);
    EXPECT_TRUE(q.next());
    EXPECT_FALSE(EncerramentoPedido());
}

TEST_F(Servidor, ConexaoPerdidaDentroDeTransacaoFalhaAposReconectar)
{
    perfil(QString(), servidor.senha());
    Programa p;
    ASSERT_TRUE(IniciaPrograma(p, {QStringLiteral("velkor")}));
    TDm::DefineAvisoConexaoPerdida([&] {
        QString erro;
        EXPECT_TRUE(servidor.inicia(&erro)) << qPrintable(erro);
        return true;
    });
    Transacao t;
    // Not committed when the server stops, so the engine discards it. Running only the second
    // insert on the new connection would store half of the work, which is why the call below has
    // to throw even though the reconnection succeeds.
    Dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao) values (9001, 'ANTES')"));
    servidor.para();
    EXPECT_THROW(Dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao) values (9002, 'DEPOIS')")),
                 ErroBanco);
    EXPECT_TRUE(Dm().conectado());
    // t is still in scope, but its transaction ended with the old connection; the new one must not
    // pass for being inside it.
    EXPECT_FALSE(Dm().emTransacao());
    QSqlQuery q = Dm().executa(QStringLiteral("select count(*) from cidade where cid_codigo in (9001, 9002)"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);  // nothing half-done survives
}

TEST_F(Servidor, GravacaoForaDeTransacaoNaoSeRepeteAposReconectar)
{
    perfil(QString(), servidor.senha());
    Programa p;
    ASSERT_TRUE(IniciaPrograma(p, {QStringLiteral("velkor")}));
    TDm::DefineAvisoConexaoPerdida([&] {
        QString erro;
        EXPECT_TRUE(servidor.inicia(&erro)) << qPrintable(erro);
        return true;
    });
    servidor.para();
    try {
        // When a connection drops during a write, the client cannot know whether the server
        // carried it out, and a repeat could store it twice. So, unlike a select, it is not run
        // again, and the caller gets a message made for this situation.
        Dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao) values (9003, 'UMA VEZ')"));
        ADD_FAILURE() << "a gravação interrompida devia falhar";
    } catch (const ErroBanco &e) {
        EXPECT_EQ(e.mensagem(), TDm::MensagemGravacaoInterrompida());
    }
    // The failed write does not cost the session: the connection is back, and the user can check
    // the data and try again.
    EXPECT_TRUE(Dm().conectado());
    QSqlQuery q = Dm().executa(QStringLiteral("select count(*) from cidade where cid_codigo = 9003"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);  // not run again behind the user's back
}

TEST_F(Servidor, SairNoAvisoDeConexaoPerdidaEncerra)
{
    perfil(QString(), servidor.senha());
    Programa p;
    ASSERT_TRUE(IniciaPrograma(p, {QStringLiteral("velkor")}));
    // false is the choice to leave. The statement has no result to hand back, so it still throws,
    // and the end of the program is requested besides.
    TDm::DefineAvisoConexaoPerdida([] { return false; });
    servidor.para();
    EXPECT_THROW(Dm().executa(QStringLiteral("select count(*) from config")), ErroBanco);
    EXPECT_TRUE(EncerramentoPedido());
}

TEST_F(Servidor, AtualizacaoDoBancoFazACopiaNoServidorEVoltaAElaNaFalha)
{
    TDm dm(QStringLiteral("atualizacao"));
    dm.ConectaBanco(servidor.database(arquivo), QStringLiteral("SYSDBA"), servidor.senha());
    // The script numbers are counted from the version found, so the test holds when the template
    // moves on to a later one.
    const int base = VersaoBanco(dm);
    dm.executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao) values (1, 'ANTES')"));
    // The first script is valid and the second alters a table that does not exist. The failure
    // thus comes after one script was already committed with its version, so a rollback is not
    // enough and the copy has to be restored.
    const QList<ScriptBanco> scripts = {
        {base + 1, QStringLiteral("a.sql"), QStringLiteral("create table srv_a (x integer);")},
        {base + 2, QStringLiteral("b.sql"), QStringLiteral("alter table nao_existe add y integer;")},
    };

    const ResultadoMigracao r = MigraComCopia(dm, scripts);
    EXPECT_EQ(r.scriptComFalha, base + 2);
    EXPECT_TRUE(r.restaurado) << qPrintable(MensagemMigracao(r));
    // The server wrote the backup beside its file, and restored it over that file.
    EXPECT_EQ(r.copia, arquivo + QStringLiteral(".antes-da-atualizacao.fbk"));
    EXPECT_TRUE(QFileInfo::exists(r.copia));
    // The restore replaces the file beneath the connection, so MigraComCopia has to leave the same
    // dm connected again for its caller.
    ASSERT_TRUE(dm.conectado());
    EXPECT_EQ(VersaoBanco(dm), base);
    {
        // No query stays open across the next update, which needs the connection closed.
        QSqlQuery q = dm.executa(QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = 'SRV_A'"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 0);
        q = dm.executa(QStringLiteral("select cid_descricao from cidade where cid_codigo = 1"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("ANTES"));
    }
    // The marker is for runs that were cut short. This one failed but finished its own restore, so
    // a later start must find nothing to recover.
    EXPECT_FALSE(QFileInfo::exists(ArquivoMarcaAtualizacao(dm.database())));

    // Only the valid script is left, and it takes the version from base to base + 1. It creates
    // the same table as before, which works only if the restore really removed it.
    const ResultadoMigracao ok = MigraComCopia(dm, scripts.mid(0, 1));
    EXPECT_TRUE(ok.ok()) << qPrintable(MensagemMigracao(ok));
    EXPECT_EQ(VersaoBanco(dm), base + 1);
}

TEST_F(Servidor, AtualizacaoComOutraEstacaoConectadaNaoComecaENadaDelaSePerde)
{
    TDm dm(QStringLiteral("atualizacao"));
    dm.ConectaBanco(servidor.database(arquivo), QStringLiteral("SYSDBA"), servidor.senha());
    const int base = VersaoBanco(dm);
    auto outra = outraEstacao();
    // Written before the update begins and by another connection, so it is what a restored copy
    // could put at risk.
    outra->executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao) values (1, 'ANTES')"));
    const QList<ScriptBanco> scripts = {
        {base + 1, QStringLiteral("a.sql"), QStringLiteral("create table srv_a (x integer);")},
        {base + 2, QStringLiteral("b.sql"), QStringLiteral("alter table nao_existe add y integer;")},
    };

    // The search for other stations comes before the marker, the copy and the scripts. The refusal
    // therefore leaves nothing to undo: scriptComFalha stays 0, copia is empty and the version is
    // the same.
    const ResultadoMigracao r = MigraComCopia(dm, scripts);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.scriptComFalha, 0);  // not one script ran
    EXPECT_TRUE(r.impedimento.contains(QStringLiteral("outras estações estão conectadas"))) << qPrintable(r.impedimento);
    // The message gives the address of the connected station, so that someone can go and close the
    // program there.
    EXPECT_TRUE(r.impedimento.contains(QStringLiteral("127.0.0.1"))) << qPrintable(r.impedimento);
    EXPECT_TRUE(r.copia.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(ArquivoMarcaAtualizacao(dm.database())));
    EXPECT_EQ(VersaoBanco(dm), base);
    EXPECT_EQ(conta(dm, QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = 'SRV_A'")), 0);

    // The other workstation works on; a later start of this one undoes nothing of it.
    outra->executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao) values (2, 'DEPOIS')"));
    // The other station leaves first, so that only the lack of a marker, and not its presence,
    // keeps the recovery from acting.
    outra.reset();
    EXPECT_FALSE(RecuperaMigracaoInterrompida(dm).havia);
    EXPECT_EQ(conta(dm, QStringLiteral("select count(*) from cidade where cid_codigo in (1, 2)")), 2);
}

TEST_F(Servidor, AtualizacaoFechaOBancoAsOutrasEstacoesEOReabreAoFim)
{
    struct Caso {
        const char *nome;
        bool falha;
    };
    // Both passes use the same file, since SetUp runs once. The first leaves it one version ahead,
    // so base is read again in the second, and the table name takes c.nome because the first table
    // already exists.
    for (const Caso c : {Caso{"aplicada", false}, Caso{"desfeita", true}}) {
        SCOPED_TRACE(c.nome);
        TDm dm(QStringLiteral("atualizacao"));
        dm.ConectaBanco(servidor.database(arquivo), QStringLiteral("SYSDBA"), servidor.senha());
        const int base = VersaoBanco(dm);
        QList<ScriptBanco> scripts = {
            {base + 1, QStringLiteral("a.sql"), QStringLiteral("create table srv_%1 (x integer);").arg(c.nome)}};
        if (c.falha) scripts.append({base + 2, QStringLiteral("b.sql"), QStringLiteral("alter table nao_existe add y integer;")});
        int tentativas = 0, entraram = 0;
        AvisosMigracao avisos;
        // Called while the scripts run, which is when the database should be closed to others. A
        // refusal is the expected answer and is swallowed; letting it out of the callback would
        // break off the update itself.
        avisos.instrucao = [&](const QString &) {
            ++tentativas;
            try {
                outraEstacao(QStringLiteral("intrusa"));
                ++entraram;
            } catch (const ErroBanco &) {
            }
        };

        const ResultadoMigracao r = MigraComCopia(dm, scripts, avisos);
        EXPECT_EQ(r.ok(), !c.falha) << qPrintable(MensagemMigracao(r));
        EXPECT_EQ(r.restaurado, c.falha);
        // Without this, a callback that was not called at all would also leave entraram at 0 and
        // the test would pass for nothing.
        EXPECT_GT(tentativas, 0);
        EXPECT_EQ(entraram, 0);  // closed while the scripts ran
        // Reads the outcome from the database itself: base + 1 when the script was applied, base
        // when the failure brought the copy back.
        EXPECT_EQ(VersaoBanco(dm), c.falha ? base : base + 1);
        EXPECT_NO_THROW(outraEstacao(QStringLiteral("depois")));  // open again to everyone
    }
}

TEST_F(Servidor, AtualizacaoInterrompidaSoVoltaACopiaSeOBancoFicouFechado)
{
    // A type of its own, unrelated to ErroBanco, so that it passes through MigraComCopia and
    // leaves marker and copy behind, as a program that died would.
    struct Interrupcao {};
    struct Caso {
        const char *nome;
        bool reaberto;           // someone opened it again, and another workstation wrote to it
        const char *fechadoDeNovo;  // then the administrator closed it again (gfix -shut <mode>)
    };
    // The last two cases matter most: a database closed again by the administrator looks like one
    // that was left closed, and only what was written to it in between tells them apart.
    for (const Caso c : {Caso{"fechado", false, nullptr}, Caso{"reaberto", true, nullptr},
                         Caso{"reaberto_e_fechado_multi", true, "multi"},
                         Caso{"reaberto_e_fechado_single", true, "single"}}) {
        SCOPED_TRACE(c.nome);
        TDm dm(QStringLiteral("atualizacao"));
        const QString database = servidor.database(arquivo);
        dm.ConectaBanco(database, QStringLiteral("SYSDBA"), servidor.senha());
        const int base = VersaoBanco(dm);
        const QList<ScriptBanco> scripts = {
            {base + 1, QStringLiteral("a.sql"), QStringLiteral("create table srv_%1 (x integer);").arg(c.nome)},
            {base + 2, QStringLiteral("b.sql"), QStringLiteral("create table srv_b (x integer);")},
        };
        AvisosMigracao morre;
        morre.instrucao = [&](const QString &texto) {
            // The text starts with the script number in four digits and a space. With base 41 the
            // second script is 43, so the run stops at "0043 ", when the first script is already
            // committed.
            if (texto.startsWith(QStringLiteral("%1 ").arg(base + 2, 4, 10, QLatin1Char('0')))) throw Interrupcao{};
        };
        EXPECT_THROW(MigraComCopia(dm, scripts, morre), Interrupcao);
        ASSERT_TRUE(QFileInfo::exists(ArquivoMarcaAtualizacao(database)));
        if (c.reaberto) {
            // The run is gone; the administrator opened the database again.
            dm.Desconecta();
            firebird::reabreBanco(database, QStringLiteral("SYSDBA"), servidor.senha());
            // The temporary connection ends with this statement, so the station has written its
            // row and left before the database may be closed again.
            outraEstacao()->executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao) values (7, 'DEPOIS')"));
            if (c.fechadoDeNovo) fechaComGfix(QString::fromLatin1(c.fechadoDeNovo));
            // A database shut in these modes still admits its administrator, which is what lets
            // the recovery look inside before deciding.
            dm.ConectaBanco(database, QStringLiteral("SYSDBA"), servidor.senha());
        }

        const ResultadoRecuperacao rec = RecuperaMigracaoInterrompida(dm);
        EXPECT_TRUE(rec.havia);
        // Deciding not to restore counts as a success too: the recovery did its job if it kept the
        // work done since the update.
        EXPECT_TRUE(rec.ok) << qPrintable(rec.mensagem);
        EXPECT_EQ(rec.mensagem.contains(QStringLiteral("não foi restaurada")), c.reaberto) << qPrintable(rec.mensagem);
        if (c.fechadoDeNovo) {
            // CIDADE is where the other station put row 7, so the message names the table that
            // gave the later use away.
            EXPECT_TRUE(rec.mensagem.startsWith(QStringLiteral(
                "A atualização anterior do banco de dados não terminou e não foi possível confirmar que ninguém usou o "
                "banco depois dela (a tabela CIDADE tem registros gravados depois dela)")))
                << qPrintable(rec.mensagem);
        }
        // The marker goes in both outcomes. If it stayed after a refusal to restore, each later
        // start would have to decide about the same old copy again.
        EXPECT_FALSE(QFileInfo::exists(ArquivoMarcaAtualizacao(database)));
        ASSERT_TRUE(dm.conectado());
        // Reopened: the first script stays, committed whole with its version,
        // and so does what the other workstation wrote.
        EXPECT_EQ(VersaoBanco(dm), c.reaberto ? base + 1 : base);
        EXPECT_EQ(conta(dm, QStringLiteral("select count(*) from cidade where cid_codigo = 7")), c.reaberto ? 1 : 0);
        // Closed again by the administrator, it stays closed until he opens it.
        EXPECT_EQ(BancoFechadoParaAtualizacao(dm), c.fechadoDeNovo != nullptr);
        if (!c.fechadoDeNovo) {
            EXPECT_NO_THROW(outraEstacao(QStringLiteral("depois")));
        }
        // The connection is dropped before the file is swapped, so the server does not go on
        // working with the one being removed.
        dm.Desconecta();
        // The next case starts from the template again.
        QFile::remove(arquivo);
        QFile::copy(velkor::teste::TemplateBanco(), arquivo);
        QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST_F(Servidor, InicioComBancoAnteriorEOutraEstacaoConectadaNaoAbreENomeiaAEstacao)
{
    bancoDaVersaoAnterior();
    // Stays connected during the whole start; it is both the obstacle to the update and the
    // witness that reads the version at the end.
    auto outra = outraEstacao();
    const int anterior = VersaoBanco(*outra);
    perfil(QString(), servidor.senha());
    errosEsperados = true;
    Programa p;
    EXPECT_FALSE(IniciaPrograma(p, {QStringLiteral("velkor")}));
    EXPECT_TRUE(EncerramentoPedido());
    ASSERT_EQ(mensagens.size(), 1u);
    const QString texto = mensagens[0].first;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("O banco de dados está na versão %1 e este sistema precisa da versão %2.\n")
                                     .arg(anterior)
                                     .arg(VersaoDosScripts(ScriptsDoPrograma()))))
        << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("127.0.0.1"))) << qPrintable(texto);
    // Read through the same connection as before: the refused start neither threw the station out
    // nor changed the database under it.
    EXPECT_EQ(VersaoBanco(*outra), anterior);
}

TEST_F(Servidor, InicioComBancoAnteriorSemOutraEstacaoAtualizaOBanco)
{
    bancoDaVersaoAnterior();
    perfil(QString(), servidor.senha());
    Programa p;
    ASSERT_TRUE(IniciaPrograma(p, {QStringLiteral("velkor")})) << (mensagens.empty() ? "" : qPrintable(mensagens[0].first));
    EXPECT_EQ(VersaoBanco(Dm()), VersaoDosScripts(ScriptsDoPrograma()));
    // A copy is kept only when something went wrong, as in the failed update above where the file
    // is still there; after a success it would just take up space.
    EXPECT_FALSE(QFileInfo::exists(ArquivoCopiaAtualizacao(Dm().database())));  // gone once it went well
    EXPECT_NO_THROW(outraEstacao());
}

TEST_F(Servidor, InicioComBancoMaisNovoQueOProgramaNaoAbre)
{
    const int programa = VersaoDosScripts(ScriptsDoPrograma());
    // Only the number is raised, with no change to the tables. One above the last script the
    // program knows is enough for the start to refuse, since it cannot tell what a later script
    // altered.
    outraEstacao()->executa(QStringLiteral("update config set cfg_versao = ? where cfg_codigo = 1"), {programa + 1});
    perfil(QString(), servidor.senha());
    errosEsperados = true;
    Programa p;
    EXPECT_FALSE(IniciaPrograma(p, {QStringLiteral("velkor")}));
    EXPECT_TRUE(mostrou(QStringLiteral("O banco de dados está na versão %1, mais nova que a deste sistema (versão %2). "
                                       "Atualize o sistema nesta estação antes de usar este banco de dados.\n"
                                       "O sistema será fechado.")
                            .arg(programa + 1)
                            .arg(programa)));
    EXPECT_TRUE(EncerramentoPedido());
}

TEST_F(Servidor, InicioComBancoLocalAnteriorAtualizaOBanco)
{
    // The local file of the program's folder: the embedded engine, no server.
    bancoDaVersaoAnterior(criaBancoLocal());
    // No profile is stored in this test, so the start falls to the local file, and the pending
    // script is applied without a server to close or copy the database.
    Programa p;
    ASSERT_TRUE(IniciaPrograma(p, {QStringLiteral("velkor")})) << (mensagens.empty() ? "" : qPrintable(mensagens[0].first));
    EXPECT_TRUE(firebird::bancoLocal(Dm().database()));
    EXPECT_EQ(VersaoBanco(Dm()), VersaoDosScripts(ScriptsDoPrograma()));
    EXPECT_FALSE(QFileInfo::exists(ArquivoCopiaAtualizacao(Dm().database())));
}

// A workstation died in the middle of an update; the program starts on it
// again, maybe days later. Meanwhile the server may have been restarted (a
// power cut) and other workstations refused, which moves the engine's
// transaction number with nobody working; or the administrator opened it,
// the office worked, and he closed it again.
TEST_F(Servidor, InicioSoDesfazAAtualizacaoInterrompidaSeNinguemGravouNoBancoDesdeEntao)
{
    struct Interrupcao {};
    // The first two must lead to a restore, since nobody wrote anything even though the second
    // moves the engine's own counters. Only the third has work that a restore would destroy.
    enum class Depois { Nada, ServidorReiniciadoEOutraEstacaoRecusada, ReabertoUsadoEFechado };
    struct Caso {
        const char *nome;
        Depois depois;
    };
    for (const Caso c : {Caso{"fechado desde então", Depois::Nada},
                         Caso{"servidor reiniciado e outra estação recusada", Depois::ServidorReiniciadoEOutraEstacaoRecusada},
                         Caso{"reaberto, usado e fechado de novo", Depois::ReabertoUsadoEFechado}}) {
        SCOPED_TRACE(c.nome);
        const bool usado = c.depois == Depois::ReabertoUsadoEFechado;
        // Each pass begins from a database with one script pending, whatever the previous pass
        // left in the file.
        bancoDaVersaoAnterior();
        const QString database = servidor.database(arquivo);
        const int programa = VersaoDosScripts(ScriptsDoPrograma());
        {
            TDm dm(QStringLiteral("atualizacao"));
            dm.ConectaBanco(database, QStringLiteral("SYSDBA"), servidor.senha());
            ASSERT_EQ(VersaoBanco(dm), versaoAnterior());
            // These are not the program's scripts. The first takes the number of the program's
            // last one, so the cut-off run leaves a database that claims the right version but has
            // srv_inicio instead of the real change. Whether that table exists later tells if the
            // copy was restored.
            const QList<ScriptBanco> scripts = {
                {programa, QStringLiteral("a.sql"), QStringLiteral("create table srv_inicio (x integer);")},
                {programa + 1, QStringLiteral("b.sql"), QStringLiteral("create table srv_b (x integer);")},
            };
            AvisosMigracao morre;
            morre.instrucao = [&](const QString &texto) {
                // With programa at 42 the run dies at "0043 ", after a.sql was committed as
                // version 42.
                if (texto.startsWith(QStringLiteral("%1 ").arg(programa + 1, 4, 10, QLatin1Char('0')))) throw Interrupcao{};
            };
            EXPECT_THROW(MigraComCopia(dm, scripts, morre), Interrupcao);
        }  // its connection went with it
        const QString marca = ArquivoMarcaAtualizacao(database);
        ASSERT_TRUE(QFileInfo::exists(marca));
        const QString copia = ArquivoCopiaAtualizacao(database);
        perfil(QString(), servidor.senha());
        if (c.depois == Depois::ServidorReiniciadoEOutraEstacaoRecusada) {
            servidor.para();
            QString erro;
            ASSERT_TRUE(servidor.inicia(&erro)) << qPrintable(erro);
            // A workstation without this one's mark is told to wait.
            ASSERT_TRUE(QFile::rename(marca, marca + QStringLiteral(".longe")));
            mensagens.clear();
            errosEsperados = true;
            {
                Programa outra;
                EXPECT_FALSE(IniciaPrograma(outra, {QStringLiteral("velkor")}));
            }
            ASSERT_EQ(mensagens.size(), 1u);
            EXPECT_TRUE(mensagens[0].first.startsWith(MensagemBancoFechado(database))) << qPrintable(mensagens[0].first);
            // The refused station asked for the end of the program; that request must not reach
            // the start that is really being tested.
            LimpaEncerramento();
            // With the marker back in its place, the next start is again the one of the station
            // that ran the update.
            ASSERT_TRUE(QFile::rename(marca + QStringLiteral(".longe"), marca));
        }
        if (usado) {
            reabreComGfix();
            outraEstacao()->executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao) values (7, 'DEPOIS')"));
            // Closed once more, so the state of the database looks as if nobody had touched it and
            // only the row just written shows that it was used.
            fechaComGfix(QStringLiteral("single"));
        }

        mensagens.clear();
        // Only the start that finds later work ends in an error box; after a restore the user just
        // gets a notice.
        errosEsperados = usado;
        {
            Programa p;
            // Restored, the database is an ordinary one of the previous version, so the same start
            // also updates it and goes on. Used since, it stays as it is and the start ends.
            EXPECT_EQ(IniciaPrograma(p, {QStringLiteral("velkor")}), !usado)
                << (mensagens.empty() ? "" : qPrintable(mensagens.back().first));
            ASSERT_FALSE(mensagens.empty());
            if (!usado) {
                EXPECT_EQ(mensagens[0].first, QStringLiteral("A atualização anterior do banco de dados não terminou; o "
                                                             "banco de dados foi restaurado da cópia \"%1\", feita antes "
                                                             "dela.")
                                                  .arg(copia));
            } else {
                // The version quoted is the program's own, because a.sql carried that number and
                // stayed committed.
                EXPECT_EQ(mensagens[0].first,
                          QStringLiteral("A atualização anterior do banco de dados não terminou e não foi possível "
                                         "confirmar que ninguém usou o banco depois dela (a tabela CIDADE tem registros "
                                         "gravados depois dela): a cópia \"%1\", feita antes dela, não foi restaurada, "
                                         "para não desfazer o que possa ter sido gravado. O banco está na versão %2 e "
                                         "continua fechado às estações. Se ninguém estiver trabalhando nele, o "
                                         "administrador do banco deve reabri-lo (gfix -online %3), e o sistema termina a "
                                         "atualização na próxima abertura; para voltar ao estado de antes dela, restaure "
                                         "essa cópia.")
                              .arg(copia)
                              .arg(programa)
                              .arg(database));
                // Closed by its administrator: nobody works on it until he opens it.
                ASSERT_EQ(mensagens.size(), 2u);
                EXPECT_TRUE(mensagens[1].first.startsWith(MensagemBancoFechado(database))) << qPrintable(mensagens[1].first);
            }
        }
        EXPECT_FALSE(QFileInfo::exists(marca));
        // In this case the database is still closed in single mode, so it has to be opened before
        // the checks connect to it.
        if (usado) reabreComGfix();
        auto depois = outraEstacao(QStringLiteral("depois"));
        // Restored, the start brought it up to the program's version with the program's own scripts.
        EXPECT_EQ(VersaoBanco(*depois), programa);
        // Row 7 and the table srv_inicio go together: both are there when the database was kept,
        // both are gone when the copy came back.
        EXPECT_EQ(conta(*depois, QStringLiteral("select count(*) from cidade where cid_codigo = 7")), usado ? 1 : 0);
        EXPECT_EQ(conta(*depois, QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = 'SRV_INICIO'")),
                  usado ? 1 : 0);
        // The start that gave up left a request to end the program, which would otherwise carry
        // over into the next pass.
        LimpaEncerramento();
    }
}

TEST_F(Servidor, InicioDuranteAAtualizacaoDeOutraEstacaoPedeQueEspere)
{
    const QString database = servidor.database(arquivo);
    // Another workstation updates it: closed to all but its one connection.
    firebird::fechaParaUmaConexao(database, QStringLiteral("SYSDBA"), servidor.senha());
    // Takes the one connection that the closed database still admits, so the program's own attempt
    // is turned away even with the administrator's login.
    auto atualizando = outraEstacao(QStringLiteral("atualizando"));
    perfil(QString(), servidor.senha());
    Programa p;
    EXPECT_FALSE(IniciaPrograma(p, {QStringLiteral("velkor")}));
    EXPECT_TRUE(EncerramentoPedido());
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first,
              QStringLiteral("O banco de dados \"%1\" está fechado para uma atualização, feita por outra estação ou "
                             "interrompida. Aguarde o fim dela; se nenhuma estiver em andamento, o administrador do banco "
                             "deve reabri-lo (gfix -online) antes que alguém o use.")
                  .arg(database));
    // The only connection is given up first, and then the database is opened again to everyone.
    atualizando.reset();
    firebird::reabreBanco(database, QStringLiteral("SYSDBA"), servidor.senha());
}

TEST_F(Servidor, AtualizacaoSemDireitoDeFecharOBancoMandaUsarODbinitComoAdministrador)
{
    bancoDaVersaoAnterior();
    const QString database = servidor.database(arquivo);
    {
        // The block ends this connection before the program starts. Were it still open, the update
        // would stop because of another station and not for the missing right.
        auto administrador = outraEstacao(QStringLiteral("administrador"));
        administrador->executa(QStringLiteral("create user OPERADOR password 'operador1'"));
        // The user may read config, and so the start can learn the version and see that an update
        // is due, but closing the database takes the owner or an administrator.
        administrador->executa(QStringLiteral("grant select on config to user OPERADOR"));
    }
    PerfilConexao::grava(QStringLiteral("Database"), database);
    PerfilConexao::grava(QStringLiteral("User"), QStringLiteral("OPERADOR"));
    PerfilConexao::grava(QStringLiteral("Senha"), QStringLiteral("operador1"));
    errosEsperados = true;
    Programa p;
    EXPECT_FALSE(IniciaPrograma(p, {QStringLiteral("velkor")}));
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first,
              QStringLiteral("Não foi possível fechar o banco de dados às outras estações para a atualização: o usuário "
                             "\"OPERADOR\" do banco de dados não tem permissão para isso.\nAtualize o banco de dados como "
                             "administrador do banco, com \"velkor-dbinit %1\" e a senha do administrador em "
                             "ISC_PASSWORD.\nNenhum script foi aplicado.\nO sistema será fechado.")
                  .arg(database));
    auto depois = outraEstacao(QStringLiteral("depois"));
    // Still the previous version and open: closing is attempted before the first script, so a
    // refusal there leaves the database as it was.
    EXPECT_EQ(VersaoBanco(*depois), versaoAnterior());
    EXPECT_FALSE(BancoFechadoParaAtualizacao(*depois));
}

// The maker published a database script for a program newer than this one,
// and no newer program yet.
TEST_F(Servidor, AutoAtualizacaoNaoAplicaScriptDeUmSistemaMaisNovo)
{
    const int programa = VersaoDosScripts(ScriptsDoPrograma());
    velkor::teste::ServidorFtp ftp;
    const QByteArray script = "create table atu_alem (x integer);\n";
    ftp.publica(QStringLiteral("clientes/cli01/15/%1.sql").arg(programa + 1), script);
    // Announces a database version one above the program's together with system version 0, so
    // there is a script to fetch but no program to go with it. Its SHA-256 is listed correctly, so
    // the refusal has to come from the version and not from a damaged download.
    ftp.publica(QStringLiteral("CLI01.ini"),
                "[atualizacao]\nversao_sistema=0\nversao_banco=" + QByteArray::number(programa + 1) +
                    "\nrevisao=9\nautomatica=1\nobrigatoria=1\npasta=clientes/cli01/15\nregistro=Licenciado\n"
                    "[sha256_scripts]\n" + QByteArray::number(programa + 1) + '=' +
                    QCryptographicHash::hash(script, QCryptographicHash::Sha256).toHex() + '\n');
    Instalacao::defineValor(QStringLiteral("atualizacao/url"), ftp.url());
    Instalacao::defineValor(QStringLiteral("atualizacao/usuario"), QStringLiteral("velkor"));
    Instalacao::defineValor(QStringLiteral("atualizacao/senha"), QStringLiteral("v1e2k3"));
    // The customer code stored here matches the name of the published CLI01.ini.
    outraEstacao()->executa(QStringLiteral("update config set cfg_codcliente = 'CLI01' where cfg_codigo = 1"));
    bool reiniciou = false;
    // A restart only sets this flag, so the test can see whether one was asked for and carry on.
    DefineReinicio([&] { reiniciou = true; });
    perfil(QString(), servidor.senha());
    {
        Programa p;
        // Program and database still fit each other, so the start succeeds, and the script that
        // cannot be used costs no more than an information box.
        EXPECT_TRUE(IniciaPrograma(p, {QStringLiteral("velkor")}))
            << (mensagens.empty() ? "" : qPrintable(mensagens.back().first));
        ASSERT_EQ(mensagens.size(), 1u);
        EXPECT_EQ(mensagens[0].second, MsgInformacao);
        EXPECT_EQ(mensagens[0].first, MensagemBancoPedeSistemaNovo(programa + 1, programa));
    }
    // The handler refers to a local variable of this test, so it is taken away before that
    // variable goes.
    DefineReinicio({});
    EXPECT_FALSE(reiniciou);
    auto depois = outraEstacao(QStringLiteral("depois"));
    // Version and table are checked separately: the script could have run without raising the
    // version, or the other way round.
    EXPECT_EQ(VersaoBanco(*depois), programa);
    EXPECT_EQ(conta(*depois, QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = 'ATU_ALEM'")), 0);
}

// The server's address written in IPv6 form: the connection came through the
// server, so the update closes the database to the other workstations, backs
// it up and restores it by the server, as for any server's name.
TEST(ServidorPorIPv6, ConexaoPeloServidorEAtualizacaoComoNoServidor)
{
    // Does not use the fixture, because escutaEmIPv6 has to be called before the server starts and
    // the fixture starts its own in SetUp.
    velkor::teste::ServidorFirebird servidor;
    servidor.escutaEmIPv6();
    QString erro;
    ASSERT_TRUE(servidor.inicia(&erro)) << qPrintable(erro);
    const QString database = servidor.copiaModelo();
    ASSERT_TRUE(database.startsWith(QStringLiteral("[::1]/"))) << qPrintable(database);
    const QString arquivo = firebird::arquivoDoBanco(database);
    // The brackets keep the colons of ::1 apart from the one before the path. With port 4000,
    // "[::1]/4000:/dados/X.FDB" splits into the server "[::1]/4000" and the file "/dados/X.FDB".
    EXPECT_EQ(firebird::servidorDoBanco(database), QStringLiteral("[::1]/%1").arg(servidor.porta()));

    TDm dm(QStringLiteral("ipv6"));
    dm.ConectaBanco(database, QStringLiteral("SYSDBA"), servidor.senha());
    // If the address were taken for a local path, the update would follow the way of a local file,
    // without shutting the other stations out through the server.
    EXPECT_TRUE(ConexaoPeloServidor(dm));
    const int base = VersaoBanco(dm);
    // The second script fails on purpose, so that one run goes through closing, copying, failing
    // and restoring with this form of address.
    const QList<ScriptBanco> scripts = {
        {base + 1, QStringLiteral("a.sql"), QStringLiteral("create table srv_a (x integer);")},
        {base + 2, QStringLiteral("b.sql"), QStringLiteral("alter table nao_existe add y integer;")},
    };
    int entraram = 0;
    AvisosMigracao avisos;
    avisos.instrucao = [&](const QString &) {
        try {
            TDm intrusa(QStringLiteral("intrusa"));
            intrusa.ConectaBanco(database, QStringLiteral("SYSDBA"), servidor.senha());
            ++entraram;
        } catch (const ErroBanco &) {
        }
    };
    const ResultadoMigracao r = MigraComCopia(dm, scripts, avisos);
    EXPECT_TRUE(r.restaurado) << qPrintable(MensagemMigracao(r));
    EXPECT_EQ(entraram, 0) << "fechado às outras estações enquanto os scripts rodavam";
    EXPECT_EQ(r.copia, arquivo + QStringLiteral(".antes-da-atualizacao.fbk"));
    // Nothing with this ending may stay beside the database once the restore is over.
    EXPECT_FALSE(QFileInfo::exists(arquivo + QStringLiteral(".restaurando")));
    ASSERT_TRUE(dm.conectado());
    EXPECT_EQ(VersaoBanco(dm), base);
    EXPECT_FALSE(QFileInfo::exists(ArquivoMarcaAtualizacao(database)));

    // The same connection then takes the valid script alone, which covers the path of a successful
    // update and shows that the restored database accepts one.
    const ResultadoMigracao ok = MigraComCopia(dm, scripts.mid(0, 1));
    EXPECT_TRUE(ok.ok()) << qPrintable(MensagemMigracao(ok));
    EXPECT_EQ(VersaoBanco(dm), base + 1);
    // A separate connection, because dm being connected says nothing about whether others are let
    // in again.
    TDm depois(QStringLiteral("depois"));
    EXPECT_NO_THROW(depois.ConectaBanco(database, QStringLiteral("SYSDBA"), servidor.senha())) << "aberto de novo";
}
