/*
 * Runs the update code against the fixture's database and a local FTP server, first the bare
 * decision, then Atualizador, then the check made when the program starts. In the server-based
 * tests a script is published and its hash kept, the manifest is written from those hashes,
 * consulta reads the manifest, AtualizacaoDevida decides what is due and the update acts on that
 * decision. Scripts must therefore be published before the manifest that lists them. The path
 * given to Instalacao and the values in sessao() outlive a single call, so tests that set the path
 * clear it again at the end.
 */
#include "bancoteste.h"
#include "servidores.h"

#include "core/network/atualizacao.h"
#include "core/base/instalacao.h"
#include "core/base/carimbos.h"
#include "core/base/cifra.h"
#include "core/base/extenso.h"
#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/base/money.h"
#include "core/base/sqlliterals.h"
#include "core/base/textos.h"
#include "core/base/validacoes.h"
#include "core/database/auditoria.h"
#include "core/database/datas.h"
#include "core/database/dm.h"
#include "core/database/rotinasbanco.h"
#include "core/base/programa.h"
#include "core/custodia/preparabanco.h"
#include "core/custodia/versaobanco.h"
#include "core/network/verificaatualizacao.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTimer>

using namespace velkor;
using velkor::teste::ComBanco;
using velkor::teste::ServidorFtp;

// The rows fix four rules. The target version is the lower of servidorBanco and aceita, and
// scripts are due only when bancoLocal is below it: 120 against min(123, 122) gives 122 and true.
// The executable is due when the server's system version is higher, or when it is equal and the
// revision is 10 rather than 9. A newer system is asked for when the server's database version is
// above both aceita and bancoLocal, so a database already at 123 asks for nothing.
TEST(AtualizacaoDevida, TabelaDasRegras)
{
    // aceita: the newest database version the program works on.
    struct Caso {
        // The first three values describe this workstation and are passed as arguments; the other
        // three are copied into InfoAtualizacao as if read from the server.
        int bancoLocal, programa, aceita, servidorBanco, servidorSistema, revisao;
        bool banco, executavel;
        int ate;  // the scripts applied go up to this one
        bool pedeSistemaNovo;
    } casos[] = {
        {120, 2147, 200, 123, 2147, 9, true, false, 123, false},   // scripts 121..123 missing
        {123, 2147, 200, 123, 2147, 9, false, false, 123, false},  // up to date
        {123, 2147, 200, 123, 2147, 10, false, true, 123, false},  // same version republished
        {123, 2148, 200, 123, 2147, 10, false, false, 123, false}, // program ahead of the server
        {123, 2146, 200, 123, 2147, 0, false, true, 123, false},   // program behind
        {124, 2147, 200, 123, 2147, 9, false, false, 123, false},  // database ahead
        // Scripts published for a newer program than this one:
        {120, 2147, 122, 123, 2147, 9, true, false, 122, true},    // only 121 and 122
        {122, 2147, 122, 123, 2147, 9, false, false, 122, true},   // none
        {122, 2146, 122, 123, 2147, 9, false, true, 122, true},    // none; the newer program first
        {123, 2147, 122, 123, 2147, 9, false, false, 122, false},  // the database is already there
    };
    for (const auto &c : casos) {
        InfoAtualizacao info;
        info.versaoBanco = c.servidorBanco;
        info.versaoSistema = c.servidorSistema;
        info.revisao = c.revisao;
        const auto d = AtualizacaoDevida(c.bancoLocal, c.programa, c.aceita, info);
        // The loop uses EXPECT, so a failing row doesn't stop the rest; the trace tells which row
        // a failure belongs to.
        SCOPED_TRACE(testing::Message() << c.bancoLocal << " " << c.programa << " aceita " << c.aceita << " rev "
                                        << c.revisao);
        EXPECT_EQ(d.banco, c.banco);
        EXPECT_EQ(d.executavel, c.executavel);
        EXPECT_EQ(d.versaoBanco, c.ate);
        EXPECT_EQ(d.bancoPedeSistemaNovo, c.pedeSistemaNovo);
    }
}

// Null is the agreed answer when there is no service, so callers have to test the pointer before
// consulting.
TEST(AtualizacaoDevida, SemServicoConfiguradoNaoHaComoConsultar)
{
    QTemporaryDir pasta;
    // The path points into a new, empty folder, so no setting left by another test or by a real
    // installation can supply an address.
    Instalacao::defineArquivo(pasta.filePath(QStringLiteral("instalacao.ini")));
    EXPECT_EQ(ServicoAtualizacaoConfigurado(), nullptr);
    // The folder is deleted when pasta goes out of scope; clearing the path keeps later tests from
    // using a file inside it.
    Instalacao::defineArquivo({});
}

// Gives each test its own FTP server, program folder and hash list on top of the parent's
// database. Tests express versions relative to base instead of as fixed numbers, so they keep
// working when the database's starting version changes.
class AutoAtualizacao : public ComBanco {
protected:
    void SetUp() override
    {
        // The parent's set-up comes first because the next line already queries the database
        // through dm().
        ComBanco::SetUp();
        base = VersaoBanco(dm());
        servico = std::make_unique<ServicoAtualizacaoFtp>(
            AcessoFtp{servidor.url(), QStringLiteral("velkor"), QStringLiteral("v1e2k3")});
    }

    // The scripts published so far are listed with their SHA-256.
    void publicaManifesto(int versaoBanco, const QByteArray &sha = {}, int versaoSistema = 0)
    {
        // With the default versaoSistema of 0 the server is behind the program version 1000 used
        // by devida, so only scripts can be due. Passing 2000 makes the executable due as well,
        // and sha is then what the download is compared with.
        servidor.publica(QStringLiteral("CLI01.ini"),
                         "[atualizacao]\nversao_sistema=" + QByteArray::number(versaoSistema) +
                             "\nversao_banco=" + QByteArray::number(versaoBanco) +
                             "\nrevisao=9\nautomatica=1\nobrigatoria=0\npasta=clientes/cli01/15\n"
                             "registro=Licenciado para: FUNERARIA MODELO\nexecutavel=velkor\nsha256_executavel=" +
                             sha + "\n" + secaoScripts());
    }

    // Writes one "number=hash" line for each entry, in ascending order because QMap iterates by
    // key. The result is a snapshot: a script published after the manifest is not listed in it
    // until the manifest is published again.
    QByteArray secaoScripts() const
    {
        QByteArray secao = "[sha256_scripts]\n";
        for (auto it = hashes.cbegin(); it != hashes.cend(); ++it)
            secao += QByteArray::number(it.key()) + '=' + it.value() + '\n';
        return secao;
    }

    // The hash is taken from the very bytes handed to the server, so a script published here
    // matches its manifest entry. The folder has to stay equal to "pasta" in the manifest, which
    // is where the update looks for it. Publishing the same number again replaces its hash.
    void publicaScript(int n, const QByteArray &texto)
    {
        servidor.publica(QStringLiteral("clientes/cli01/15/%1.sql").arg(n), texto);
        hashes[n] = QCryptographicHash::hash(texto, QCryptographicHash::Sha256).toHex();
    }

    // A program that works with every script these tests publish.
    DecisaoAtualizacao devida(int versaoBancoLocal, const InfoAtualizacao &info) const
    {
        // The limit of base + 10 leaves room above the highest script published with this helper,
        // base + 3, so the accepted version doesn't hold back a test that isn't about it.
        return AtualizacaoDevida(versaoBancoLocal, 1000, base + 10, info);
    }

    // Declared before servico, so it is destroyed after it: members are destroyed in reverse
    // order, and the client goes before the server it talks to.
    ServidorFtp servidor;
    std::unique_ptr<ServicoAtualizacaoFtp> servico;
    // Plays the program's own folder: Atualizador gets its path, the executable is replaced in it,
    // and the tests look here for leftover downloads.
    QTemporaryDir programa;
    // Database version before the update under test. VerificacaoNoInicio lowers it by one in its
    // own set-up.
    int base = 0;
    // Script number to lowercase hexadecimal SHA-256. Removing an entry before the manifest is
    // written leaves the script on the server but unlisted.
    QMap<int, QByteArray> hashes;
};

// Each script needs the one before it: base + 2 inserts into the table created by base + 1, and
// base + 3 alters that table. Any other order would fail in the database.
TEST_F(AutoAtualizacao, ScriptsBaixadosEAplicadosEmOrdem)
{
    publicaScript(base + 1, "create table atu_a (x integer);\n");
    // Two statements with a blank line between them and no semicolon after the last one, to cover
    // how a script is split.
    publicaScript(base + 2, "insert into atu_a (x) values (1);\n\ninsert into atu_a (x) values (2)\n");
    publicaScript(base + 3, "alter table atu_a add y integer;\n");
    publicaManifesto(base + 3);

    const auto info = servico->consulta(QStringLiteral("CLI01"));
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->registro, QStringLiteral("Licenciado para: FUNERARIA MODELO"));
    const auto decisao = devida(VersaoBanco(dm()), *info);
    ASSERT_TRUE(decisao.banco);

    QStringList passos;
    Atualizador a(dm(), *servico, programa.path(), QStringLiteral("velkor"));
    // Has to be set before executa, which is what reports the steps.
    a.aoMudarPasso = [&](const QString &p) { passos.append(p); };
    const auto r = a.executa(*info, decisao);
    EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_TRUE(r.reiniciar);
    EXPECT_EQ(VersaoBanco(dm()), base + 3);
    // The 2 expected is the count, the first column; the sum of the two rows would be 3. A skipped
    // last statement would give 1.
    EXPECT_EQ(umValor(QStringLiteral("select count(*), sum(x) from atu_a")).toInt(), 2);
    EXPECT_EQ(passos, (QStringList{QStringLiteral("Fazendo download de atualizações para o banco de dados..."),
                                   QStringLiteral("Atualizando o banco de dados...")}));
    EXPECT_TRUE(QDir(programa.path()).entryList({QStringLiteral("*.sql")}).isEmpty());  // scripts removed after use
}

// A downloaded script that leaves a notice for the office (a change it made to
// the users' data): the update hands it to the workstation that ran it, as the
// update at the start does; one left by an earlier version is not told again.
TEST_F(AutoAtualizacao, AvisoDeixadoPorUmScriptBaixadoChegaAEstacao)
{
    // This notice carries the version the database already has, so it stands for one told by an
    // earlier update. It must be there before executa for the test to show that it is left out.
    dm().executa(QStringLiteral("insert into avisoatualizacao (ava_codigo, ava_versao, ava_texto) "
                                "values (gen_id(gen_avisoatualizacao, 1), ?, 'DE ANTES')"),
                 {base});
    // The script marks its notice with base + 1, the version it brings the database to, which sets
    // it apart from the older one.
    publicaScript(base + 1, QStringLiteral("insert into avisoatualizacao (ava_codigo, ava_versao, ava_texto) "
                                           "values (gen_id(gen_avisoatualizacao, 1), %1, 'NIVEL CAIXA MUDOU');\n")
                                .arg(base + 1)
                                .toUtf8());
    publicaManifesto(base + 1);
    const auto info = servico->consulta(QStringLiteral("CLI01"));
    ASSERT_TRUE(info.has_value());
    Atualizador a(dm(), *servico, programa.path(), QStringLiteral("velkor"));
    const auto r = a.executa(*info, devida(VersaoBanco(dm()), *info));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.avisos, QStringList{QStringLiteral("NIVEL CAIXA MUDOU")});
}

// Runs two successful updates in a row that differ in the keep-copy setting. The pass that keeps
// nothing goes first, so the file found in the second pass can only come from that pass.
TEST_F(AutoAtualizacao, CopiaDeUmaAtualizacaoBemFeitaSaiAMenosQueAInstalacaoAMantenha)
{
    QTemporaryDir pasta;
    Instalacao::defineArquivo(pasta.filePath(QStringLiteral("instalacao.ini")));
    for (const bool mantem : {false, true}) {
        SCOPED_TRACE(mantem);
        Instalacao::defineValor(ChaveMantemCopia, mantem);
        // Read again in each pass because the first one moves the database up by one. The number
        // also goes into the table name, so the second script doesn't create a table that already
        // exists.
        const int versao = VersaoBanco(dm());
        publicaScript(versao + 1, QStringLiteral("create table atu_copia%1 (x integer);\n").arg(versao).toUtf8());
        publicaManifesto(versao + 1);
        const auto info = servico->consulta(QStringLiteral("CLI01"));
        ASSERT_TRUE(info.has_value());
        Atualizador a(dm(), *servico, programa.path(), QStringLiteral("velkor"));
        const auto r = a.executa(*info, devida(versao, *info));
        ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
        EXPECT_EQ(VersaoBanco(dm()), versao + 1);
        EXPECT_EQ(QFileInfo::exists(ArquivoCopiaAtualizacao(dm().database())), mantem);
    }
    Instalacao::defineArquivo({});
}

// The failure comes in the middle on purpose: base + 1 applies completely, base + 2 creates a
// table and then fails, and base + 3 is never reached. The whole update has to be undone, not just
// the failing script.
TEST_F(AutoAtualizacao, ScriptQueFalhaDevolveOBancoAoEstadoDeAntes)
{
    // A row from before the update, read at the end to show that going back keeps existing data.
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao) values (1, 'ANTES')"));
    publicaScript(base + 1, "create table atu_b (x integer);\n");
    publicaScript(base + 2, "create table atu_c (x integer);\nalter table tabela_que_nao_existe add y integer;\n");
    publicaScript(base + 3, "create table atu_d (x integer);\n");
    publicaManifesto(base + 3);

    const auto info = servico->consulta(QStringLiteral("CLI01"));
    ASSERT_TRUE(info.has_value());
    Atualizador a(dm(), *servico, programa.path(), QStringLiteral("velkor"));
    const auto r = a.executa(*info, devida(VersaoBanco(dm()), *info));
    EXPECT_FALSE(r.ok);
    // Only the start and the end of the message are compared, because the failure's own text
    // stands between them.
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("A atualização do banco de dados parou no script %1: ").arg(base + 2)))
        << r.mensagem.toStdString();
    EXPECT_TRUE(r.mensagem.endsWith(
        QStringLiteral("O banco de dados voltou ao estado de antes da atualização (versão %1).").arg(base)))
        << r.mensagem.toStdString();
    // All or nothing: the script that did apply went with the backup; the data stayed.
    EXPECT_EQ(VersaoBanco(dm()), base);
    // Counts tables in Firebird's catalogue, where unquoted names are stored in upper case. The
    // prefix covers atu_b, atu_c and atu_d at once.
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from rdb$relations where rdb$relation_name starting with 'ATU_'")).toInt(), 0);
    EXPECT_EQ(umValor(QStringLiteral("select cid_descricao from cidade where cid_codigo = 1")).toString(), QStringLiteral("ANTES"));
    // After a failure the copy stays on disk but the mark goes: the restore has finished, so the
    // next start has nothing left to recover.
    EXPECT_TRUE(QFileInfo::exists(ArquivoCopiaAtualizacao(dm().database())));
    EXPECT_FALSE(QFileInfo::exists(ArquivoMarcaAtualizacao(dm().database())));
}

// A script that differs from its hash and one with no hash at all are refused in the same way. In
// both cases base + 1 is good and still must not run, which shows that the whole set is checked
// before the first script is applied.
TEST_F(AutoAtualizacao, ScriptQueNaoConfereComOPublicadoNaoRodaNemOsOutros)
{
    const struct {
        const char *caso;
        std::function<void()> estraga;
    } casos[] = {
        {"adulterado no servidor",
         [this] {
             // Goes straight to the server instead of through publicaScript, so hashes still holds
             // the hash of the original text and the two no longer agree.
             servidor.publica(QStringLiteral("clientes/cli01/15/%1.sql").arg(base + 2),
                              "create table atu_f (x integer);\ndelete from cidade;\n");
         }},
        {"sem SHA-256 no manifesto", [this] { hashes.remove(base + 2); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        hashes.clear();
        publicaScript(base + 1, "create table atu_e (x integer);\n");
        // Publishing again also puts the original text back after the first case, so the second
        // case differs only in the missing hash.
        publicaScript(base + 2, "create table atu_f (x integer);\n");
        // Must stay between publishing and writing the manifest: removing a hash after the
        // manifest is out would change nothing.
        c.estraga();
        publicaManifesto(base + 2);

        const auto info = servico->consulta(QStringLiteral("CLI01"));
        ASSERT_TRUE(info.has_value());
        Atualizador a(dm(), *servico, programa.path(), QStringLiteral("velkor"));
        const auto r = a.executa(*info, devida(VersaoBanco(dm()), *info));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, QStringLiteral("O script %1 do banco de dados baixado não confere com o publicado; o banco "
                                             "de dados não foi alterado.")
                                  .arg(base + 2));
        EXPECT_EQ(VersaoBanco(dm()), base);
        EXPECT_EQ(umValor(QStringLiteral("select count(*) from rdb$relations where rdb$relation_name starting with 'ATU_'")).toInt(), 0);
        EXPECT_TRUE(QDir(programa.path()).entryList({QStringLiteral("*.sql")}).isEmpty());
    }
}

// The manifest carries the hash of the new program from the start, while the server first delivers
// other bytes and later the right ones. One manifest therefore covers both the refusal and the
// swap.
TEST_F(AutoAtualizacao, ExecutavelSoTrocaQuandoConfereComOPublicado)
{
    const QString atual = QDir(programa.path()).filePath(QStringLiteral("velkor"));
    {
        // The inner block closes the file, and so writes it out, before the update reads or
        // renames it.
        QFile f(atual);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("versao antiga");
    }
    const QByteArray novo = "versao nova do programa";
    const QByteArray sha = QCryptographicHash::hash(novo, QCryptographicHash::Sha256).toHex();
    servidor.publica(QStringLiteral("clientes/cli01/15/velkor"), "versao adulterada");
    // The database version equals base, so no script is due; 2000 against the program's 1000 makes
    // the executable the only thing to update.
    publicaManifesto(base, sha, 2000);

    Atualizador a(dm(), *servico, programa.path(), QStringLiteral("velkor"));
    auto info = servico->consulta(QStringLiteral("CLI01"));
    ASSERT_TRUE(info.has_value());
    auto r = a.executa(*info, devida(VersaoBanco(dm()), *info));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("O aplicativo baixado não confere com o publicado; a versão atual foi mantida."));
    QFile f(atual);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("versao antiga"));
    f.close();
    // A refused download must not stay beside the program under its temporary name.
    EXPECT_FALSE(QFile::exists(atual + QStringLiteral(".update")));

    servidor.publica(QStringLiteral("clientes/cli01/15/velkor"), novo);
    // The info read earlier is used again, since its hash already belongs to the file now on the
    // server.
    r = a.executa(*info, devida(VersaoBanco(dm()), *info));
    EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_TRUE(r.reiniciar);
    // Opening by path again reaches the file that took the old one's place; f was closed above so
    // that this works.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), novo);
    // A downloaded file gets no execute permission by itself on Unix, so the swap has to leave it
    // runnable.
    EXPECT_TRUE(QFileInfo(atual).isExecutable());
    // The replaced program is kept under ".old", not deleted.
    QFile velho(atual + QStringLiteral(".old"));
    ASSERT_TRUE(velho.open(QIODevice::ReadOnly));
    EXPECT_EQ(velho.readAll(), QByteArray("versao antiga"));
}

// An unknown client, a code holding a path and a server that can't be reached all give an empty
// result rather than an exception, so the caller has a single case to handle.
TEST_F(AutoAtualizacao, ServicoForaDoArOuClienteDesconhecido)
{
    EXPECT_FALSE(servico->consulta(QStringLiteral("NINGUEM")).has_value());
    EXPECT_FALSE(servico->consulta(QStringLiteral("../etc")).has_value());
    ServicoAtualizacaoFtp foraDoAr(AcessoFtp{QStringLiteral("ftp://127.0.0.1:1"), {}, {}});
    EXPECT_FALSE(foraDoAr.consulta(QStringLiteral("CLI01")).has_value());
}

// Prepares the start-up check with the database one version behind the newest this program
// accepts. That makes base + 1 applicable and base + 2 too new, and the tests are built on this
// distance.
class VerificacaoNoInicio : public AutoAtualizacao {
protected:
    void SetUp() override
    {
        AutoAtualizacao::SetUp();
        // The service's next script is the newest this program works on.
        ASSERT_EQ(base, VersaoDosScripts(ScriptsDoPrograma()));
        // If the program's scripts end at N, base becomes N - 1. The update below writes the same
        // number to the database so that both agree; only the version number moves, the tables
        // stay as they are.
        --base;
        dm().executa(QStringLiteral("update config set cfg_versao = ? where cfg_codigo = 1"), {base});
        // The path is set before the values that follow, so they are written to this test's file
        // and not to another one.
        Instalacao::defineArquivo(banco().pasta() + QStringLiteral("/instalacao.ini"));
        Instalacao::defineValor(QStringLiteral("atualizacao/url"), servidor.url());
        Instalacao::defineValor(QStringLiteral("atualizacao/usuario"), QStringLiteral("velkor"));
        Instalacao::defineValor(QStringLiteral("atualizacao/senha"), QStringLiteral("v1e2k3"));
        dm().executa(QStringLiteral("update config set cfg_codcliente = 'CLI01' where cfg_codigo = 1"));
        // Equal to versao_sistema in manifesto, so the executable is not due and only scripts are
        // in play.
        sessao().InfoCfg.Cfg_VersaoSistema = 1000;
        // Published during set-up, so that each manifest written later lists its hash.
        publicaScript(base + 1, "create table atu_inicio (x integer);\n");
    }
    void TearDown() override
    {
        Instalacao::defineArquivo({});
        AutoAtualizacao::TearDown();
    }
    // The two flags are passed as the text that goes into the manifest. A versaoBanco of 0 stands
    // for base + 1, the one script published during set-up.
    void manifesto(const QByteArray &automatica, const QByteArray &obrigatoria, int versaoBanco = 0)
    {
        servidor.publica(QStringLiteral("CLI01.ini"), "[atualizacao]\nversao_sistema=1000\nversao_banco=" +
                                                          QByteArray::number(versaoBanco ? versaoBanco : base + 1) +
                                                          "\nrevisao=9\nautomatica=" +
                                                          automatica + "\nobrigatoria=" + obrigatoria +
                                                          "\npasta=clientes/cli01/15\nregistro=Licenciado para:X\n" +
                                                          secaoScripts());
    }
};

// A mandatory update is announced but not asked about, hence the single message. The true result
// tells the caller to restart, and by then the session already holds the new registration text and
// database version.
TEST_F(VerificacaoNoInicio, ObrigatoriaAvisaAplicaEPedeReinicio)
{
    manifesto("1", "1");
    QStringList passos;
    EXPECT_TRUE(VerificaAtualizacao(dm(), {[&](const QString &p) { passos.append(p); }, {}}));
    EXPECT_EQ(VersaoBanco(dm()), base + 1);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Uma atualização extremamente necessária está disponível , o sistema "
                                                 "fará o download automaticamente.\nObrigado pela compreensão"));
    EXPECT_EQ(sessao().InfoCfg.Cfg_registro, QStringLiteral("Licenciado para:X"));
    EXPECT_EQ(sessao().InfoReg.Reg_VersaoBD, base + 1);
    EXPECT_EQ(passos.size(), 2);
}

TEST_F(VerificacaoNoInicio, ScriptPublicadoParaUmSistemaMaisNovoEsperaPorEle)
{
    // Published with its hash, so the accepted version is the only thing that can hold it back.
    publicaScript(base + 2, "create table atu_alem (x integer);\n");
    manifesto("1", "1", base + 2);

    // What this program works on is applied; the rest waits.
    EXPECT_TRUE(VerificaAtualizacao(dm(), {}));
    // The target is min(base + 2, base + 1), so the first run stops at the program's own limit.
    EXPECT_EQ(VersaoBanco(dm()), base + 1);
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = 'ATU_INICIO'")).toInt(), 1);
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = 'ATU_ALEM'")).toInt(), 0);
    ASSERT_EQ(mensagens.size(), 1u);  // the mandatory update's notice

    // Started again: told, and the start goes on with the database as it is.
    mensagens.clear();
    // The database now stands at the limit, so no script is due and the result is false. The newer
    // version on the server only leads to an information message.
    EXPECT_FALSE(VerificaAtualizacao(dm(), {}));
    EXPECT_FALSE(EncerramentoPedido());
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].second, MsgInformacao);
    EXPECT_EQ(mensagens[0].first,
              QStringLiteral("Há uma atualização do banco de dados (versão %1) que esta versão do sistema não aceita: "
                             "ela trabalha com o banco até a versão %2. Instale antes uma versão mais nova do sistema; "
                             "até lá o banco de dados não é alterado e o sistema continua funcionando.")
                  .arg(base + 2)
                  .arg(base + 1));
    EXPECT_EQ(VersaoBanco(dm()), base + 1);
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = 'ATU_ALEM'")).toInt(), 0);
}

// Covers three ways in which the start goes on unchanged: the user refuses, automatic updates are
// off, and no address is configured. With automatica at 0 not even obrigatoria at 1 starts an
// update.
TEST_F(VerificacaoNoInicio, RecusadaOuDesligadaNaoMudaNada)
{
    manifesto("1", "0");
    respostaPergunta = 0;  // No
    EXPECT_FALSE(VerificaAtualizacao(dm(), {}));
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Uma atualização deste sistema está disponível , deseja atualizar ?"));
    EXPECT_EQ(VersaoBanco(dm()), base);

    mensagens.clear();
    manifesto("0", "1");  // automatic updates off: no question, no transfer
    EXPECT_FALSE(VerificaAtualizacao(dm(), {}));
    EXPECT_TRUE(mensagens.empty());
    EXPECT_EQ(VersaoBanco(dm()), base);

    Instalacao::defineValor(QStringLiteral("atualizacao/url"), QString());  // no service: the start goes on
    EXPECT_FALSE(VerificaAtualizacao(dm(), {}));
    EXPECT_TRUE(mensagens.empty());
}

namespace {
// Stands for the program dying in the middle of an update.
struct Interrupcao {};
}  // namespace

// Leaves a half-done update behind and then runs the start-up check. Recovery has to happen even
// though the manifest has automatic updates turned off.
TEST_F(VerificacaoNoInicio, AtualizacaoInterrompidaVoltaACopiaAntesDeTudo)
{
    manifesto("0", "0");  // nothing new to fetch: only what was left behind matters
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao) values (1, 'ANTES')"));
    AvisosMigracao morre;
    // Throwing from the step callback stops the migration after the script has run but before it
    // is finished. Interrupcao doesn't derive from std::exception, so a handler for that type
    // won't take it for an ordinary script failure.
    morre.passo = [](const QString &p) {
        if (p.startsWith(QLatin1String("Confirmando"))) throw Interrupcao{};
    };
    // Given directly to MigraComCopia, without the server. The changed description makes it
    // visible whether the copy came back: DURANTE would mean that it didn't.
    const QList<ScriptBanco> scripts = {
        {base + 1, QStringLiteral("a.sql"), QStringLiteral("update cidade set cid_descricao = 'DURANTE';")}};
    EXPECT_THROW(MigraComCopia(dm(), scripts, morre), Interrupcao);
    const QString copia = ArquivoCopiaAtualizacao(dm().database());
    // The mark is what the next start finds, so the test has to be sure that it survived the
    // interruption.
    ASSERT_TRUE(QFileInfo::exists(ArquivoMarcaAtualizacao(dm().database())));

    EXPECT_FALSE(VerificaAtualizacao(dm(), {}));
    EXPECT_FALSE(EncerramentoPedido());
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("A atualização anterior do banco de dados não terminou; o banco de "
                                                 "dados foi restaurado da cópia \"%1\", feita antes dela.")
                                      .arg(copia));
    EXPECT_FALSE(QFileInfo::exists(ArquivoMarcaAtualizacao(dm().database())));
    EXPECT_EQ(umValor(QStringLiteral("select cid_descricao from cidade where cid_codigo = 1")).toString(), QStringLiteral("ANTES"));
    EXPECT_EQ(VersaoBanco(dm()), base);
}

// The same interruption, but with the copy gone, so the restore can't work. The program must then
// ask to close and name both files in the message instead of going on with a database in an
// unknown state.
TEST_F(VerificacaoNoInicio, CopiaQueNaoVoltaDizQualRestaurarEFechaOSistema)
{
    errosEsperados = true;
    // A mandatory update is waiting on the server, so the unchanged version at the end shows that
    // a failed recovery comes before it and blocks it.
    manifesto("1", "1");
    AvisosMigracao morre;
    morre.passo = [](const QString &p) {
        if (p.startsWith(QLatin1String("Confirmando"))) throw Interrupcao{};
    };
    EXPECT_THROW(MigraComCopia(dm(), {{base + 1, QStringLiteral("a.sql"), QStringLiteral("create table atu_x (x integer);")}},
                               morre),
                 Interrupcao);
    const QString copia = ArquivoCopiaAtualizacao(dm().database());
    ASSERT_TRUE(QFile::remove(copia));

    EXPECT_FALSE(VerificaAtualizacao(dm(), {}));
    EXPECT_TRUE(EncerramentoPedido());
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].second, MsgErro);
    EXPECT_TRUE(mensagens[0].first.contains(
        QStringLiteral("Restaure a cópia \"%1\" sobre o banco de dados \"%2\" antes de usá-lo.").arg(copia, dm().database())))
        << mensagens[0].first.toStdString();
    EXPECT_TRUE(QFileInfo::exists(ArquivoMarcaAtualizacao(dm().database())));  // asked again at the next start
    EXPECT_TRUE(dm().conectado());
    EXPECT_EQ(VersaoBanco(dm()), base);  // nothing fetched nor applied

    // The request to end also stops any event loop this process starts later
    // (a modal window would close at once): a loop run to its end clears that.
    LimpaEncerramento();
    // Queued before exec and fired once the loop is running; without it nothing here would end the
    // loop.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}
