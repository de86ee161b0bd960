// The remittance screen offscreen: the account panel and the user's folder,
// the search that empties "Local", the marks with their count and total, and
// "Gerar" writing the file of the marked titles only; reachable by name.

#include "fixtureremessa.h"

#include "bankslips/telas/frmremessabanco.h"
#include "bankslips/telas/telasremessa.h"
#include "core/base/mensagem.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/shell/acoesmenu.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace velkor;
using velkor::teste::FixtureRemessa;

namespace {
// Runs the remittance screen against a test database holding three titles it should list and one
// it should not. The tests follow the user's path: search, choose a folder, mark rows, "Gerar";
// then they compare the grid, the counters and the last message with the files and rows written.
// The order matters, because a search clears the folder and so switches "Gerar" off. Grid rows 0
// and 1 are ANA's instalments 1 and 2, and row 2 is BRUNO's title, which the tests rely on when
// they mark by row number.
class TelaRemessa : public FixtureRemessa {
protected:
    void SetUp() override
    {
        // The base setup comes first, since the titles below are inserted into the database it
        // prepares.
        FixtureRemessa::SetUp();
        titulo(10, 1, 500, QDate(2021, 1, 10));
        titulo(10, 2, 500, QDate(2021, 2, 10));
        titulo(11, 1, 501, QDate(2021, 1, 5));
        titulo(12, 1, 502, QDate(2021, 1, 5));  // cancelled member
        respostaPergunta = BotaoSim;
    }
    QString ultimaMensagem() const { return mensagens.empty() ? QString() : mensagens.back().first; }
    static void tecla(QWidget *w, int tecla)
    {
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack and the marks are up to date when this returns.
        QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(w, &e);
    }
};
}  // namespace

TEST_F(TelaRemessa, ContaPastaDoUsuarioEBuscaQueEsvaziaOLocal)
{
    // The fixture's table lacks this column. It is added and filled before the screen is built,
    // because the constructor already shows the folder.
    sql("alter table conta add CTA_DIRREM3 varchar(1000)");
    dm().executa(QStringLiteral("update conta set CTA_DIRREM3 = ? where cta_codigo = 1"), {pasta.path()});
    TFrmRemessaBanco f(nullptr);
    ASSERT_EQ(f.cbConta->count(), 1);
    EXPECT_EQ(f.cbConta->currentText(), QStringLiteral("CONTA 1"));
    EXPECT_EQ(f.edBanco->text(), QStringLiteral("341"));
    EXPECT_EQ(f.edAgencia->text(), QStringLiteral("0057-1"));
    EXPECT_EQ(f.edConta->text(), QStringLiteral("12345-7"));
    EXPECT_EQ(f.edCedente->text(), QStringLiteral("12.345.678/0001-95 - VELKOR ASSISTENCIA"));
    EXPECT_EQ(f.lbCnab->text(), QStringLiteral("CNB 400"));
    EXPECT_EQ(f.edLocal->text(), pasta.path());
    // With a folder filled in, "Gerar" is on even before a search.
    EXPECT_TRUE(f.btGravar->isEnabled());

    f.btBuscarClick();
    ASSERT_EQ(f.stTitulos->rowCount(), 3);  // never the cancelled member's
    EXPECT_EQ(f.stTitulos->columnCount(), 25);
    EXPECT_EQ(f.stTitulos->item(0, TFrmRemessaBanco::Associado)->text(), QStringLiteral("ANA LIMA"));
    EXPECT_EQ(f.stTitulos->item(0, TFrmRemessaBanco::Valor)->text(), QStringLiteral("89,90"));
    // BRUNO's title has the earliest due date but comes last: the rows are not in plain due date
    // order.
    EXPECT_EQ(f.stTitulos->item(2, TFrmRemessaBanco::Vencimento)->text(), QStringLiteral("05/01/2021"));
    EXPECT_TRUE(f.stTitulos->isColumnHidden(TFrmRemessaBanco::RpgCodigo));
    EXPECT_TRUE(f.edLocal->text().isEmpty());
    // The folder has to be chosen again after each search before "Gerar" comes back.
    EXPECT_FALSE(f.btGravar->isEnabled());

    // A contract of nobody finds nothing.
    f.edAssociado->setText(QStringLiteral("999999"));
    // The search reads the contract field itself; the leave handler was not called for this text.
    f.btBuscarClick();
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Não foram encontrados títulos com esse filtro."));
    EXPECT_EQ(f.stTitulos->rowCount(), 0);
    f.edAssociado->setText(QStringLiteral("1501"));
    f.edAssociadoExit();
    EXPECT_EQ(f.edNomeAssociado->text(), QStringLiteral("BRUNO COSTA"));
    f.btBuscarClick();
    EXPECT_EQ(f.stTitulos->rowCount(), 1);
}

TEST_F(TelaRemessa, MarcasContagemETotal)
{
    TFrmRemessaBanco f(nullptr);
    f.btTodasClick();
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Não existem títulos listados."));
    f.btBuscarClick();
    ASSERT_EQ(f.stTitulos->rowCount(), 3);
    // Titles are listed but none is marked, and unmarking all then gives the same message as an
    // empty grid.
    f.btNenhumaClick();
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Não existem títulos listados."));

    f.stTitulos->setCurrentCell(1, 1);
    // The space key acts on the current row, set to 1 just above.
    tecla(f.stTitulos, Qt::Key_Space);
    EXPECT_EQ(f.stTitulos->item(1, TFrmRemessaBanco::Marca)->text(), QStringLiteral("-"));
    // Emitting the signal marks row 2 without moving the current cell, so the next space still
    // falls on row 1. Two titles of 89,90 make 179,80.
    emit f.stTitulos->cellDoubleClicked(2, 3);
    EXPECT_EQ(f.lbTitulos->text(), QStringLiteral("2"));
    EXPECT_EQ(f.lbValorTotal->text(), QStringLiteral("179,80"));
    tecla(f.stTitulos, Qt::Key_Space);  // row 1 again: unmarked
    EXPECT_EQ(f.lbTitulos->text(), QStringLiteral("1"));

    respostaPergunta = BotaoNao;
    // Answering no leaves the single mark as it was.
    f.btTodasClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Deseja marcar todas as parcelas ?"));
    EXPECT_EQ(f.lbTitulos->text(), QStringLiteral("1"));
    respostaPergunta = BotaoSim;
    // Marking all sets marks rather than flipping them: the row already marked stays so, giving 3
    // titles and 3 x 89,90 = 269,70.
    f.btTodasClick();
    EXPECT_EQ(f.lbTitulos->text(), QStringLiteral("3"));
    EXPECT_EQ(f.lbValorTotal->text(), QStringLiteral("269,70"));
    f.btNenhumaClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Deseja desmarcar todas as parcelas ?"));
    EXPECT_EQ(f.lbTitulos->text(), QStringLiteral("0"));
    EXPECT_EQ(f.lbValorTotal->text(), QStringLiteral("0,00"));

    // Leaving with marks asks first.
    f.alterna(0);
    respostaPergunta = BotaoNao;
    f.btCancelarClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Deseja cancelar a geração do arquivo de remessa ?"));
    EXPECT_EQ(f.result(), 0);
    respostaPergunta = BotaoSim;
    f.btCancelarClick();
    EXPECT_EQ(f.result(), int(QDialog::Rejected));
}

TEST_F(TelaRemessa, GerarEscreveOsMarcadosNaPastaEscolhida)
{
    TFrmRemessaBanco f(nullptr);
    // Stands in for the folder dialog, which would otherwise wait for a user.
    f.escolhePasta = [&](QWidget *, const QString &) { return pasta.path(); };
    f.btBuscarClick();
    ASSERT_EQ(f.stTitulos->rowCount(), 3);
    // Must follow the search, which empties "Local".
    f.btDiretorioClick();
    EXPECT_EQ(f.edLocal->text(), pasta.path());
    ASSERT_TRUE(f.btGravar->isEnabled());
    // click() works only on an enabled button, so this also covers the button's state, unlike a
    // direct call to the handler.
    f.btGravar->click();
    EXPECT_EQ(ultimaMensagem(), SemTitulosSelecionados);
    EXPECT_TRUE(arquivos().isEmpty());

    f.alterna(0);
    f.alterna(2);
    f.btGravar->click();
    ASSERT_EQ(arquivos().size(), 1);
    EXPECT_TRUE(arquivos().front().endsWith(QStringLiteral(".REM")));
    EXPECT_TRUE(ultimaMensagem().startsWith(RemessaGerada)) << ultimaMensagem().toStdString();
    EXPECT_EQ(marcados(), 2);
    // Both titles go out under one remittance.
    EXPECT_EQ(remessas(), 1);
    // Searched again: the title left behind, no folder, nothing to generate twice.
    ASSERT_EQ(f.stTitulos->rowCount(), 1);
    // Rows 0 and 2 were sent, so ANA's instalment 2, formerly row 1, is what remains.
    EXPECT_EQ(f.stTitulos->item(0, TFrmRemessaBanco::RpgParcela)->text(), QStringLiteral("2"));
    EXPECT_TRUE(f.edLocal->text().isEmpty());
    EXPECT_FALSE(f.btGravar->isEnabled());
    EXPECT_EQ(f.lbTitulos->text(), QStringLiteral("0"));
}

// BRUNO's title is settled at the desk while the list is on the screen, and
// one of ANA's has no slip number: "Gerar" names them and writes nothing.
TEST_F(TelaRemessa, GerarRecusaOQueMudouDepoisDaBuscaESemNossoNumero)
{
    // The search still lists a title without a slip number; it is "Gerar" that refuses it.
    sql("update recpag set rpg_nossonumero = null where rpg_codigo = 10 and rpg_parcela = 2");
    TFrmRemessaBanco f(nullptr);
    f.escolhePasta = [&](QWidget *, const QString &) { return pasta.path(); };
    f.btBuscarClick();
    ASSERT_EQ(f.stTitulos->rowCount(), 3);
    f.btDiretorioClick();
    f.alterna(0);
    f.alterna(2);
    // Settled through a second connection after the search has read the list, so the grid on the
    // screen is out of date when "Gerar" runs.
    banco().outraConexao()->executa(
        QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, bxa_dtbaixa) "
                       "values (gen_id(gen_Baixa,1), 11, 1, -1, 89.90, current_date)"));
    f.btGravar->click();
    EXPECT_TRUE(ultimaMensagem().contains(QStringLiteral("BRUNO COSTA, parcela 01/03")))
        << ultimaMensagem().toStdString();
    EXPECT_TRUE(ultimaMensagem().contains(QStringLiteral("baixado"))) << ultimaMensagem().toStdString();
    // ANA's row 0 was in order, but one refused title holds back the whole file.
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_EQ(marcados(), 0);
    EXPECT_EQ(remessas(), 0);
    // The list and its marks stay for the user to search again; "Gerar" stays on.
    EXPECT_EQ(f.lbTitulos->text(), QStringLiteral("2"));
    EXPECT_TRUE(f.btGravar->isEnabled());

    // alterna flips a mark: BRUNO's row goes off and ANA's instalment 2 goes on, leaving rows 0
    // and 1 marked.
    f.alterna(2);
    f.alterna(1);
    const int gerador = geradorRemessa();
    f.btGravar->click();
    EXPECT_TRUE(ultimaMensagem().contains(QStringLiteral("sem nosso número"))) << ultimaMensagem().toStdString();
    EXPECT_TRUE(ultimaMensagem().contains(QStringLiteral("ANA LIMA, parcela 02/03"))) << ultimaMensagem().toStdString();
    // The refusal comes before a remittance number is drawn, so the sequence has no gap.
    EXPECT_EQ(geradorRemessa(), gerador);
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_EQ(marcados(), 0);

    // Only the title still as listed goes.
    f.alterna(1);
    f.btGravar->click();
    EXPECT_TRUE(ultimaMensagem().startsWith(RemessaGerada)) << ultimaMensagem().toStdString();
    EXPECT_EQ(quantos("select count(*) from recpag where rem_codigo is not null and rpg_codigo = 10 "
                      "and rpg_parcela = 1"),
              1);
    EXPECT_EQ(marcados(), 1);
}

TEST_F(TelaRemessa, ContaMalConfiguradaNaoGera)
{
    sql("update conta set cta_cedente = null where cta_codigo = 1");
    TFrmRemessaBanco f(nullptr);
    f.escolhePasta = [&](QWidget *, const QString &) { return pasta.path(); };
    f.btBuscarClick();
    f.btDiretorioClick();
    // One title is marked, so the refusal below is about the account and not an empty selection.
    f.alterna(0);
    f.btGravar->click();
    EXPECT_EQ(ultimaMensagem(), ContaMalConfigurada);
    EXPECT_EQ(marcados(), 0);
    EXPECT_TRUE(arquivos().isEmpty());
    // No remittance number was used up either.
    EXPECT_EQ(geradorRemessa(), 0);
}

TEST_F(TelaRemessa, AlcancadaPeloNomeDoMenu)
{
    RegistraTelasRemessa();
    EXPECT_TRUE(AcaoDisponivel(QStringLiteral("TFrmRemessaBanco")));
    // The registration would outlast this test, so the name is taken out again.
    RemoveAcao(QStringLiteral("TFrmRemessaBanco"));
}
