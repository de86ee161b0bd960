// Birthdays: holders and dependants of the month by day and name, the
// filters, the 29 February birthday in a year without it, and the layout's
// groups and totals.

#include "fixturerelatorios.h"

#include "core/report/layout.h"
#include "reports/aniversariantes.h"

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Checks the birthday list of a month, which reads holders and dependants together, and the
// printed report built from it. Each test fills a filter, reads the rows through lista() and
// compares names and days in the order they come out. lista() supplies 2026 when a test leaves the
// year at zero, so the result does not depend on the day the tests run. The expected names come
// from the members and dependants that the base fixture has already stored, plus what a test adds
// or updates before reading.
class Aniversariantes : public FixtureRelatorios {
protected:
    Linhas lista(FiltroAniversariantes f)
    {
        if (f.ano == 0) f.ano = 2026;
        return velkor::Aniversariantes(dm(), f);
    }
};

TEST_F(Aniversariantes, TitularesEDependentesDoMesPorDiaENome)
{
    FiltroAniversariantes f;
    f.mes = 3;
    const Linhas l = lista(f);
    EXPECT_EQ(coluna(l, "PES_NOME"), (QStringList{"EDU DIAS", "ANA LIMA", "CARLA DIAS", "DORA LIMA"}));
    EXPECT_EQ(coluna(l, "NDIA"), (QStringList{"2", "10", "10", "25"}));
    // The dependant takes the holder's contract and company.
    EXPECT_EQ(l.valor(0, QStringLiteral("PES_CONTRATO")).toInt(), 1503);
    EXPECT_EQ(l.valor(0, QStringLiteral("EMP_CODIGO")).toInt(), 2);
    EXPECT_EQ(l.valor(3, QStringLiteral("PES_WHATSAPP")).toString(), QString());
}

TEST_F(Aniversariantes, FiltrosDeCidadeEmpresaCobradorEVendedor)
{
    // EDU DIAS is a dependant of CARLA DIAS. He follows her in the company and collector filters,
    // but not in the city filter: city 1 keeps her and drops him, and "2,1" brings him back. The
    // lists are comma separated and their order does not matter; an empty text or a zero means no
    // filter.
    const struct {
        const char *cidades, *empresas;
        int cobrador, vendedor;
        QStringList nomes;
    } casos[] = {
        {"", "", 0, 0, {"EDU DIAS", "ANA LIMA", "CARLA DIAS", "DORA LIMA"}},
        {"1", "", 0, 0, {"ANA LIMA", "CARLA DIAS", "DORA LIMA"}},
        {"2,1", "", 0, 0, {"EDU DIAS", "ANA LIMA", "CARLA DIAS", "DORA LIMA"}},
        {"", "1", 0, 0, {"ANA LIMA", "DORA LIMA"}},
        {"", "2", 0, 0, {"EDU DIAS", "CARLA DIAS"}},
        {"", "", 7, 0, {"EDU DIAS", "CARLA DIAS"}},
        {"", "", 0, 8, {"EDU DIAS", "ANA LIMA", "CARLA DIAS", "DORA LIMA"}},
        {"", "", 9, 6, {}},
    };
    for (const auto &c : casos) {
        FiltroAniversariantes f;
        f.mes = 3;
        f.cidades = QString::fromLatin1(c.cidades);
        f.empresas = QString::fromLatin1(c.empresas);
        f.cobrador = c.cobrador;
        f.vendedor = c.vendedor;
        EXPECT_EQ(coluna(lista(f), "PES_NOME"), c.nomes) << c.cidades << "|" << c.empresas << "|" << c.cobrador;
    }
}

TEST_F(Aniversariantes, SemEmpresaMarcadaValeAListaDoUsuario)
{
    // Gives July a birthday the user may see, so the first read shows one name and not an empty
    // list. Day 1 also puts ANA LIMA ahead of DANIEL REIS later on.
    executa("update pessoa set pes_dtnascimento = '1970-07-01' where pes_codigo = 501");
    FiltroAniversariantes f;
    f.mes = 7;
    // Member 504 is of company 3, which this user does not see.
    EXPECT_EQ(coluna(lista(f), "PES_NOME"), QStringList{"ANA LIMA"});
    sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1,2,3");
    EXPECT_EQ(coluna(lista(f), "PES_NOME"), (QStringList{"ANA LIMA", "DANIEL REIS"}));
}

TEST_F(Aniversariantes, LinhasIguaisSaemUmaVez)
{
    // Same holder, name and birth date as the dependant already stored, under another dependant
    // code. The two rows come out equal and are listed once.
    dependente(501, 2, "DORA LIMA", "2000-03-25", 1);
    FiltroAniversariantes f;
    f.mes = 3;
    f.empresas = QStringLiteral("1");
    EXPECT_EQ(coluna(lista(f), "PES_NOME"), (QStringList{"ANA LIMA", "DORA LIMA"}));
}

TEST_F(Aniversariantes, VinteENoveDeFevereiroNoDia28EmAnoSemEle)
{
    FiltroAniversariantes f;
    f.mes = 2;
    f.ano = 2026;
    Linhas l = lista(f);
    ASSERT_EQ(l.tamanho(), 1);
    EXPECT_EQ(l.valor(0, QStringLiteral("NDIA")).toInt(), 28);
    // 2028 is a leap year, so the same person moves back from day 28 to day 29.
    f.ano = 2028;
    l = lista(f);
    ASSERT_EQ(l.tamanho(), 1);
    EXPECT_EQ(l.valor(0, QStringLiteral("NDIA")).toInt(), 29);
}

TEST_F(Aniversariantes, RelatorioAgrupaPorDiaComTotais)
{
    FiltroAniversariantes f;
    f.mes = 3;
    const auto r = RelatorioAniversariantes(lista(f), {QStringLiteral("MARÇO"), QString(), QString(), QString(), QString()});
    const QString t = texto(r->gera());
    EXPECT_TRUE(t.contains(QStringLiteral("Mês :\nMARÇO"))) << t.toStdString();
    // March has birthdays on days 2, 10 and 25, so there are three groups. Day 10 holds two people
    // and the other days one each, which gives one subtotal of 0002, two of 0001 and a grand total
    // of 0004.
    EXPECT_EQ(t.count(QStringLiteral("Dia: ")), 3);
    EXPECT_TRUE(t.contains(QStringLiteral("Dia: 10")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total de pessoas listadas : 0002")));
    EXPECT_EQ(t.count(QStringLiteral("Total de pessoas listadas : 0001")), 2);
    EXPECT_TRUE(t.contains(QStringLiteral("Total de pessoas listadas : 0004")));
    EXPECT_TRUE(t.contains(QStringLiteral("10/03/1980")));
}

}  // namespace
}  // namespace velkor::teste
