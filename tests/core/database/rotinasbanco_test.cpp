/*
 * Runs the database helpers against the test database behind ComBanco: an end date computed from a
 * company's setting, a field lookup, the recording of cheque events and a filter on company lists.
 * Tests insert the rows they need through dm(), call a helper, then compare its result or the rows
 * it left. The event and filter helpers also depend on the user in sessao(), which must be filled
 * before they are called.
 */
#include "bancoteste.h"

#include "core/database/datas.h"
#include "core/base/sqlliterals.h"
#include "core/database/rotinasbanco.h"
#include "core/base/sessao.h"

#include <QSqlQuery>

using namespace velkor;
using velkor::teste::ComBanco;

class RotinasBanco : public ComBanco {};

TEST_F(RotinasBanco, CalculaDataCarencia)
{
    // Settings 1 and 12 move the date by whole months, while 13 and 90 move it by days: 1 January
    // 2020 plus 90 days is 31 March, as that February has 29 days. The cases 12 and 13 pin the
    // switch between the two readings.
    struct {
        int empresa, dias;
        QDate inicio, fim;
    } casos[] = {
        {1, 0, QDate(2020, 1, 31), QDate(2020, 1, 31)},
        {2, 1, QDate(2020, 1, 31), QDate(2020, 2, 29)},  // day clipped to the month's end
        {3, 12, QDate(2020, 2, 29), QDate(2021, 2, 28)},
        {4, 13, QDate(2020, 1, 31), QDate(2020, 2, 13)},
        {5, 90, QDate(2020, 1, 1), QDate(2020, 3, 31)},
    };
    for (const auto &c : casos)
        dm().executa(QStringLiteral("insert into empresa (emp_codigo, emp_fantasia, emp_diascarcad) values (?, 'E', ?)"),
                     {c.empresa, c.dias});
    dm().executa(QStringLiteral("insert into empresa (emp_codigo, emp_fantasia, emp_diascarcad) values (6, 'N', null)"));
    for (const auto &c : casos)
        EXPECT_EQ(CalculaDataCarencia(c.inicio, c.empresa), c.fim) << c.dias;
    EXPECT_EQ(CalculaDataCarencia(QDate(2020, 5, 5), 6), QDate(2020, 5, 5));
    EXPECT_EQ(CalculaDataCarencia(QDate(2020, 5, 5), 99), QDate(2020, 5, 5));  // no such company
    EXPECT_THROW(CalculaDataCarencia(QDate(), 1), ErroConversao);
}

TEST_F(RotinasBanco, CampoExiste)
{
    EXPECT_TRUE(CampoExiste(QStringLiteral("CONTA"), QStringLiteral("EMP_VISUALIZA")));
    EXPECT_FALSE(CampoExiste(QStringLiteral("CONTA"), QStringLiteral("CTA_DIRREM12")));
    EXPECT_FALSE(CampoExiste(QStringLiteral("conta"), QStringLiteral("emp_visualiza")));  // stored names only
    // The quotes are matched as part of the name, so the or clause cannot turn the answer true.
    EXPECT_FALSE(CampoExiste(QStringLiteral("CONTA' or '1'='1"), QStringLiteral("X")));
}

TEST_F(RotinasBanco, GravaEventoCheque)
{
    // Events are signed with the session's user, so code and name must be set before the calls to
    // give "7 - ANA".
    sessao().InfoUsuario.Usr_Codigo = 7;
    sessao().InfoUsuario.Usr_Nome = QStringLiteral("ANA");
    dm().executa(QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bcx_natureza, bcx_tipo, "
                                "bcx_valor) values (50, 1, -1, 'C', 2, 10)"));
    {
        Transacao t;
        GravaEventoCheque(50, 49, QStringLiteral("CONCILIAÇÃO DE CHEQUE"), QStringLiteral(" d'água "));
        GravaEventoCheque(50, 0, QStringLiteral("TROCA DE SITUAÇÃO PARA PENDENTE"), QString());
        t.confirma();
    }
    QSqlQuery q = dm().executa(QStringLiteral("select bcc_evento, bcc_obs, bcc_microloggerou, bcx_origemestelcto, "
                                              "bcc_dthrgerou from bancocaixacheque where bcx_codigo = 50 order by bcc_codigo"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("CONCILIAÇÃO DE CHEQUE"));
    // The stored note loses its outer spaces, and its apostrophe becomes an acute accent.
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("d´água"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("7 - ANA"));
    EXPECT_EQ(q.value(3).toInt(), 49);
    EXPECT_FALSE(q.value(4).isNull());
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(1).isNull());
}

TEST_F(RotinasBanco, MontaFiltroEmpresasTestaCadaCodigo)
{
    // Accounts 1, 5 and 7 hold the digits 1 or 3 only inside longer codes such as 10 or 31, so a
    // plain text search would wrongly find them. Account 4 has spaces round its codes and must
    // still match.
    struct {
        int codigo;
        const char *empresas;
    } contas[] = {{1, "10,21"}, {2, "1"}, {3, "3,5"}, {4, " 2, 1 "}, {5, "11"}, {6, nullptr}, {7, "13,31"}};
    for (const auto &c : contas)
        dm().executa(QStringLiteral("insert into conta (cta_codigo, cta_descricao, emp_visualiza) values (?, 'C', ?)"),
                     {c.codigo, c.empresas ? QVariant(QString::fromLatin1(c.empresas)) : QVariant()});

    auto codigos = [&](const QString &coluna, const QString &tabela) {
        const FiltroSql f = MontaFiltroEmpresas(coluna);
        QSqlQuery q = dm().executa(QStringLiteral("select cta_codigo from %1 where 1 = 1 %2 order by 1").arg(tabela, f.condicao),
                                   f.valores);
        QList<int> r;
        while (q.next()) r << q.value(0).toInt();
        return r;
    };

    sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1,3");
    const FiltroSql f = MontaFiltroEmpresas(QStringLiteral("emp_visualiza"));
    EXPECT_TRUE(f.condicao.startsWith(QStringLiteral(" and (\n")));
    EXPECT_TRUE(f.condicao.contains(QStringLiteral("\n or \n")));
    // Each code is wrapped in commas so that only whole codes match: ",1," does not occur in
    // ",10,21,".
    EXPECT_EQ(f.valores, (QVariantList{QStringLiteral(",1,"), QStringLiteral(",3,")}));
    EXPECT_EQ(codigos(QStringLiteral("emp_visualiza"), QStringLiteral("conta")), (QList<int>{2, 3, 4}));

    // An integer column works the same way.
    EXPECT_EQ(codigos(QStringLiteral("cta_codigo"), QStringLiteral("conta")), (QList<int>{1, 3}));

    // A stored list with something that is no code adds no condition of its own.
    sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("5, x') or 1=1 --");
    EXPECT_EQ(codigos(QStringLiteral("emp_visualiza"), QStringLiteral("conta")), (QList<int>{3}));

    // A user with an empty list sees no account, not even account 6, whose own list is null.
    sessao().InfoUsuario.Usr_EmpVisualiza.clear();
    EXPECT_TRUE(codigos(QStringLiteral("emp_visualiza"), QStringLiteral("conta")).isEmpty());
    // A column name cannot be a bound value, so one that is no plain name is refused with an
    // exception.
    EXPECT_THROW(MontaFiltroEmpresas(QStringLiteral("emp_visualiza) or (1=1")), ErroConversao);
}
