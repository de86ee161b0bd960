// The tablet closings' screen offscreen: the list, its details and a
// deposit deleted; the closing e-mail screen naming who failed.

#include "caixatabletteste.h"
#include "servidores.h"
#include "telasteste.h"

#include "core/base/sessao.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znstg.h"
#include "core/shell/acoesmenu.h"
#include "finance/caixatablet.h"
#include "finance/telas/frmcaixatablet.h"
#include "finance/telas/telasfinanceiro.h"

#include <QPushButton>
#include <QtTest/QTest>

using namespace velkor;
using namespace velkor::financeiro;
using velkor::teste::ServidorSmtp;

namespace {

// Checks the screen of closings sent by tablets and the one that mails the closings to the
// collectors. In the first, choosing a closing fills the instalment and deposit grids, and the
// deletion and the return to pending act on that choice. In the second, a local SMTP server counts
// what was really delivered, and the final message must name whoever was left out.
class CaixaTablet : public teste::ComTelas<teste::ComCaixaTablet> {};
class EmailCaixa : public teste::ComTelas<teste::ComEmailCaixa> {};

TEST_F(CaixaTablet, TelaListaDetalhesEExcluiDeposito)
{
    RegistraTelasFinanceiro();
    for (const char *alvo : {"TfrmCaixaEnviadoTablet", "TFrmMalaDiretaCobradorCaixa"})
        EXPECT_TRUE(AcaoDisponivel(QString::fromLatin1(alvo))) << alvo;
    TfrmCaixaEnviadoTablet tela(nullptr);
    tela.btBuscarClick();
    ASSERT_EQ(tela.stCaixas->rowCount(), 3);
    // Moving the current cell is what loads the two detail grids, so it must come before they are
    // read.
    tela.stCaixas->setCurrentCell(2, 0);  // 501, the oldest
    ASSERT_EQ(tela.stMensalidades->rowCount(), 2);
    EXPECT_EQ(tela.stMensalidades->item(0, 6)->text(), QStringLiteral("S"));
    EXPECT_EQ(tela.stMensalidades->item(1, 6)->text(), QStringLiteral("N"));
    ASSERT_EQ(tela.stContas->rowCount(), 2);
    tela.stContas->setCurrentCell(0, 0);
    // The Delete key is handled on the deposit grid, for its current row, so both the cell and the
    // focus are set first.
    tela.stContas->setFocus();
    QTest::keyClick(tela.stContas, Qt::Key_Delete);
    EXPECT_EQ(mensagens.back().first, DepositoExcluido);
    EXPECT_EQ(tela.stContas->rowCount(), 1);

    // Chooses closing 501 again, so that the return to pending applies to it; its tfc_situacao
    // must end at 0.
    tela.stCaixas->setCurrentCell(2, 0);
    tela.VoltaParaPendente();
    EXPECT_EQ(ComFinanceiro::valor(QStringLiteral("select tfc_situacao from tfechamentocaixa where cai_codigo = 501"))
                  .toInt(),
              0);
}

TEST_F(EmailCaixa, TelaInformaQuemFalhou)
{
    ServidorSmtp servidor;
    sessao().InfoMailCliente.Mail_host = QStringLiteral("127.0.0.1");
    // The test server gives its own port, so the session has to be pointed at it before anything
    // is sent.
    sessao().InfoMailCliente.Mail_Port = servidor.porta();
    sessao().InfoMailCliente.Mail_userName = QStringLiteral("empresa@exemplo.com");
    TFrmMalaDiretaCobradorCaixa tela(nullptr);
    tela.show();
    // Set before the sends, because this test provokes failures on purpose.
    errosEsperados = true;
    tela.btEnviarClick();  // the day is mandatory
    ASSERT_FALSE(mensagens.empty());
    EXPECT_TRUE(mensagens.back().first.contains(QStringLiteral("Período")));
    // The missing day must stop the process before any connection delivers a message.
    EXPECT_EQ(servidor.recebidos().size(), 0);
    tela.edPeriodo->setText(Hoje.toString(QStringLiteral("dd/MM/yyyy")));
    // Makes sure the typed text was understood as the day Hoje; otherwise the second send would be
    // testing the mandatory field again.
    ASSERT_EQ(tela.edPeriodo->data(), Hoje);
    tela.btEnviarClick();
    // One closing is delivered and the other fails: a failure must not hide the success, and the
    // message lists the collector by code and name.
    EXPECT_EQ(servidor.recebidos().size(), 1);
    EXPECT_TRUE(mensagens.back().first.contains(QStringLiteral("Caixas não enviados:\n2 - BIA")))
        << mensagens.back().first.toStdString();
}

}  // namespace
