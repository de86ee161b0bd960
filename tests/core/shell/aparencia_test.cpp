/*
 * Checks the appearance helpers on real widgets: colours from hex text, the top panel's look,
 * switching fields between editing and read only, and adding or clearing grid rows. The tests call
 * a helper and read the result back from the widget's own properties.
 */
#include "core/shell/aparencia.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace velkor;

TEST(Aparencia, CorHex)
{
    // Two hex digits per channel, red first: EE, F2, FE are 238, 242, 254.
    EXPECT_EQ(CorHex(QStringLiteral("EEF2FE")), QColor(238, 242, 254));
    EXPECT_EQ(CorHex(QStringLiteral("663c81")), QColor(102, 60, 129));
    EXPECT_FALSE(CorHex(QStringLiteral("GGGGGG")).isValid());
    EXPECT_FALSE(CorHex(QStringLiteral("EEF2")).isValid());
    // The colour is random, so fifty draws sample the limit: no channel may reach 255.
    for (int i = 0; i < 50; ++i) {
        const QColor c = CorAleatoria();
        EXPECT_LE(std::max({c.red(), c.green(), c.blue()}), 254);
    }
}

TEST(Aparencia, PainelTopo)
{
    QWidget painel;
    QLabel rotulo(&painel);
    FormataPainelTopo(&painel, &rotulo);
    EXPECT_EQ(painel.palette().color(QPalette::Window), QColor(102, 60, 129));
    EXPECT_EQ(painel.font().family(), QStringLiteral("Segoe UI"));
    EXPECT_EQ(rotulo.palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(rotulo.font().pointSize(), 10);
}

TEST(Aparencia, HabilitaConsultaESomenteLeitura)
{
    QLineEdit edit;
    QPushButton botao;
    // Edit and button go opposite ways: false locks the edit, makes it bold and enables the
    // button; true reverses all of it.
    HabilitaConsulta(false, &edit, &botao);
    EXPECT_TRUE(edit.isReadOnly());
    EXPECT_TRUE(edit.font().bold());
    EXPECT_TRUE(botao.isEnabled());
    // Only the Tab bit is tested, so nothing is said about focus by mouse.
    EXPECT_FALSE(edit.focusPolicy() & Qt::TabFocus);
    HabilitaConsulta(true, &edit, &botao);
    EXPECT_FALSE(edit.isReadOnly());
    EXPECT_FALSE(edit.font().bold());
    EXPECT_FALSE(botao.isEnabled());
    EXPECT_TRUE(edit.focusPolicy() & Qt::TabFocus);

    QLineEdit semMascara, comMascara;
    // The input mask is what makes ConfiguraSomenteLeitura act on an edit.
    comMascara.setInputMask(QStringLiteral("00:00"));
    ConfiguraSomenteLeitura(&semMascara, true);  // other kinds of edit are left alone
    EXPECT_FALSE(semMascara.isReadOnly());
    ConfiguraSomenteLeitura(&comMascara, true);
    EXPECT_TRUE(comMascara.isReadOnly());
    EXPECT_FALSE(comMascara.focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(comMascara.palette().color(QPalette::Base), QPalette().color(QPalette::Button));
    ConfiguraSomenteLeitura(&comMascara, false);
    EXPECT_FALSE(comMascara.isReadOnly());
    EXPECT_TRUE(comMascara.focusPolicy() & Qt::TabFocus);
}

TEST(Aparencia, LinhasDeGrade)
{
    QTableWidget g(1, 5);
    AdicionaLinhaGrid(&g);
    EXPECT_EQ(g.rowCount(), 1);  // the empty first row is reused
    // Text in column 4 alone does not make the row count as used, so the next call reuses it; the
    // text in column 2 further down does.
    g.setItem(0, 4, new QTableWidgetItem(QStringLiteral("só na coluna 4")));
    AdicionaLinhaGrid(&g);
    EXPECT_EQ(g.rowCount(), 1);
    g.setItem(0, 2, new QTableWidgetItem(QStringLiteral("X")));
    AdicionaLinhaGrid(&g);
    EXPECT_EQ(g.rowCount(), 2);
    g.setItem(1, 0, new QTableWidgetItem(QStringLiteral("Y")));
    LimpaGrid(&g);
    EXPECT_EQ(g.rowCount(), 2);
    // Clearing keeps the rows and empties the texts. The items must still exist, since text() is
    // read through their pointers.
    EXPECT_EQ(g.item(0, 2)->text(), QString());
    EXPECT_EQ(g.item(1, 0)->text(), QString());
}
