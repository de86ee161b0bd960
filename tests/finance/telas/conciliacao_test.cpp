// The reconciliation screens offscreen: reached from the menu, marks and
// their totals, the card batch, the statement file read into the grid (and
// a bad one clearing it), and the manual screen with its fee.

#include "caixateste.h"
#include "telasteste.h"

#include "core/base/locale.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/forms/campoconsulta.h"
#include "core/shell/acoesmenu.h"
#include "finance/telas/frmconciliacaobancaria.h"
#include "finance/telas/frmconciliacaobancariamanual.h"
#include "finance/telas/frmcontrolecartoes.h"
#include "finance/telas/telasfinanceiro.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

using namespace velkor;
using namespace velkor::financeiro;
using velkor::teste::mt;

namespace {

// Runs the screens over the account data of the base fixtures plus a second account, and keeps the
// helpers the tests share. mov writes an open movement straight into the table, the test drives a
// screen through its own slots, and conciliadoEm reads the same movement back, so a result is
// checked in the database and not just on the labels.
class TelasConciliacao : public teste::ComTelas<teste::ComCaixa> {
protected:
    // The base set-up comes first because the statements after it work on the database and session
    // it prepares.
    void SetUp() override
    {
        ComTelas::SetUp();
        // With no where clause this flags the accounts that exist at this point; account 2,
        // inserted next, brings its own flag.
        exec("update conta set cta_disponiveluso = 1");
        exec("insert into conta (cta_codigo, cta_descricao, cta_tipo, cta_disponiveluso) values (2, 'BANCO X', 1, 1)");
        sessao().InfoCfg.Cfg_PermLctoRetroativo = -1;
    }
    // Writes one movement and returns its code. The reconciliation date is left out of the column
    // list, so the movement starts open, which the tests rely on. The one date given serves as
    // both issue and due date, and v is an amount in Brazilian form, such as "50,25".
    qint64 mov(qint64 conta, const char *nat, int tipo, const char *v, const QDate &data)
    {
        // The code is drawn before the insert so that it can be both bound as the key and returned
        // to the caller.
        const qint64 c = dm().GeraCodigo(QStringLiteral("gen_bancocaixa"));
        dm().executa(QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, bcx_natureza, bcx_tipo, bcx_valor, "
                                    "bcx_dtemissao, bcx_dtvencimento, cai_codigo, bcx_origem) "
                                    "values (?, ?, ?, ?, ?, ?, ?, -1, 1)"),
                     {c, conta, QString::fromLatin1(nat), tipo, mt(v).toVariant(), data, data});
        return c;
    }
    // A null column turns into an invalid QDate, so isValid() being false is how the tests say
    // that a movement is still open.
    QDate conciliadoEm(qint64 m) { return valor("select bcx_dtconciliacao from bancocaixa where bcx_codigo = ?", {m}).toDate(); }
    // Gives an empty text when no message was shown, since back() on an empty container is
    // undefined. The text is the first half of each stored pair.
    QString ultimaMensagem() const { return mensagens.empty() ? QString() : mensagens.back().first; }
};

// The screens are looked up by class name as text, so a name that is not registered shows up here,
// printed by the failing line.
TEST_F(TelasConciliacao, MenuAlcancaAsTelas)
{
    // Registration has to run before the names are asked for.
    RegistraTelasFinanceiro();
    for (const char *alvo : {"TFrmControleCartoes", "TFrmConciliacaoBancaria", "TFrmConciliacaoBancariaManual"})
        EXPECT_TRUE(AcaoDisponivel(QString::fromLatin1(alvo))) << alvo;
}

// The two card credits sit on different accounts, so finding both with the account combo untouched
// shows that its first entry does not limit the search.
TEST_F(TelasConciliacao, CartoesMarcadosEBaixados)
{
    const QDate d(2026, 3, 10);
    const qint64 a = mov(1, "C", meio::Cartao, "100,00", d);
    const qint64 b = mov(2, "C", meio::Cartao, "50,25", d);
    TFrmControleCartoes f(nullptr);
    EXPECT_EQ(f.cbConta->itemText(0), QStringLiteral("QUALQUER"));

    // Nothing found: the message, and no row left to mark.
    f.edValorIni->setText(QStringLiteral("1.000,00"));
    // A minimum of 1.000,00 is above both 100,00 and 50,25, so this search comes back empty.
    f.btBuscarClick();
    EXPECT_EQ(ultimaMensagem(), CartoesSemFiltro);
    // Toggling a row that does not exist must leave the count at 0 and must not touch a missing
    // cell.
    f.Alterna(0);
    EXPECT_EQ(f.lbSelecionados->text(), QStringLiteral("0"));
    f.btBaixarClick();
    EXPECT_EQ(ultimaMensagem(), CartaoNaoSelecionado);

    // With the minimum back at 0,00 both credits pass: 100,00 + 50,25 = 150,25.
    f.edValorIni->setText(QStringLiteral("0,00"));
    f.btBuscarClick();
    ASSERT_EQ(f.stCartoes->rowCount(), 2);
    EXPECT_EQ(f.lbRegistros->text(), QStringLiteral("2"));
    EXPECT_EQ(f.lbTotal->text(), QStringLiteral("150,25"));
    // Marking and unmarking the same row must bring the count and the sum back to zero, so the
    // totals have to go down as well as up.
    f.Alterna(1);
    f.Alterna(1);
    EXPECT_EQ(f.lbSelecionados->text(), QStringLiteral("0"));
    EXPECT_EQ(f.lbTotalSelecionados->text(), QStringLiteral("0,00"));
    f.Alterna(0);
    f.Alterna(1);
    EXPECT_EQ(f.lbTotalSelecionados->text(), QStringLiteral("150,25"));

    // A receipt date that is no date is refused; the marks stay.
    f.edRecebimento->clear();
    f.btBaixarClick();
    EXPECT_FALSE(conciliadoEm(a).isValid());
    EXPECT_EQ(f.lbSelecionados->text(), QStringLiteral("2"));

    // 10/03/2026 plus 30 days is 09/04/2026. A date away from the movements' own shows that the
    // stamp comes from this field.
    f.edRecebimento->setText(formataData(d.addDays(30)));
    f.btBaixarClick();
    EXPECT_EQ(ultimaMensagem(), CartoesConciliados);
    // The screen closes itself as accepted once the batch is written.
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(conciliadoEm(a), d.addDays(30));
    EXPECT_EQ(conciliadoEm(b), d.addDays(30));
}

// Takes one statement through the whole screen: read, replaced by bad files, read again,
// reconciled, its leftover line linked by hand, and the screen closed. The steps depend on each
// other: the hand link needs row 1 still open, and it is open because no movement of 50,00 exists
// when "Conciliar" runs.
TEST_F(TelasConciliacao, ExtratoNaTela)
{
    const QString pasta = QStringLiteral(VELKOR_FIXTURES_OFC);
    // extrato.ofc, of bank account 12345-6: -200,00 on 31/01/2020 (document
    // 000123) and 50,00 on 03/02/2020.
    exec("update conta set cta_conta = '12345-6' where cta_codigo = 2");
    // Dated one day before the statement's line, so the match has to accept a small difference and
    // the stamp below can tell the two dates apart.
    const qint64 tarifa = mov(2, "D", meio::Dinheiro, "200,00", QDate(2020, 1, 30));
    TFrmConciliacaoBancaria f(nullptr);
    // Asserted, as is the row count, because the cells below are dereferenced without a null
    // check.
    ASSERT_TRUE(f.CarregaArquivo(QDir(pasta).filePath(QStringLiteral("extrato.ofc"))));
    ASSERT_EQ(f.stExtrato->rowCount(), 2);
    EXPECT_EQ(f.stExtrato->item(0, 0)->text(), QStringLiteral("31/01/2020"));
    // The document number is kept as text, with its leading zeros.
    EXPECT_EQ(f.stExtrato->item(0, 1)->text(), QStringLiteral("000123"));
    EXPECT_EQ(f.stExtrato->item(0, 3)->text(), QStringLiteral("-200,00"));

    // A bad file empties the grid and says which line.
    errosEsperados = true;
    EXPECT_FALSE(f.CarregaArquivo(QDir(pasta).filePath(QStringLiteral("milhar.ofc"))));
    EXPECT_EQ(f.stExtrato->rowCount(), 0);
    EXPECT_TRUE(ultimaMensagem().contains(QStringLiteral("Linha 31")));
    // This file fails for another reason and gets its own message, compared whole, where the one
    // before names a line number.
    EXPECT_FALSE(f.CarregaArquivo(QDir(pasta).filePath(QStringLiteral("sem_ofc.ofc"))));
    EXPECT_EQ(ultimaMensagem(), OFCSemCabecalho);

    // The bad files emptied the grid, so the good one is read again before anything can be
    // reconciled.
    ASSERT_TRUE(f.CarregaArquivo(QDir(pasta).filePath(QStringLiteral("extrato.ofc"))));
    // Vetor holds the account codes in the order of the combo's items, so the position is found
    // from the code "2" instead of being assumed. A code not in the list would give -1, which
    // selects nothing.
    f.cbConta->setCurrentIndex(int(f.cbConta->Vetor.indexOf(QStringLiteral("2"))));
    // The answer has to be set before the click, because the question is asked and answered while
    // the click runs. "No" leaves the movement open.
    respostaPergunta = BotaoNao;
    f.btConciliarClick();
    EXPECT_FALSE(conciliadoEm(tarifa).isValid());
    respostaPergunta = BotaoSim;
    f.btConciliarClick();
    // The line of 50,00 has no movement yet, so the closing message must mention lines left
    // without a link.
    EXPECT_TRUE(ultimaMensagem().contains(ExtratoNaoVinculados));
    // The stamp is the date of the statement's line, 31/01, and not the movement's own 30/01.
    EXPECT_EQ(conciliadoEm(tarifa), QDate(2020, 1, 31));
    EXPECT_EQ(f.stExtrato->item(0, 4)->text(), TextoSituacaoExtrato(SituacaoLinhaExtrato::Vinculada));
    EXPECT_EQ(f.stExtrato->item(1, 4)->text(), TextoSituacaoExtrato(SituacaoLinhaExtrato::SemLancamento));

    // The line left over, linked by hand to the credit of 50,00 the user picks
    // (the nearest date first); a linked line is not offered again.
    const qint64 longe = mov(2, "C", meio::Dinheiro, "50,00", QDate(2020, 3, 1));
    // Both credits are created after "Conciliar" so that it could not take them. Counted from the
    // line's 03/02/2020, this one is 7 days away and the other 27. The farther one is inserted
    // first, so offering this one on top shows an order by nearness and not by code.
    const qint64 perto = mov(2, "C", meio::Dinheiro, "50,00", QDate(2020, 2, 10));
    QStringList oferecidos;
    // EscolheLancamento is a static member and outlives the test. The destructor puts the former
    // chooser back even when an ASSERT returns early; without it a later test could call a lambda
    // whose captured locals are gone.
    struct Restaura {
        decltype(TFrmConciliacaoBancaria::EscolheLancamento) antes = TFrmConciliacaoBancaria::EscolheLancamento;
        ~Restaura() { TFrmConciliacaoBancaria::EscolheLancamento = antes; }
    } restaura;
    // Takes the place of the user's choice: keeps the options for the checks below and answers
    // with index 0, the first one offered.
    TFrmConciliacaoBancaria::EscolheLancamento = [&](QWidget *, const QStringList &opcoes) {
        oferecidos = opcoes;
        return 0;
    };
    // The current row is the line the link is made for; row 1 is the credit of 50,00.
    f.stExtrato->setCurrentCell(1, 0);
    f.CadastrarVinculo();
    // The size is asserted before the first option is read by index.
    ASSERT_EQ(oferecidos.size(), 2);
    EXPECT_TRUE(oferecidos[0].startsWith(QStringLiteral("10/02/2020")));
    EXPECT_EQ(ultimaMensagem(), LinhaVinculada);
    // Again the statement's date, 03/02, goes on the movement, not its own 10/02.
    EXPECT_EQ(conciliadoEm(perto), QDate(2020, 2, 3));
    EXPECT_FALSE(conciliadoEm(longe).isValid());
    EXPECT_EQ(f.stExtrato->item(1, 4)->text(), TextoSituacaoExtrato(SituacaoLinhaExtrato::Vinculada));
    f.CadastrarVinculo();
    EXPECT_EQ(ultimaMensagem(), LinhaJaVinculada);

    // Esc asks before leaving.
    f.show();
    respostaPergunta = BotaoNao;
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    // Leaving with Esc gives Rejected even though lines were linked here. The links do not wait
    // for the screen to be accepted: the checks above already read them from the database.
    respostaPergunta = BotaoSim;
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
}

// extrato.ofc is bank account 12345-6's. Chosen with account 3 (11223) it is
// refused naming both, by "Conciliar" and by "Cadastrar vinculo", and nothing
// is linked. A link made on account 3 while the statement's number was typed
// on it by mistake is undone by "Excluir vínculo" (after the user confirms)
// and the right account then reconciles the line.
TEST_F(TelasConciliacao, ExtratoDeOutraContaEVinculoDesfeito)
{
    contasBancarias("12345-6", "11223");
    // Accounts 2 and 3 get the same debit, so a search on the wrong account would find a perfect
    // match, and the account number is what has to stop it.
    const qint64 tarifa2 = mov(2, "D", meio::Dinheiro, "200,00", QDate(2020, 1, 30));
    const qint64 tarifa3 = mov(3, "D", meio::Dinheiro, "200,00", QDate(2020, 1, 30));
    TFrmConciliacaoBancaria f(nullptr);
    QStringList menu;
    // The texts are compared as a whole list, so an action added, missing or moved fails the test.
    for (const QAction *a : f.stExtrato->actions()) menu << a->text();
    EXPECT_EQ(menu, (QStringList{QStringLiteral("Cadastrar vinculo"), QStringLiteral("Excluir vínculo")}));
    ASSERT_TRUE(f.CarregaArquivo(QDir(QStringLiteral(VELKOR_FIXTURES_OFC)).filePath(QStringLiteral("extrato.ofc"))));
    f.cbConta->setCurrentIndex(int(f.cbConta->Vetor.indexOf(QStringLiteral("3"))));
    const QString recusa = QStringLiteral("O extrato não é da conta BANCO Y: no arquivo, conta 12345-6; na conta, conta "
                                          "11223. Escolha a conta do extrato e concilie de novo; nada foi conciliado.");
    // Answered "Yes" beforehand, so the refusal cannot be mistaken for the user having said no.
    respostaPergunta = BotaoSim;
    f.btConciliarClick();
    EXPECT_EQ(ultimaMensagem(), recusa);
    // Tells whether the chooser was reached. It must stay false, since the account is checked
    // before any movement is offered.
    bool ofereceu = false;
    struct Restaura {
        decltype(TFrmConciliacaoBancaria::EscolheLancamento) antes = TFrmConciliacaoBancaria::EscolheLancamento;
        ~Restaura() { TFrmConciliacaoBancaria::EscolheLancamento = antes; }
    } restaura;
    TFrmConciliacaoBancaria::EscolheLancamento = [&](QWidget *, const QStringList &) {
        ofereceu = true;
        return 0;
    };
    f.stExtrato->setCurrentCell(0, 0);
    f.CadastrarVinculo();
    EXPECT_EQ(ultimaMensagem(), recusa);
    EXPECT_FALSE(ofereceu);
    EXPECT_FALSE(conciliadoEm(tarifa3).isValid());
    // Counted over the whole table: neither refused attempt may leave a link behind.
    EXPECT_EQ(valor("select count(*) from extratovinculo").toInt(), 0);

    // Nor while account 3 names no number at all.
    exec("update conta set cta_conta = null where cta_codigo = 3");
    f.btConciliarClick();
    // The text is filled with the account's name and the number found in the file.
    EXPECT_EQ(ultimaMensagem(), ExtratoContaSemNumero.arg(QStringLiteral("BANCO Y"), QStringLiteral("12345-6")));
    EXPECT_FALSE(conciliadoEm(tarifa3).isValid());

    // The erroneous link, made while account 3 carried the statement's number.
    exec("update conta set cta_conta = '12345-6' where cta_codigo = 3");
    // With the number now equal to the file's, the same click goes through and links the line to
    // account 3's movement.
    f.btConciliarClick();
    // The number is put back at once, so what follows undoes a link whose account no longer
    // matches the statement.
    exec("update conta set cta_conta = '11223' where cta_codigo = 3");
    EXPECT_EQ(conciliadoEm(tarifa3), QDate(2020, 1, 31));
    // Column 5 describes the linked movement, here by the name of its account.
    EXPECT_TRUE(f.stExtrato->item(0, 5)->text().contains(QStringLiteral("BANCO Y")));

    // Undone only once the user confirms; a line without a link has none.
    f.stExtrato->setCurrentCell(1, 0);
    // Row 1 is the credit of 50,00, for which no movement exists in this test, so it has no link
    // to undo.
    f.ExcluirVinculo();
    EXPECT_EQ(ultimaMensagem(), LinhaNaoVinculada);
    f.stExtrato->setCurrentCell(0, 0);
    respostaPergunta = BotaoNao;
    f.ExcluirVinculo();
    EXPECT_EQ(conciliadoEm(tarifa3), QDate(2020, 1, 31));
    respostaPergunta = BotaoSim;
    f.ExcluirVinculo();
    EXPECT_EQ(ultimaMensagem(), VinculoExcluido);
    // Undoing has to clear three places together: the movement's date, the line's situation in the
    // grid and the row in extratovinculo. One left behind would keep the line or the movement from
    // being matched again.
    EXPECT_FALSE(conciliadoEm(tarifa3).isValid());
    EXPECT_EQ(f.stExtrato->item(0, 4)->text(), TextoSituacaoExtrato(SituacaoLinhaExtrato::Pendente));
    EXPECT_EQ(valor("select count(*) from extratovinculo").toInt(), 0);

    // The freed line can now be matched on the right account, and account 3's movement must stay
    // open.
    f.cbConta->setCurrentIndex(int(f.cbConta->Vetor.indexOf(QStringLiteral("2"))));
    f.btConciliarClick();
    EXPECT_EQ(conciliadoEm(tarifa2), QDate(2020, 1, 31));
    EXPECT_FALSE(conciliadoEm(tarifa3).isValid());
    EXPECT_EQ(f.stExtrato->item(0, 4)->text(), TextoSituacaoExtrato(SituacaoLinhaExtrato::Vinculada));
}

// item() gives null for a cell that was never filled. Such a cell reads as an empty text here, so
// a test can compare it without dereferencing null.
QString celula(const TZNStg *g, int linha, int coluna)
{
    const QTableWidgetItem *i = g->item(linha, coluna);
    return i ? i->text() : QString();
}

// A line linked by hand keeps its one movement: "Conciliar" does not match
// it to another open movement of the same amount, neither after the account
// is changed nor when the file is read again, and the grid shows the
// movement each line is linked to.
TEST_F(TelasConciliacao, ExtratoLinhaVinculadaAMaoNaoLevaOutro)
{
    const QString arquivo = QDir(QStringLiteral(VELKOR_FIXTURES_OFC)).filePath(QStringLiteral("extrato.ofc"));
    const QDate d(2020, 1, 31);  // the first line: -200,00, document 000123
    exec("update conta set cta_conta = '12345-6' where cta_codigo = 2");  // the statement's account
    // Two equal debits on account 2: the first is linked by hand and the second is the bait that
    // "Conciliar" must leave alone.
    const qint64 m1 = mov(2, "D", meio::Dinheiro, "200,00", d.addDays(-1));
    const qint64 m2 = mov(2, "D", meio::Dinheiro, "200,00", d.addDays(-1));
    // The bait on account 1 carries the exact date and amount of the line, so it would be the
    // closest match once that account is chosen.
    const qint64 m3 = mov(1, "D", meio::Dinheiro, "200,00", d);
    // Puts the shared static chooser back at the end of the test, as in the tests above.
    struct Restaura {
        decltype(TFrmConciliacaoBancaria::EscolheLancamento) antes = TFrmConciliacaoBancaria::EscolheLancamento;
        ~Restaura() { TFrmConciliacaoBancaria::EscolheLancamento = antes; }
    } restaura;
    TFrmConciliacaoBancaria::EscolheLancamento = [](QWidget *, const QStringList &) { return 0; };  // m1
    respostaPergunta = BotaoSim;

    TFrmConciliacaoBancaria f(nullptr);
    ASSERT_TRUE(f.CarregaArquivo(arquivo));
    const int conta2 = int(f.cbConta->Vetor.indexOf(QStringLiteral("2")));
    const int conta1 = int(f.cbConta->Vetor.indexOf(QStringLiteral("1")));
    // A position of -1 would clear the combo, and the checks that nothing was reconciled would
    // then pass without testing anything.
    ASSERT_GE(conta2, 0);
    ASSERT_GE(conta1, 0);
    f.cbConta->setCurrentIndex(conta2);
    f.stExtrato->setCurrentCell(0, 0);
    f.CadastrarVinculo();
    ASSERT_EQ(ultimaMensagem(), LinhaVinculada);
    EXPECT_EQ(conciliadoEm(m1), d);

    // m2 is still open with the same account and amount, so it stays open only if the line is
    // already taken.
    f.btConciliarClick();
    EXPECT_FALSE(conciliadoEm(m2).isValid());
    f.cbConta->setCurrentIndex(conta1);
    f.btConciliarClick();
    EXPECT_FALSE(conciliadoEm(m3).isValid());

    // A second screen starts with nothing from the first, so the link it shows can come only from
    // the database.
    TFrmConciliacaoBancaria g(nullptr);
    ASSERT_TRUE(g.CarregaArquivo(arquivo));
    EXPECT_EQ(celula(g.stExtrato, 0, 4), TextoSituacaoExtrato(SituacaoLinhaExtrato::Vinculada));
    // The text is the movement's code followed by the account's name, which tells m1 from its twin
    // m2.
    EXPECT_EQ(celula(g.stExtrato, 0, 5), QString::number(m1) + QStringLiteral(" - BANCO X"));
    // Reading the file already marks row 0 as linked, while row 1 has no situation until
    // "Conciliar" runs.
    EXPECT_EQ(celula(g.stExtrato, 1, 4), QString());
    g.cbConta->setCurrentIndex(int(g.cbConta->Vetor.indexOf(QStringLiteral("2"))));
    g.btConciliarClick();
    EXPECT_FALSE(conciliadoEm(m2).isValid());
    EXPECT_EQ(celula(g.stExtrato, 0, 5), QString::number(m1) + QStringLiteral(" - BANCO X"));
    g.stExtrato->setCurrentCell(0, 0);
    g.CadastrarVinculo();
    EXPECT_EQ(ultimaMensagem(), LinhaJaVinculada);
}

// A credit fee typed for a supplier whose code member 10 also holds: the
// screen looks the supplier up and the title saved is his.
TEST_F(TelasConciliacao, ManualComTarifaDeFornecedorDeCodigoDeAssociado)
{
    // Code 10 does not name one person by itself; pes_natureza 2 sets this one apart from the
    // member with the same code.
    exec("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (10, 2, 'BANCO 10')");
    exec("insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) values (60, '1.01.01.0060', "
         "'ESTORNO DE TARIFA', 'C')");
    mov(2, "C", meio::Dinheiro, "35,00", Hoje);
    TFrmConciliacaoBancariaManual f(nullptr);
    f.cbCCorrente->setCurrentIndex(int(f.cbCCorrente->Vetor.indexOf(QStringLiteral("2"))));
    f.btBuscarClick();
    ASSERT_EQ(f.stMovimentos->rowCount(), 1);
    f.Alterna(0);
    f.show();
    // The window must be active for the focus to move between the fields, offscreen too. Without
    // it the Tab key below would not leave the field, and the lookup waits for that.
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // Typed and left with Tab, as a user does it, so that each field looks up its own description.
    // Setting the code from the test would skip that path.
    for (const auto &[campo, texto] : {std::pair{f.edPlc, "60"}, std::pair{f.edFornecedor, "10"}}) {
        campo->edCodigo->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(campo->edCodigo, QString::fromLatin1(texto));
        QTest::keyClick(campo->edCodigo, Qt::Key_Tab);
    }
    EXPECT_EQ(f.edFornecedor->edDescricao->text(), QStringLiteral("BANCO 10"));
    f.edValor->setText(QStringLiteral("4,50"));
    f.btConciliarClick();
    // The success text is searched among all messages because it need not be the last: the screen
    // searches again after saving, and that search can show a message of its own.
    EXPECT_TRUE(std::any_of(mensagens.begin(), mensagens.end(),
                            [](const auto &m) { return m.first == ManualConciliado; }));
    // The title's type and the person's nature are joined into one text so that a single
    // comparison covers both.
    EXPECT_EQ(valor("select rpg_tipo || ' ' || pes_natureza from recpag where rpg_origem = 3 and pes_codigo = 10")
                  .toString(),
              QStringLiteral("1 2"));
}

// Reconciles a credit of 35,00 with a bank fee of 4,50. It is refused while the fee has no
// supplier; once accepted, the credit is stamped, the fee is written as a debit on the same
// account, and the screen is left ready for another search.
TEST_F(TelasConciliacao, ManualComTarifa)
{
    const QDate d = Hoje;
    exec("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (40, 2, 'BANCO TARIFAS')");
    const qint64 credito = mov(2, "C", meio::Dinheiro, "35,00", d);
    TFrmConciliacaoBancariaManual f(nullptr);
    f.cbCCorrente->setCurrentIndex(int(f.cbCCorrente->Vetor.indexOf(QStringLiteral("2"))));
    EXPECT_EQ(f.cbColaborador->itemText(0), QStringLiteral("TODOS"));
    // The button follows the marks: off with none, on after the first, and off again when the new
    // search leaves the grid empty.
    EXPECT_FALSE(f.btConciliar->isEnabled());
    f.btBuscarClick();
    ASSERT_EQ(f.stMovimentos->rowCount(), 1);
    // mov writes no title for the credit, so the grid has no origin to show for it.
    EXPECT_EQ(f.stMovimentos->item(0, 4)->text(), CreditoSemOrigem);
    f.Alterna(0);
    EXPECT_TRUE(f.btConciliar->isEnabled());
    EXPECT_EQ(f.lbTotal->text(), QStringLiteral("35,00"));

    // A fee with a value and no supplier is refused; nothing is stamped.
    f.edPlc->defineCodigo(50);
    f.edValor->setText(QStringLiteral("4,50"));
    f.btConciliarClick();
    EXPECT_EQ(ultimaMensagem(), TarifaIncompleta);
    // The fee is checked before anything is written, so a refusal leaves the credit open as well.
    EXPECT_FALSE(conciliadoEm(credito).isValid());

    f.edFornecedor->defineCodigo(40);
    f.btConciliarClick();
    EXPECT_EQ(ultimaMensagem(), CreditosNaoEncontrados);  // the new search finds none left
    EXPECT_TRUE(std::any_of(mensagens.begin(), mensagens.end(),
                            [](const auto &m) { return m.first == ManualConciliado; }));
    EXPECT_EQ(conciliadoEm(credito), d);
    // The fee's own movement is a debit on account 2, already reconciled on the same date and in
    // the supplier's name. Exactly one is expected, so the refused attempt must not have written
    // another.
    EXPECT_EQ(valor("select count(*) from bancocaixa where cta_codigo = 2 and bcx_natureza = 'D' and "
                    "bcx_dtconciliacao = ? and pes_codigo = 40", {d}).toInt(), 1);
    // The fee goes back to zero, so it is not charged again with the next credits.
    EXPECT_EQ(f.edValor->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f.stMovimentos->rowCount(), 0);
    EXPECT_FALSE(f.btConciliar->isEnabled());
}

}  // namespace
