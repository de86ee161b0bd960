// The audit screens offscreen: a desk audited by contract and by barcode,
// and the instalments settled in other desks, only listed.

#include "conferenciacaixateste.h"
#include "telasteste.h"

#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/forms/campoconsulta.h"
#include "core/shell/acoesmenu.h"
#include "finance/conferenciacaixa.h"
#include "finance/telas/frmconferenciacaixa.h"
#include "finance/telas/telasfinanceiro.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest/QTest>

using namespace velkor;
using namespace velkor::financeiro;

namespace {

// Joins the screen helpers to the audit data and adds nothing of its own; the desks, the
// instalments and conferido come from the two base fixtures.
class ConferenciaCaixa : public teste::ComTelas<teste::ComConferenciaCaixa> {};

TEST_F(ConferenciaCaixa, TelaConfereCaixaPeloContratoEPelasBarras)
{
    RegistraTelasFinanceiro();
    for (const char *alvo : {"TFrmConferenciaCaixa", "TFrmCorrigirParcelasBaixadasEmOutroCaixa"})
        EXPECT_TRUE(AcaoDisponivel(QString::fromLatin1(alvo))) << alvo;
    TFrmConferenciaCaixa tela(nullptr);
    tela.btBuscarClick();
    ASSERT_EQ(tela.stCaixas->rowCount(), 2);
    tela.stCaixas->setCurrentCell(0, 0);
    // The order of the two desks is not assumed: the code is read from the row, and the barcode
    // typed later depends on it.
    const int caixa = tela.stCaixas->item(0, 0)->text().toInt();
    tela.btConferirClick();
    // While a desk is audited, its page replaces the list and the same button turns into
    // "Cancelar", so another desk cannot be picked midway.
    ASSERT_EQ(tela.pcAbas->currentIndex(), 1);
    EXPECT_FALSE(tela.pcAbas->isTabVisible(0));
    EXPECT_EQ(tela.btConferir->text(), QStringLiteral("Cancelar"));

    const bool desk1 = caixa == Caixa;
    // Each desk has one instalment to check, so a single right code brings the count to 0.
    QTest::keyClicks(tela.edBarras, desk1 ? QStringLiteral("5010") : QStringLiteral("5011"));
    tela.btBuscarParcelaClick();
    EXPECT_EQ(tela.lbFaltam->text(), QStringLiteral("Faltam 0 (s) para conferir."));
    // A code that is not in this desk gets a message and does not stop the audit from being
    // confirmed.
    QTest::keyClicks(tela.edBarras, QStringLiteral("999"));
    tela.btBuscarParcelaClick();
    EXPECT_EQ(mensagens.back().first, ParcelaNaoEncontradaCaixa);
    tela.btConfirmarClick();
    EXPECT_EQ(conferido(caixa), 1);
    EXPECT_EQ(tela.pcAbas->currentIndex(), 0);
    EXPECT_EQ(tela.stCaixas->rowCount(), 1);  // searched again: the audited desk left the pending list
}

TEST_F(ConferenciaCaixa, TelaDeParcelasBaixadasSemEstornar)
{
    TFrmCorrigirParcelasBaixadasEmOutroCaixa tela(nullptr);
    // isVisibleTo is used because the screen is never shown here, and isVisible would be false for
    // any of its children.
    EXPECT_FALSE(tela.btGravar->isVisibleTo(&tela));
    QTest::keyClicks(tela.edAssociado->edCodigo, QStringLiteral("5010"));
    tela.btBuscarClick();
    EXPECT_EQ(tela.stParcelas->rowCount(), 2);
}

}  // namespace
