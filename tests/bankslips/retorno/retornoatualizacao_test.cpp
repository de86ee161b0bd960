// An office database of the schema before a return was keyed by its account
// and name: upgrading it keeps every file already imported, lets another
// account import a file of a name already taken, and still refuses the same
// account's file of that name.

#include "bancoteste.h"

#include "core/base/erros.h"
#include "core/database/dm.h"
#include "core/database/firebird.h"
#include "core/database/migracao.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QTemporaryDir>

#include <tuple>

using namespace velkor;

TEST(RetornoAtualizacao, ArquivosImportadosFicamEChaveEContaENome)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("ANTIGO.FDB"));
    firebird::criaBanco(caminho, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    TDm dm(QStringLiteral("antigo"));
    dm.ConectaBanco(caminho, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    QList<ScriptBanco> anteriores, todos = ScriptsDoPrograma();
    for (const ScriptBanco &s : todos)
        if (s.numero < 18) anteriores << s;
    ASSERT_TRUE(AplicaScripts(dm, anteriores).ok());
    const QString insere = QStringLiteral("insert into retornobanco (ret_codigo, cta_codigo, ret_arquivo) values (?, ?, ?)");
    {
        Transacao t(dm);
        dm.executa(insere, {1, 2, QStringLiteral("CB011201.RET")});
        dm.executa(insere, {2, 2, QStringLiteral("CB021201.RET")});
        dm.executa(insere, {1, 3, QStringLiteral("RETORNO.RET")});
        t.confirma();
    }
    const ResultadoMigracao r = AplicaScripts(dm, todos);
    ASSERT_TRUE(r.ok()) << r.erro.toStdString();

    QSqlQuery q = dm.executa(QStringLiteral("select cta_codigo, ret_codigo, ret_arquivo from retornobanco "
                                            "order by cta_codigo, ret_codigo"));
    for (const auto &[conta, codigo, arquivo] : {std::tuple{2, 1, "CB011201.RET"}, std::tuple{2, 2, "CB021201.RET"},
                                                 std::tuple{3, 1, "RETORNO.RET"}}) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), conta);
        EXPECT_EQ(q.value(1).toInt(), codigo);
        EXPECT_EQ(q.value(2).toString(), QString::fromLatin1(arquivo));
    }
    EXPECT_FALSE(q.next());

    // Account 3's file of the name account 2 imported goes in; account 2's again does not.
    EXPECT_NO_THROW(dm.executa(insere, {2, 3, QStringLiteral("CB011201.RET")}));
    try {
        dm.executa(insere, {3, 2, QStringLiteral("CB011201.RET")});
        ADD_FAILURE() << "o mesmo arquivo da mesma conta entrou duas vezes";
    } catch (const ErroBanco &e) {
        EXPECT_TRUE(e.mensagem().contains(QLatin1String("UX_RETORNOBANCO_CONTA_ARQUIVO"), Qt::CaseInsensitive))
            << qPrintable(e.mensagem());
    }
}
