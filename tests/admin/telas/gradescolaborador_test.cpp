/*
 * Checks the two helpers that show a collaborator's links and targets in a grid. Each helper is
 * built on a grid the test owns, sets up its columns, loads the stored entries and then takes
 * inclusions and deletions. The visible rows and the helper's own list change together, and the
 * list keeps what has to be inserted or deleted later. Questions and warnings go to a capture
 * function, so a test picks the answer before it presses Delete.
 */
#include "admin/telas/gradescolaborador.h"
#include "core/components/znstg.h"
#include "core/base/mensagem.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>

using namespace velkor;

namespace {
class Grades : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only a question receives the chosen answer; other messages return 0. The lambda keeps a
        // pointer to this fixture, so TearDown has to remove it before the object goes away.
        DefineCapturaMensagem([this](const QString &t, int tipo) {
            mensagens << t;
            return tipo == MsgPergunta ? resposta : 0;
        });
    }
    void TearDown() override { DefineCapturaMensagem({}); }

    // A grid cell that was never filled has no item, and it is read here as empty text.
    QString celula(const TZNStg &g, int l, int c) const { return g.item(l, c) ? g.item(l, c)->text() : QString(); }

    QStringList mensagens;
    int resposta = 0x00004000;  // Yes
};
}  // namespace

TEST_F(Grades, VinculoMostraIncluiRecusaEExcluiComDelete)
{
    TZNStg g;
    GradeVinculo conta(&g, TipoVinculo::Conta);
    conta.ConfiguraGrade();
    // An empty list still shows one blank row, so rowCount() alone cannot tell no entries from one
    // entry.
    EXPECT_EQ(g.rowCount(), 1);  // one empty data row
    EXPECT_EQ(g.horizontalHeaderItem(0)->text(), QStringLiteral("Conta"));
    EXPECT_TRUE(g.isColumnHidden(1));
    EXPECT_TRUE(g.isColumnHidden(2));

    // Loaded entries have an empty third column; the one added next is marked I, which separates
    // new links from stored ones.
    conta.carrega({{5, QStringLiteral("CAIXA")}, {6, QStringLiteral("BANCO")}});
    EXPECT_TRUE(conta.inclui(7, QStringLiteral("POUPANÇA")));
    // Code 5 is already loaded, so it is refused with a message and the count stays at three.
    EXPECT_FALSE(conta.inclui(5, QStringLiteral("CAIXA")));
    EXPECT_EQ(mensagens.last(), QStringLiteral("Essa conta já esta em sua lista."));
    ASSERT_EQ(g.rowCount(), 3);
    EXPECT_EQ(celula(g, 2, 0), QStringLiteral("POUPANÇA"));
    EXPECT_EQ(celula(g, 2, 1), QStringLiteral("7"));
    EXPECT_EQ(celula(g, 2, 2), QStringLiteral("I"));
    EXPECT_EQ(celula(g, 0, 2), QString());

    g.setCurrentCell(0, 0);
    // With No the question is asked but the row stays; the second Delete, answered with Yes,
    // removes it.
    resposta = 0x00010000;  // No
    QTest::keyClick(&g, Qt::Key_Delete);
    EXPECT_EQ(mensagens.last(), QStringLiteral("Deseja excluir essa conta ?"));
    EXPECT_EQ(g.rowCount(), 3);
    resposta = 0x00004000;
    QTest::keyClick(&g, Qt::Key_Delete);
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(celula(g, 0, 0), QStringLiteral("BANCO"));
    // CAIXA was loaded, so its code must be remembered for deletion from the database.
    EXPECT_EQ(conta.lista().aExcluir(), std::vector<int>{5});

    // The code column of the chart accounts is column 0.
    TZNStg g2;
    GradeVinculo plano(&g2, TipoVinculo::PlanoConta);
    plano.ConfiguraGrade();
    plano.inclui(8, QStringLiteral("1.01.01.0001 - MENSALIDADES"));
    EXPECT_EQ(celula(g2, 0, 0), QStringLiteral("8"));
    g2.setCurrentCell(0, 0);
    QTest::keyClick(&g2, Qt::Key_Delete);
    EXPECT_EQ(g2.rowCount(), 1);  // the only row leaves one empty row
    EXPECT_EQ(celula(g2, 0, 0), QString());
    // The row was added and removed before any save, so nothing is left to insert.
    EXPECT_TRUE(plano.lista().aInserir().empty());
}

TEST_F(Grades, MetasMesAnoEValor)
{
    TZNStg g;
    GradeMetas metas(&g);
    metas.ConfiguraGrade();
    EXPECT_EQ(g.horizontalHeaderItem(0)->text(), QStringLiteral("Mês/Ano"));
    metas.carrega({{QStringLiteral("02/2026"), Money::fromInt(50)}});
    // 1.234,5 is read in Brazilian notation and shown with two decimals, as 1.234,50.
    EXPECT_TRUE(metas.inclui(QStringLiteral("03/2026"), *Money::fromBr(u"1.234,5")));
    EXPECT_EQ(celula(g, 1, 1), QStringLiteral("1.234,50"));
    // The value differs from the loaded one, 1 against 50, so it is the month and year alone that
    // make a duplicate.
    EXPECT_FALSE(metas.inclui(QStringLiteral("02/2026"), Money::fromInt(1)));
    EXPECT_EQ(mensagens.last(), QStringLiteral("Uma meta para esse mês e ano ja foi incluida"));

    // A current cell of -1, -1 means no selection, which has to end in a message and not in a
    // question.
    g.setCurrentCell(-1, -1);
    metas.excluiSelecionado();
    EXPECT_EQ(mensagens.last(), QStringLiteral("Selecione uma meta para excluir."));
    g.setCurrentCell(0, 0);
    QTest::keyClick(&g, Qt::Key_Delete);
    EXPECT_EQ(mensagens.last(), QStringLiteral("Deseja excluir essa meta ?"));
    EXPECT_EQ(g.rowCount(), 1);
    ASSERT_EQ(metas.lista().removidas().size(), 1u);
    // The removed target keeps its value as well as its month, as the text for the deletion shows
    // both.
    EXPECT_EQ(TextoExclusaoMeta(metas.lista().removidas().at(0)), QStringLiteral("exclusão de meta 02/2026 50,00"));
}
