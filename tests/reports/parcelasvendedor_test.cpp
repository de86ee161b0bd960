// The seller and collector instalment reports: the commission table, the
// first instalments received by seller and the first open instalments.

#include "fixturerecebimentos.h"

#include "reports/parcelasvendedor.h"

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

using Parcelas = FixtureRecebimentos;

TEST(ComissaoVenda, PercentOfWhatWasReceivedRoundedHalfAwayFromZero)
{
    const struct {
        const char *recebido, *percentual, *comissao;
    } casos[] = {
        {"1.234,56", "10", "123,46"},  // 123,456
        {"1.000,00", "5", "50,00"},
        {"1.234,56", "0", "0,00"},
        {"1,05", "50", "0,53"},        // 0,525
        {"100,00", "2,5", "2,50"},
        {"100,00", "-1", "0,00"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ComissaoVenda(*Money::fromBr(QString::fromLatin1(c.recebido)), *Taxa::fromBr(QString::fromLatin1(c.percentual)))
                      .toBr(),
                  QString::fromLatin1(c.comissao))
            << c.recebido << " " << c.percentual;
}

TEST_F(Parcelas, CommissionPerSellerOnEveryRow)
{
    executa("update colaborador set col_comissaovenda = 10 where col_codigo = 8");
    FiltroComissao f{.inicial = QDate(2026, 2, 1), .final = QDate(2026, 2, 28)};
    const Linhas l = Comissoes(dm(), f);
    ASSERT_EQ(l.tamanho(), 2);
    EXPECT_EQ(mostrado(l, 0, "COL_NOME") + u'=' + mostrado(l, 0, "BXA_TOTAL") + u'=' + mostrado(l, 0, "VLRCOMISSAOLIQ"),
              QStringLiteral("SAULO VENDEDOR=145,50=0,00"));
    EXPECT_EQ(mostrado(l, 1, "COL_NOME") + u'=' + mostrado(l, 1, "BXA_TOTAL") + u'=' + mostrado(l, 1, "VLRCOMISSAOLIQ"),
              QStringLiteral("VERA VENDEDORA=150,00=15,00"));
    f.analitico = true;
    f.vendedor = 8;
    const Linhas a = Comissoes(dm(), f);
    QStringList linhas;
    for (int i = 0; i < a.tamanho(); ++i)
        linhas << mostrado(a, i, "PES_NOME") + u'=' + mostrado(a, i, "BXA_TOTAL") + u'=' + mostrado(a, i, "VLRCOMISSAOLIQ");
    // A row per member and receiving user: ANA's waived fee was settled by CARLOS for nothing.
    EXPECT_EQ(linhas, (QStringList{"ANA LIMA=100,00=10,00", "ANA LIMA=0,00=0,00", "CARLA DIAS=50,00=5,00"}));
    const QString t = texto(RelatorioComissoes(a, true, QStringLiteral("01/02/2026 até 28/02/2026"))->gera());
    EXPECT_TRUE(t.contains(QStringLiteral("Vendedor VERA VENDEDORA"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Total Geral Recebido : 150,00"))) << t.toStdString();
    // No dates: every settlement.
    EXPECT_EQ(Comissoes(dm(), {}).tamanho(), 2);
}

// ANA's fee of 90,00 paid 30,00 in February's desk and then renegotiated:
// what was received on it stays in her seller's total and commission.
TEST_F(Parcelas, CommissionKeepsWhatWasReceivedBeforeARenegotiation)
{
    executa("update colaborador set col_comissaovenda = 10 where col_codigo = 8");
    titulo(706, 1, 501, 1, "2026-02-05", 90, "M-706");
    baixa(19, 706, 1, 1, 30, "2026-02-10");
    executa("update recpag set rpg_tipo = 3, rpg_agrupamento = 950 where rpg_codigo = 706");
    const struct {
        bool analitico;
        const char *quem;
        QStringList esperado;  // who=received=commission
    } casos[] = {
        {false, "COL_NOME", {"SAULO VENDEDOR=145,50=0,00", "VERA VENDEDORA=180,00=18,00"}},
        {true, "PES_NOME", {"ANA LIMA=130,00=13,00", "ANA LIMA=0,00=0,00", "CARLA DIAS=50,00=5,00"}},
    };
    for (const auto &c : casos) {
        const FiltroComissao f{.inicial = QDate(2026, 2, 1), .final = QDate(2026, 2, 28),
                               .vendedor = c.analitico ? 8 : 0, .analitico = c.analitico};
        const Linhas l = Comissoes(dm(), f);
        QStringList linhas;
        for (int i = 0; i < l.tamanho(); ++i)
            linhas << mostrado(l, i, c.quem) + u'=' + mostrado(l, i, "BXA_TOTAL") + u'=' +
                          mostrado(l, i, "VLRCOMISSAOLIQ");
        EXPECT_EQ(linhas, c.esperado) << c.analitico;
    }
}

TEST_F(Parcelas, FirstInstalmentReceivedIsTheEarliestDuePaidOne)
{
    // ANA's and BETO's earliest-due paid fees were given up in part: not
    // first instalments received, though a later fee was paid in the period.
    FiltroPrimeirasRecebidas f{.inicial = QDate(2026, 2, 1), .final = QDate(2026, 2, 28)};
    const Linhas l = PrimeirasParcelasRecebidas(dm(), f);
    ASSERT_EQ(l.tamanho(), 1);
    EXPECT_EQ(mostrado(l, 0, "NOME") + u'=' + mostrado(l, 0, "VENDEDOR") + u'=' + mostrado(l, 0, "VLRPAGO") + u'=' +
                  l.valor(0, QStringLiteral("PVENCIMENTO")).toDate().toString(Qt::ISODate),
              QStringLiteral("CARLA DIAS=VERA VENDEDORA=50,00=2026-02-05"));
    f.inicial = QDate(2026, 2, 11);
    EXPECT_TRUE(PrimeirasParcelasRecebidas(dm(), f).vazio());
    f = {.inicial = QDate(2026, 2, 1), .final = QDate(2026, 2, 28), .empresas = QStringLiteral("2")};
    EXPECT_TRUE(PrimeirasParcelasRecebidas(dm(), f).vazio());
    const QString t = texto(RelatorioPrimeirasRecebidas(l, {})->gera());
    EXPECT_TRUE(t.contains(QStringLiteral("Vendedor : VERA VENDEDORA"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Total de Associados : 0001"))) << t.toStdString();
}

TEST_F(Parcelas, FirstOpenInstalmentsAroundToday)
{
    titulo(805, 1, 502, 1, "2026-02-06", 45, "M-805");
    FiltroPrimeirasAbertas f{.parcelas = 3, .hoje = QDate(2026, 2, 5)};
    const Linhas l = PrimeirasParcelasAbertas(dm(), f);
    QStringList linhas;
    for (int i = 0; i < l.tamanho(); ++i)
        linhas << mostrado(l, i, "NOME") + u' ' + mostrado(l, i, "QTDEPAGA") + u' ' + mostrado(l, i, "QTDEAVENCER") + u' ' +
                      mostrado(l, i, "QTDEABERTA") + u' ' + l.valor(i, QStringLiteral("PVENCIMENTO")).toDate().toString(Qt::ISODate);
    // ANA's first three are overdue; BETO's third is due tomorrow; DANIEL's only one is due today.
    EXPECT_EQ(linhas, (QStringList{"ANA LIMA 0 0 3 2025-11-10", "BETO SOUZA 2 1 0 ", "DANIEL REIS 0 1 0 "}));
    // With two, BETO's first ones are all paid: left out.
    f.parcelas = 2;
    EXPECT_EQ(PrimeirasParcelasAbertas(dm(), f).tamanho(), 2);
    // Per seller: SAULO sells to BETO only.
    f = {.por = PorColaboradorParcelas::Vendedor, .colaborador = 6, .hoje = QDate(2026, 2, 5)};
    EXPECT_EQ(PrimeirasParcelasAbertas(dm(), f).tamanho(), 1);
    const QString t = texto(RelatorioPrimeirasAbertas(l, PorColaboradorParcelas::Cobrador, {})->gera());
    EXPECT_TRUE(t.contains(QStringLiteral("Cobrador CARLOS COBRADOR"))) << t.toStdString();
}

TEST(QtdeParcelas, BelowOneOrEmptyGoesBackToThree)
{
    EXPECT_EQ(QtdeParcelasValida(QString()), 3);
    EXPECT_EQ(QtdeParcelasValida(QStringLiteral("0")), 3);
    EXPECT_EQ(QtdeParcelasValida(QStringLiteral("5")), 5);
}

}  // namespace
}  // namespace velkor::teste
