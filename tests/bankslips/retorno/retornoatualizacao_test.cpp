// An office database of the schema before a return was keyed by its account
// and name: upgrading it keeps every file already imported, lets another
// account import a file of a name already taken, and still refuses the same
// account's file of that name. One whose return settlements were written
// for what the titles owed gets them paying the bank's credit.

#include "bancoantigo.h"
#include "bancoteste.h"

#include "core/base/erros.h"
#include "core/base/money.h"
#include "core/database/dm.h"
#include "core/database/migracao.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QSqlQuery>

#include <tuple>

using namespace velkor;

using teste::BancoAntigo;

TEST(RetornoAtualizacao, ArquivosImportadosFicamEChaveEContaENome)
{
    BancoAntigo antigo(18);
    ASSERT_TRUE(antigo.criado);
    TDm &dm = antigo.dm;
    const QString insere = QStringLiteral("insert into retornobanco (ret_codigo, cta_codigo, ret_arquivo) values (?, ?, ?)");
    {
        Transacao t(dm);
        dm.executa(insere, {1, 2, QStringLiteral("CB011201.RET")});
        dm.executa(insere, {2, 2, QStringLiteral("CB021201.RET")});
        dm.executa(insere, {1, 3, QStringLiteral("RETORNO.RET")});
        t.confirma();
    }
    const ResultadoMigracao r = antigo.atualiza();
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

// Returns imported before the settlement kept the bank's difference: each
// settlement of a title paid with interest or short by a tariff pays its
// credit after the upgrade, and the title stays settled; a settlement the
// bank paid exactly, one of several titles and one outside a return stay
// as they were.
TEST(RetornoAtualizacao, BaixasDeRetornoPagamOCredito)
{
    BancoAntigo antigo(160);
    ASSERT_TRUE(antigo.criado);
    TDm &dm = antigo.dm;
    const auto valor = [](const char *v) { return *Money::fromBr(QString::fromLatin1(v)); };
    // title, settlement, return (0 none), value settled, credit
    const std::tuple<int, int, int, const char *, const char *> antigas[] = {
        {700, 50, 4, "100,00", "102,00"}, {701, 51, 4, "100,00", "98,50"}, {702, 52, 4, "89,90", "89,90"},
        {703, 53, 4, "40,00", "45,00"},   {704, 53, 4, "40,00", "45,00"},  {705, 54, 0, "30,00", "31,00"},
    };
    {
        Transacao t(dm);
        QSet<int> creditadas;
        for (const auto &[titulo, baixa, retorno, baixado, credito] : antigas) {
            const QVariant ret = retorno ? QVariant(retorno) : QVariant(QMetaType(QMetaType::Int));
            dm.executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, rpg_valor) "
                                      "values (?, 1, 1, 1, ?)"),
                       {titulo, valor(baixado).toVariant()});
            dm.executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, "
                                      "bxa_dtbaixa, ret_codigo) values (?, ?, 1, -1, ?, current_date, ?)"),
                       {baixa, titulo, valor(baixado).toVariant(), ret});
            if (creditadas.contains(baixa)) continue;
            creditadas.insert(baixa);
            dm.executa(QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, bxa_codigo, bcx_natureza, "
                                      "bcx_valor, ret_codigo) values (?, 1, ?, 'C', ?, ?)"),
                       {baixa + 1000, baixa, valor(credito).toVariant(), ret});
        }
        t.confirma();
    }
    const ResultadoMigracao r = antigo.atualiza();
    ASSERT_TRUE(r.ok()) << r.erro.toStdString();

    // title: value settled, interest, discount, paid; pending, paid of the title
    const std::tuple<int, const char *, const char *, const char *, const char *, const char *> depois[] = {
        {700, "102,00", "2,00", "0,00", "102,00", "0,00"}, {701, "100,00", "0,00", "1,50", "98,50", "0,00"},
        {702, "89,90", "0,00", "0,00", "89,90", "0,00"},   {703, "40,00", "0,00", "0,00", "40,00", "0,00"},
        {704, "40,00", "0,00", "0,00", "40,00", "0,00"},   {705, "30,00", "0,00", "0,00", "30,00", "0,00"},
    };
    QSqlQuery q = dm.executa(QStringLiteral("select b.rpg_codigo, b.bxa_valor, b.bxa_juros, b.bxa_desconto, b.bxa_total, "
                                            "r.rpg_vlrpendente, r.rpg_vlrpago from baixa b join recpag r on "
                                            "r.rpg_codigo = b.rpg_codigo and r.rpg_parcela = b.rpg_parcela "
                                            "order by b.rpg_codigo"));
    for (const auto &[titulo, baixado, juros, desconto, total, pendente] : depois) {
        SCOPED_TRACE(titulo);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), titulo);
        EXPECT_EQ(Money::fromVariant(q.value(1)), valor(baixado));
        EXPECT_EQ(Money::fromVariant(q.value(2)), valor(juros));
        EXPECT_EQ(Money::fromVariant(q.value(3)), valor(desconto));
        EXPECT_EQ(Money::fromVariant(q.value(4)), valor(total));
        EXPECT_EQ(Money::fromVariant(q.value(5)), valor(pendente));
        EXPECT_EQ(Money::fromVariant(q.value(6)), valor(total));
    }
    EXPECT_FALSE(q.next());
}
