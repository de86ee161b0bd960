// The maintenance windows: thin over the tools, each reporting its own result.

#include "fixturemanutencao.h"

#include "admin/telas/ferramentas.h"
#include "admin/telas/frmatempcadassoc.h"
#include "admin/telas/frmcorrecaoparcelas.h"
#include "admin/telas/frmmanutencaoempresa.h"
#include "admin/telas/frmtransfassociadoempresa.h"
#include "admin/telas/frmverificabanco.h"
#include "core/base/mensagem.h"
#include "core/components/zncombo.h"
#include "core/shell/acoesmenu.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace velkor;
using velkor::teste::Manutencao;

TEST_F(Manutencao, JanelaDaManutencaoInformaAFalhaDeCadaCorrecao)
{
    respostaPergunta = BotaoSim;
    // The second connection keeps its transaction open on associate 103 until CancelaTransacao
    // below, so the correction that touches associates fails while the other one can still finish.
    // This shows that one failure does not stop the rest.
    auto outra = travaAssociado(103);
    TFrmManutencaoEmpresa frm(nullptr);
    frm.cbCorrecoes[0]->setChecked(true);
    frm.cbCorrecoes[5]->setChecked(true);
    frm.btIniciar->click();
    // Exactly two messages are expected, the question and a single alert. The correction that
    // worked is reported only in the trace memo, so a message per correction would break this
    // count.
    ASSERT_EQ(mensagens.size(), 2u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Confirma início da manutenção do BD ?"));
    EXPECT_EQ(mensagens[1].second, int(MsgAlerta));
    EXPECT_TRUE(mensagens[1].first.contains(QStringLiteral("Empresa do associado FB 2.5")));
    EXPECT_TRUE(frm.mmRastro->toPlainText().contains(QStringLiteral("Microlog da mensalidade FB 2.1: Mensalidades atualizadas com sucesso.")));
    EXPECT_TRUE(frm.btIniciar->isEnabled());
    outra->CancelaTransacao();

    // With the lock released, the same window is run again and the boxes are not ticked anew, so
    // it must keep its selection after a failed run. Clearing the messages keeps the first alert
    // out of the check.
    mensagens.clear();
    frm.btIniciar->click();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Base de dados atualizada com sucesso."));
    EXPECT_EQ(empresaPessoa(100), 2);
}

TEST_F(Manutencao, JanelaDaTransferencia)
{
    // The combo is filled from the companies this user may view, so the session has to be set
    // before the window is built. Three codes here give the three rows asserted below.
    sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1,2,3");
    respostaPergunta = BotaoSim;
    titulo(1, 100, 1, 0);
    TFrmTransfAssociadoEmpresa frm(nullptr);
    ASSERT_EQ(frm.cbTransferir->count(), 3);
    frm.edAssociado->setText(QStringLiteral("5100"));
    // Setting the text from code does not move the focus, so the exit handler is called by hand.
    // It resolves the typed 5100 to ASSOCIADO 100 and fills in the name and the current company.
    frm.edAssociadoExit();
    EXPECT_EQ(frm.edAssociadoDesc->text(), QStringLiteral("ASSOCIADO 100"));
    EXPECT_EQ(frm.edEmpresa->text(), QStringLiteral("EMPRESA 1"));

    // Vetor holds the company codes in the order of the combo rows, so the row is found by code
    // and not by its position. Company 1 is where the associate already is, and the transfer must
    // be refused.
    frm.cbTransferir->setCurrentIndex(int(frm.cbTransferir->Vetor.indexOf(QStringLiteral("1"))));
    frm.btIniciar->click();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Selecione uma empresa diferente para transferir o associado."));

    frm.cbTransferir->setCurrentIndex(int(frm.cbTransferir->Vetor.indexOf(QStringLiteral("2"))));
    frm.btIniciar->click();
    // The result message comes after the question, so the question is the last but one. The source
    // company appears by its EMPRESA name and the target by its FANTASIA name.
    EXPECT_EQ(mensagens.at(mensagens.size() - 2).first,
              QStringLiteral("Confirma transferir o associado ASSOCIADO 100\nVinculado a empresa EMPRESA 1\nPara FANTASIA 2 ?"));
    EXPECT_EQ(mensagens.back().first,
              QStringLiteral("O Associado ASSOCIADO 100 foi transferido para a empresa FANTASIA 2 com sucesso."));
    EXPECT_EQ(empresaPessoa(100), 2);
    // The title inserted for associate 100 under company 1 must move with him, or his debts would
    // stay with the old company.
    EXPECT_EQ(empresaTitulo(1), 2);
    EXPECT_TRUE(frm.edAssociado->text().isEmpty());

    frm.edAssociado->setText(QStringLiteral("999"));
    frm.edAssociadoExit();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Associado não encontrado."));
}

TEST_F(Manutencao, JanelasDasOutrasFerramentas)
{
    respostaPergunta = BotaoSim;
    titulo(1, 100, 1, 1);

    TFrmCorrecaoParcelas correcao(nullptr);
    correcao.BitBtn1->click();
    EXPECT_EQ(correcao.lbStatus->text(), QStringLiteral("Finalizada com sucesso."));
    EXPECT_EQ(microlog(1), QStringLiteral("010 - MARIA"));

    TFrmAtEmpCadAssoc cobrador(nullptr);
    cobrador.btIniciar->click();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Dados atualizados com sucesso."));
    EXPECT_EQ(cobrador.lbStatus->text(), QStringLiteral("Atualização finalizada."));

    // This tool has no window of its own here: it is a plain function called with a null parent,
    // and its outcome is read from the last message.
    CopiarHistorico(nullptr);
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Histórico atualizado com sucesso."));
}

TEST_F(Manutencao, FerramentasAlcancaveisPeloMenu)
{
    RegistraFerramentas();
    for (const char *alvo : {"CopiarHistorico1Click", "TFrmCorrecaoParcelas", "TFrmManutencaoEmpresa", "TFrmAtEmpCadAssoc",
                             "TFrmTransfAssociadoEmpresa"}) {
        // The check is an EXPECT so that a missing action does not leave the loop, and RemoveAcao
        // still takes each name out of the shared register before other tests run.
        EXPECT_TRUE(AcaoDisponivel(QString::fromLatin1(alvo))) << alvo;
        RemoveAcao(QString::fromLatin1(alvo));
    }
}

TEST_F(Manutencao, JanelaDaVerificacaoDoBanco)
{
    RegistraFerramentas();
    EXPECT_TRUE(AcaoDisponivel(QStringLiteral("TFrmVerificaBanco")));
    RemoveAcao(QStringLiteral("TFrmVerificaBanco"));

    respostaPergunta = BotaoSim;
    TFrmVerificaBanco frm(nullptr);
    frm.btIniciar->click();
    const QString integro =
        QStringLiteral("Verificação concluída: o banco de dados está íntegro, nenhum erro foi encontrado.");
    ASSERT_EQ(mensagens.size(), 2u);
    EXPECT_TRUE(mensagens[0].first.startsWith(QStringLiteral("A verificação fecha e reabre a conexão")));
    EXPECT_EQ(mensagens[1], std::make_pair(integro, int(MsgInformacao)));
    EXPECT_EQ(frm.mmResultado->toPlainText(), integro);
    EXPECT_TRUE(frm.btIniciar->isEnabled());
    // The check closes and reopens the connection, so the test confirms that it is open again and
    // then reads a row through it, which proves that later work can go on with the same dm().
    EXPECT_TRUE(dm().conectado());
    EXPECT_EQ(empresaPessoa(100), 1);
}
