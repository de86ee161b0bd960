/*
 * Cuts script text into statements and applies numbered scripts to a test database, checking the
 * version it ends at. The splitting test needs no database; the others read the current version
 * first and count their script numbers from it. A script counts whole or not at all, so after a
 * failure the version is that of the last script that went through.
 */
#include "bancoteste.h"

#include "core/database/migracao.h"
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
#include "core/database/firebird.h"

using namespace velkor;
using velkor::teste::ComBanco;

TEST(DivideInstrucoes, SeparaComoOIsql)
{
    // Semicolons that end no statement stand in a comment, in quoted text and in a trigger body.
    // Between the two SET TERM lines the terminator is ^, so the ; after new.x = ';' stays inside
    // the trigger.
    const QString script = QStringLiteral(
        "-- comentário; com ponto e vírgula\n"
        "create table a (x varchar(10) default 'a;b');\n"
        "/* bloco ; */ create index ia on a(x);\n"
        "SET TERM ^ ;\n"
        "create trigger ta for a before insert as begin new.x = ';'; end^\n"
        "SET TERM ; ^\n"
        "insert into a values ('it''s; ok');");
    const QStringList esperado = {
        QStringLiteral("create table a (x varchar(10) default 'a;b')"),
        QStringLiteral("create index ia on a(x)"),
        QStringLiteral("create trigger ta for a before insert as begin new.x = ';'; end"),
        QStringLiteral("insert into a values ('it''s; ok')"),
    };
    EXPECT_EQ(DivideInstrucoes(script), esperado);
}

class Migracao : public ComBanco {};

TEST_F(Migracao, OBancoModeloTemTodosOsScriptsDoPrograma)
{
    const auto scripts = ScriptsDoPrograma();
    ASSERT_FALSE(scripts.isEmpty());
    EXPECT_EQ(VersaoBanco(dm()), scripts.last().numero);
    // Strictly less: a repeated number fails here as well as one out of order.
    for (qsizetype i = 1; i < scripts.size(); ++i) EXPECT_LT(scripts[i - 1].numero, scripts[i].numero);
}

TEST_F(Migracao, AplicaEmOrdemEParaNoPrimeiroQueFalha)
{
    const int base = VersaoBanco(dm());
    // b.sql alters the table that a.sql creates, so it works only after it. c.sql fails in its
    // second statement, which shows whether its first is undone; d.sql is valid and must still not
    // run.
    const QList<ScriptBanco> scripts = {
        {base + 2, QStringLiteral("b.sql"), QStringLiteral("alter table mig_a add y integer;")},
        {base + 1, QStringLiteral("a.sql"), QStringLiteral("create table mig_a (x integer);")},
        {base + 3, QStringLiteral("c.sql"),
         QStringLiteral("create table mig_c (x integer);\nalter table nao_existe add z integer;")},
        {base + 4, QStringLiteral("d.sql"), QStringLiteral("create table mig_d (x integer);")},
    };
    QList<ScriptBanco> emOrdem = scripts;
    std::sort(emOrdem.begin(), emOrdem.end(), [](const auto &a, const auto &b) { return a.numero < b.numero; });

    const ResultadoMigracao r = AplicaScripts(dm(), emOrdem);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.scriptComFalha, base + 3);
    EXPECT_EQ(r.versaoFinal, base + 2);
    EXPECT_TRUE(r.instrucao.contains(QStringLiteral("nao_existe")));
    EXPECT_EQ(VersaoBanco(dm()), base + 2);

    // mig_a has both scripts' columns; nothing of c or d is left.
    EXPECT_NO_THROW(dm().executa(QStringLiteral("insert into mig_a (x, y) values (1, 2)")));
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from rdb$relations where rdb$relation_name in ('MIG_C', 'MIG_D')")).toInt(), 0);

    // Running again picks up where it stopped; already applied scripts are skipped.
    emOrdem[2].texto = QStringLiteral("create table mig_c (x integer);");
    const ResultadoMigracao r2 = AplicaScripts(dm(), emOrdem);
    EXPECT_TRUE(r2.ok()) << r2.erro.toStdString();
    // a.sql and b.sql are still in the list; creating mig_a a second time would fail, so success
    // shows they were skipped.
    EXPECT_EQ(r2.versaoInicial, base + 2);
    EXPECT_EQ(VersaoBanco(dm()), base + 4);
}

TEST_F(Migracao, ScriptRecusadoNaConfirmacaoNaoDeixaAConfiguracaoPresa)
{
    const int base = VersaoBanco(dm());
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao) values (1, 'IGUAL')"));
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao) values (2, 'IGUAL')"));
    // The two equal rows break the unique index, but the engine finds that out when the script is
    // committed, not when the statement runs: hence naConfirmacao.
    const ResultadoMigracao r = AplicaScripts(
        dm(), {{base + 1, QStringLiteral("x.sql"), QStringLiteral("create unique index ux_mig on cidade (cid_descricao);")}});
    EXPECT_EQ(r.scriptComFalha, base + 1);
    EXPECT_TRUE(r.naConfirmacao);
    EXPECT_EQ(VersaoBanco(dm()), base);

    // The runner held the configuration row while the script ran; it is free now.
    firebird::defineEsperaBloqueio(0);
    auto outra = banco().outraConexao();
    EXPECT_NO_THROW(outra->executa(QStringLiteral("update config set cfg_codcliente = 'X' where cfg_codigo = 1")));
    // EXPECT above, not ASSERT, so a refused update still reaches this line and the wait of 0 is
    // not left for later tests.
    firebird::defineEsperaBloqueio(1);
}
