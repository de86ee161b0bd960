// The cancellation screens: the report per collector from the menu, and the
// analysis per reason and month with its grids, its pie and its spreadsheet.

#include "emitidosteste.h"
#include "fixturecancelamentos.h"
#include "planilhateste.h"

#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/zncompetencia.h"
#include "core/forms/campoconsulta.h"
#include "core/components/znedit.h"
#include "core/network/servicos.h"
#include "core/shell/acoesmenu.h"
#include "reports/telas/frmrelcancelamentoperiodo.h"
#include "reports/telas/frmrelcancelamentoperiodomotivo.h"
#include "reports/telas/telasrelatorios.h"

#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QFile>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Tests the two cancellation screens on rows that each test inserts with cancelado(). The report
// per collector is opened from the menu and checked through its document. The analysis per reason
// and month is built directly by the derived fixture and checked through its grid model, its
// summary grid, its pie and its exported file. The analysis screen must run btBuscaClick before it
// has anything to draw or export.
class TelasCancelamentos : public Cancelamentos {
protected:
    void SetUp() override
    {
        Cancelamentos::SetUp();
        RegistraTelasRelatorios();
    }
    DocumentosEmitidos emitidos;
};

TEST_F(TelasCancelamentos, PorPeriodoPeloMenu)
{
    // This single row, dated 10/01/2024, lies outside February but inside January to February, so
    // it serves both the search without rows and the one that prints.
    cancelado(601, 9, 8, 1, 0, "2024-01-10", 13);
    bool viu = false;
    // Runs inside the modal loop that ExecutaAcao starts; without the close() at the end that call
    // would not return.
    QTimer::singleShot(0, [&] {
        auto *tela = qobject_cast<TFrmRelCancelamentoPeriodo *>(QApplication::activeModalWidget());
        if (!tela) return;
        viu = true;
        tela->btGerarClick();  // no period
        ASSERT_FALSE(mensagens.empty());
        EXPECT_TRUE(mensagens.back().first.contains(QStringLiteral("Período"))) << mensagens.back().first.toStdString();
        tela->edInicial->setText(QStringLiteral("01/02/2024"));
        tela->edFinal->setText(QStringLiteral("29/02/2024"));
        tela->btGerarClick();
        EXPECT_EQ(mensagens.back().first, QStringLiteral("Não foram encontrados cancelamentos com esse período."));
        EXPECT_TRUE(emitidos.empty());
        // Only the start changes. The end is still 29/02/2024, which gives the period expected in
        // the document.
        tela->edInicial->setText(QStringLiteral("01/01/2024"));
        tela->btGerarClick();
        EXPECT_TRUE(tela->btGerar->isEnabled());
        tela->close();
    });
    EXPECT_TRUE(ExecutaAcao(QStringLiteral("TFrmRelCancelamentoPeriodo"), nullptr));
    EXPECT_TRUE(viu);
    ASSERT_EQ(emitidos.size(), 1u);
    const QString t = TextoDocumento(emitidos.back());
    for (const char *esperado : {"01/01/2024 ATÉ 29/02/2024", "TODAS", "CARLOS COBRADOR", "Pg > 12",
                                 "Listagem de cidades", "Listagem de vendedor"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
}

// Seeds seven cancellations from November 2023 to February 2024 and opens the analysis on those
// four months: 2, 1, 0 and 4. January is left empty, so every test also covers a month without
// rows.
class AnaliseNaTela : public TelasCancelamentos {
protected:
    void SetUp() override
    {
        TelasCancelamentos::SetUp();
        // The last argument is the reason; 1 comes out as MUDANCA. The dates include the first and
        // last days of November and the leap day 29/02/2024, so the limits of a month are covered
        // too.
        cancelado(701, 9, 8, 1, 0, "2023-11-01", 0, 1);
        cancelado(702, 9, 8, 1, 0, "2023-11-30", 0, 2);
        cancelado(703, 9, 8, 1, 0, "2023-12-05", 0, 2);
        for (int i = 0; i < 4; ++i) cancelado(710 + i, 9, 8, 1, 0, "2024-02-29", 0, 1);
        tela = new TFrmRelCancelamentoPeriodoMotivo(nullptr);
        tela->show();
        tela->edCompetenciaInicial->setText(QStringLiteral("11/2023"));
        tela->edCompetenciaFinal->setText(QStringLiteral("02/2024"));
    }
    void TearDown() override
    {
        tela->close();
        TelasCancelamentos::TearDown();
    }
    // Reads a column from the model behind the grid, so it also sees columns that the view hides.
    QStringList coluna(int c) const
    {
        QStringList r;
        for (int l = 0; l < tela->cdsDados->rowCount(); ++l) r << tela->cdsDados->item(l, c)->text();
        return r;
    }
    // Reads a row as the user sees it, without hidden columns. Each visible cell must have an
    // item, even a blank one, because the pointer is used unchecked.
    QStringList visiveis(const QTableWidget *g, int linha) const
    {
        QStringList r;
        for (int c = 0; c < g->columnCount(); ++c)
            if (!g->isColumnHidden(c)) r << g->item(linha, c)->text();
        return r;
    }
    TFrmRelCancelamentoPeriodoMotivo *tela = nullptr;
};

TEST_F(AnaliseNaTela, MatrizTotaisEOrdem)
{
    EXPECT_EQ(tela->btGerar->text(), QStringLiteral("Excel"));
    tela->btBuscaClick();
    EXPECT_TRUE(tela->btBusca->isEnabled());
    // Row 0 holds the headings and row 1 the totals. The first month has no AH(%), since no
    // earlier month exists to compare it with.
    EXPECT_EQ(visiveis(tela->stResultado, 0),
              QStringList({"Descrição", "nov/23", "AV(%)", "dez/23", "AV(%)", "AH(%)", "jan/24", "AV(%)", "AH(%)",
                           "fev/24", "AV(%)", "AH(%)"}));
    EXPECT_EQ(visiveis(tela->stResultado, 1),
              QStringList({"TOTAL DE CANCELAMENTOS", "2", "", "1", "", "", "0", "", "", "4", "", ""}));
    // Three reasons are listed although the seeded rows use only two, so a reason without
    // cancellations still gets a row.
    EXPECT_EQ(coluna(0), QStringList({"FINANCEIRO", "INSATISFACAO", "MUDANCA"}));
    // fev/24 is column 10 (description, then three per month); its AH column 12.
    EXPECT_EQ(coluna(10), QStringList({"0", "0", "4"}));
    // MUDANCA goes from 0 in January to 4 in February and is expected as 400,00, so a previous
    // month of zero must not lead to a division by zero. From 0 to 0 gives 0,00.
    EXPECT_EQ(coluna(12), QStringList({"0,00", "0,00", "400,00"}));
    EXPECT_TRUE(tela->DBGrid1->isColumnHidden(3));  // the first month's AH

    // The first click sorts ascending and puts the 4 last; the second sorts descending and puts it
    // first. Only that row is checked, because the other two tie at 0.
    tela->DBGrid1TitleClick(10);
    EXPECT_EQ(coluna(0).last(), QStringLiteral("MUDANCA"));
    tela->DBGrid1TitleClick(10);
    EXPECT_EQ(coluna(0).first(), QStringLiteral("MUDANCA"));
    EXPECT_TRUE(tela->cdsDados->headerData(10, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(tela->cdsDados->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());

    tela->ckAV->setChecked(false);
    // The new search also drops the sorting: MUDANCA, left on top by the second click, is expected
    // last again.
    tela->btBuscaClick();
    // Each month takes three columns, so with months counted from 0 the AV column is 2 + 3 *
    // month: 2, 5, 8 and 11.
    for (const int c : {2, 5, 8, 11}) EXPECT_TRUE(tela->DBGrid1->isColumnHidden(c)) << c;
    EXPECT_EQ(coluna(11), QStringList({"0,00", "0,00", "100,00"}));  // computed all the same
}

TEST_F(AnaliseNaTela, GraficoComUmaFatiaPorMes)
{
    tela->btBuscaClick();
    // January keeps its slice although its value is 0.
    ASSERT_EQ(tela->grafico->count(), 4);
    QStringList rotulos;
    for (const QPieSlice *s : tela->grafico->slices()) rotulos << s->label() + u'=' + QString::number(s->value());
    EXPECT_EQ(rotulos, QStringList({"nov/23=2", "dez/23=1", "jan/24=0", "fev/24=4"}));
    // A fixed size makes the pixel threshold below meaningful whatever size the window had.
    tela->Chart1->resize(600, 400);
    const QImage imagem = tela->Chart1->grab().toImage();
    ASSERT_FALSE(imagem.isNull());
    // Every month that had cancellations shows its colour.
    for (const QPieSlice *s : tela->grafico->slices()) {
        // A slice of value 0 covers no area, so there is no colour to look for.
        if (s->value() == 0) continue;
        const QRgb cor = s->brush().color().rgb();
        int pontos = 0;
        for (int y = 0; y < imagem.height(); ++y)
            for (int x = 0; x < imagem.width(); ++x) pontos += imagem.pixel(x, y) == cor;
        // Only exact matches of the colour are counted, so blended edge pixels do not help; more
        // than 100 requires a solid area.
        EXPECT_GT(pontos, 100) << s->label().toStdString();
    }
    // A second search starts the pie anew.
    tela->btBuscaClick();
    // Appending to the old slices would give 8.
    EXPECT_EQ(tela->grafico->count(), 4);
}

TEST_F(AnaliseNaTela, ExcelDaUltimaAnalise)
{
    // Exporting before any search must give the message and leave the button enabled.
    tela->btGerarClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Não existem dados para exportar."));
    EXPECT_TRUE(tela->btGerar->isEnabled());
    tela->btBuscaClick();
    QString arquivo;
    DefineAbridorUrl([&](const QUrl &u) {
        arquivo = u.toLocalFile();
        return true;
    });
    tela->btGerarClick();
    // The opener refers to the local variable arquivo, so it is removed before the test can
    // return.
    DefineAbridorUrl({});
    ASSERT_TRUE(QFile::exists(arquivo));
    const QString textos = QString::fromUtf8(parteXlsx(arquivo, "xl/sharedStrings.xml"));
    for (const char *t : {"nov/23", "fev/24", "MUDANCA", "FINANCEIRO"}) EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
    // The 400 is February's AH(%) for MUDANCA, stored as a plain number and not as the text
    // 400,00.
    EXPECT_TRUE(QString::fromUtf8(parteXlsx(arquivo, "xl/worksheets/sheet1.xml")).contains(QStringLiteral("<v>400</v>")));
    // The export leaves a real file on disk, so the test deletes it.
    QFile::remove(arquivo);
}

}  // namespace
}  // namespace velkor::teste
