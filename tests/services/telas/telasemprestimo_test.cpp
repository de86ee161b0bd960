// The loan screens offscreen: the list reached from the menu, the record
// typed line by line, and the list's actions with the dialogs they open by
// name replaced by fakes that keep what they were given.

#include "cliqueusuario.h"
#include "colavalor.h"
#include "docxteste.h"
#include "emitidosteste.h"
#include "fixtureemprestimo.h"
#include "telas/itemnovo.h"

#include "core/base/programa.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/znhora.h"
#include "core/components/znstg.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/ganchosformularios.h"
#include "core/forms/vinculos.h"
#include "core/network/servicos.h"
#include "core/report/destino.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/menuprincipal.h"
#include "services/telas/frmcademprestimo.h"
#include "services/telas/frmdevolucaoemprestimo.h"
#include "services/contratoemprestimo.h"
#include "services/telas/frmemprestimo.h"
#include "services/telas/frmlancafinanceiroemprestimo.h"
#include "services/telas/telasservicos.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

namespace velkor::teste {
namespace {

// Fixture for the list and the record form working against the database prepared by
// FixtureEmprestimo. Whatever would leave the screens is caught in members: URLs go to abertos and
// calls to the two dialogs, with their argument map, go to chamadas. A test acts on a screen, then
// compares these members, the messages and the stored rows. The lambdas installed in SetUp hold
// the fixture pointer, so TearDown has to take them out again.
class TelasEmprestimo : public FixtureEmprestimo {
protected:
    void SetUp() override
    {
        FixtureEmprestimo::SetUp();
        // Has to come before the loop below: the recording actions are registered under names that
        // belong to the real dialogs, and it is the recorders that the tests rely on reaching.
        RegistraTelasServicos();
        pastaOriginal = PastaPrograma();
        // Returns true so that the caller takes the document as opened and goes on with what
        // follows a successful opening.
        DefineAbridorUrl([this](const QUrl &u) {
            abertos << u;
            return true;
        });
        for (const char *nome : {"TFrmLancaFinanceiroEmprestimo", "TFrmDevolucaoEmprestimo"})
            RegistraAcao(QString::fromLatin1(nome), [this, nome](QWidget *, const QVariant &a) {
                chamadas << qMakePair(QString::fromLatin1(nome), a.toMap());
            });
    }
    void TearDown() override
    {
        // The actions go by name, so this works both for the recorders and for the real dialogs
        // that one test registers in their place.
        for (const char *nome : {"TFrmLancaFinanceiroEmprestimo", "TFrmDevolucaoEmprestimo"})
            RemoveAcao(QString::fromLatin1(nome));
        DefineAbridorUrl({});
        // The contract tests point the program folder at a temporary directory that is deleted
        // with the test, so the folder read in SetUp is put back for whatever runs next.
        DefinePastaPrograma(pastaOriginal);
        FixtureEmprestimo::TearDown();
    }
    // The list searched with the loan as current row.
    void mostra(TFrmEmprestimo &lista, qint64 codigo)
    {
        // The search has to run before localiza, which can only find a loan among the rows already
        // loaded. The ASSERT leaves this helper alone; the calling test continues after a failure
        // here.
        lista.show();
        lista.Pesquisa();
        ASSERT_TRUE(lista.localiza(codigo));
    }

    DocumentosEmitidos emitidos;
    // These start empty in each test because googletest builds a new fixture object for each one,
    // so the sizes compared below count from zero.
    QList<QUrl> abertos;
    QList<QPair<QString, QVariantMap>> chamadas;
    QString pastaOriginal;
};

TEST_F(TelasEmprestimo, MenuAbreAListaPeloNome)
{
    // Found by its target name in the menu table, then checked for its tag and availability. The
    // flag keeps the test from passing when no entry matches and the loop body never runs.
    bool achou = false;
    for (const ItemMenu &i : TabelaMenuPrincipal())
        if (i.alvo == QStringLiteral("TFrmEmprestimo")) {
            achou = true;
            EXPECT_EQ(i.tag, 1093);
            EXPECT_TRUE(ItemDisponivel(i));
        }
    ASSERT_TRUE(achou);
    const qint64 codigo = grava(emprestimo());

    QStringList visto;
    // ExecutaAcao blocks while the list is open as a modal window, so the checks are queued
    // beforehand and run inside its event loop. They only collect texts into visto; the comparison
    // happens once the call has returned.
    QTimer::singleShot(0, [&visto] {
        auto *lista = qobject_cast<TFrmEmprestimo *>(QApplication::activeModalWidget());
        if (!lista) return;
        lista->Pesquisa();
        visto << lista->Label16->text() << QString::number(lista->linhas()) << lista->btImprimir->text()
              << lista->btAux1->text() << lista->btAux2->text() << lista->btAux3->text()
              << lista->pcDetalhe->tabText(0) << lista->mmContratoModelo2->text() << lista->mmComprovante->text()
              << lista->valor(0, QStringLiteral("EPT_VLRTOTAL")) << lista->valor(0, QStringLiteral("PES_CONTRATO"));
        // Leaving through the list's own button ends the modal loop, which lets ExecutaAcao
        // return.
        lista->TbSair->click();
    });
    EXPECT_TRUE(ExecutaAcao(QStringLiteral("TFrmEmprestimo"), nullptr));
    EXPECT_EQ(visto, (QStringList{QStringLiteral("Empréstimo"), QStringLiteral("1"), QStringLiteral("Promissória"),
                                  QStringLiteral("Contrato"), QStringLiteral("Financeiro"), QStringLiteral("Devolver"),
                                  QStringLiteral("&1 - Informações da devolução"), QStringLiteral("Contrato modelo II"),
                                  QStringLiteral("Comp.Devolução"), QStringLiteral("221,00"), QStringLiteral("1500")}));
    EXPECT_GT(codigo, 0);
}

TEST_F(TelasEmprestimo, PesquisaPorContratoEResponsavel)
{
    grava(emprestimo());
    TFrmEmprestimo lista(nullptr);
    lista.show();
    QStringList escolhas;
    for (int i = 0; i < lista.CbFiltro->count(); ++i) escolhas << lista.CbFiltro->itemText(i);
    // Order matters as well as content, since the whole list is compared. The cases below then
    // pick a field by its text, not by its index.
    EXPECT_EQ(escolhas, (QStringList{QStringLiteral("Código"), QStringLiteral("Associado"),
                                     QStringLiteral("Resp.Empréstimo"), QStringLiteral("Contrato")}));
    // Each case is a search field, a text and the rows expected from the single stored loan.
    // Contract 1501 does not exist here and gives 0. "SILVA" finds the borrower from the middle of
    // his name, while "MARIA", a dependant who did not take this loan, gives 0.
    const struct {
        const char *campo, *texto;
        int linhas;
    } casos[] = {{"Contrato", "1500", 1}, {"Contrato", "1501", 0}, {"Resp.Empréstimo", "ATENDENTE", 1},
                 {"Associado", "MARIA", 0}, {"Associado", "SILVA", 1}};
    lista.Cbparamconsulta->setCurrentIndex(Contenha);
    for (const auto &c : casos) {
        // The field name is decoded as UTF-8 because "Resp.Empréstimo" has an accent; read as
        // Latin-1 it would turn into other characters and findText would return -1. The search
        // texts are plain ASCII, so Latin-1 is enough for them.
        lista.CbFiltro->setCurrentIndex(lista.CbFiltro->findText(QString::fromUtf8(c.campo)));
        lista.EdConteudo->setText(QString::fromLatin1(c.texto));
        lista.Pesquisa();
        EXPECT_EQ(lista.linhas(), c.linhas) << c.campo << " " << c.texto;
    }
}

// A loan item's price pasted with a sign adds no line and never makes the
// loan's total negative: refused naming "Unitário".
TEST_F(TelasEmprestimo, PrecoDoItemColadoComSinalRecusado)
{
    TFrmCadEmprestimo tela(nullptr);
    ASSERT_TRUE(AbreComItem(tela, QStringLiteral("1500"), QStringLiteral("10")));
    ASSERT_EQ(tela.edUnitario->text(), QStringLiteral("150,00"));
    // Emptied after the item is loaded, so that the count of exactly one below covers the refusal
    // alone.
    mensagens.clear();
    ColaComCtrlV(tela.edUnitario, QStringLiteral("-150,00"));
    // The field itself accepts the pasted sign, which shows that the refusal has to come from the
    // add step and not from the typing.
    ASSERT_EQ(tela.edUnitario->text(), QStringLiteral("-150,00"));
    tela.btAdicionarClick();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, RecusaDeSinal(QStringLiteral("-150,00"), QStringLiteral("Unitário")));
    EXPECT_TRUE(tela.itens().isEmpty());
    EXPECT_FALSE(tela.edTotal->text().startsWith(u'-'));
    // The focus lands on the refused field, ready for the price to be corrected.
    EXPECT_EQ(QApplication::focusWidget(), tela.edUnitario);
}

TEST_F(TelasEmprestimo, CadastroDigitadoLinhaALinha)
{
    TFrmCadEmprestimo tela(nullptr);
    tela.DefineModo(ModoCadastro::Inclusao, 0);
    tela.show();
    EXPECT_EQ(tela.edVencimento->data(), VencimentoEmprestimo(QDate::currentDate()));
    tela.edContrato->edCodigo->setText(QStringLiteral("1500"));
    tela.edContrato->busca();
    // The holder comes first in the combo and is selected by default; the two dependants follow.
    ASSERT_EQ(tela.cbAssociado->count(), 3) << "the holder and his two dependants";
    EXPECT_EQ(tela.cbAssociado->currentText(), QStringLiteral("JOSE DA SILVA"));

    // A product not marked for loans is not found.
    tela.edProduto->edCodigo->setText(QStringLiteral("1"));
    tela.edProduto->busca();
    EXPECT_TRUE(houveMensagem(QStringLiteral("Produto liberado para empréstimo não encontrado.")));
    EXPECT_FALSE(tela.btAdicionar->isEnabled());
    // The failed code is cleared so that the next refusal is about a loan without items and not
    // about a product left half typed.
    tela.edProduto->limpa();

    // Nothing to save yet: refused, nothing written.
    tela.btGravarClick();
    EXPECT_FALSE(tela.bConfirmou);
    EXPECT_TRUE(houveMensagem(EmprestimoSemItens));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from emprestimo")), 0);

    tela.edProduto->edCodigo->setText(QStringLiteral("10"));
    tela.edProduto->busca();
    EXPECT_EQ(tela.edUnitario->text(), QStringLiteral("150,00"));
    ASSERT_TRUE(tela.btAdicionar->isEnabled());
    tela.btAdicionarClick();
    tela.edProduto->edCodigo->setText(QStringLiteral("11"));
    tela.edProduto->busca();
    // The quantity is set by code, so the recalculation is called by hand. The total of 71,00 is 2
    // times the product's price of 35,50.
    tela.edQtde->setText(QStringLiteral("2,000"));
    tela.RecalculaItem();
    EXPECT_EQ(tela.edTotalItem->text(), QStringLiteral("71,00"));
    tela.btAdicionarClick();
    ASSERT_EQ(tela.itens().size(), 2);
    // 150,00 from the first line plus 71,00 from the second. Adding also resets the entry row: the
    // quantity returns to 1,000 and the button stays disabled until another product is found.
    EXPECT_EQ(tela.edTotal->text(), QStringLiteral("221,00"));
    EXPECT_EQ(tela.edQtde->text(), QStringLiteral("1,000"));
    EXPECT_FALSE(tela.btAdicionar->isEnabled());

    // A double-clicked line added back unchanged stays as it was.
    tela.grdItensDblClick(1);
    EXPECT_EQ(tela.edProduto->edDescricao->text(), QStringLiteral("MULETA"));
    EXPECT_EQ(tela.edQtde->text(), QStringLiteral("2,000"));
    tela.btAdicionarClick();
    ASSERT_EQ(tela.itens().size(), 2);
    EXPECT_EQ(tela.itens()[1].qtde, Quantidade::fromInt(2));
    EXPECT_EQ(tela.edTotal->text(), QStringLiteral("221,00"));
    // Changed, it replaces its own line.
    tela.grdItensDblClick(0);
    tela.edUnitario->setText(QStringLiteral("100,00"));
    tela.RecalculaItem();
    tela.btAdicionarClick();
    ASSERT_EQ(tela.itens().size(), 2);
    // The first line drops from 150,00 to 100,00 and keeps its position, so the loan's total
    // becomes 100,00 + 71,00 = 171,00.
    EXPECT_EQ(tela.itens()[0].total, br("100,00"));
    EXPECT_EQ(tela.edTotal->text(), QStringLiteral("171,00"));

    // A line deleted after the question.
    respostaPergunta = BotaoSim;
    // The deletion works on the grid's current row, so one is chosen first. Removing the 100,00
    // line leaves only the 71,00 of the other.
    tela.grdItens->setCurrentCell(0, 0);
    tela.ExcluiItem();
    ASSERT_EQ(tela.itens().size(), 1);
    EXPECT_EQ(tela.edTotal->text(), QStringLiteral("71,00"));

    tela.cbAssociado->setCurrentIndex(tela.cbAssociado->findText(QStringLiteral("MARIA DA SILVA")));
    tela.btGravarClick();
    ASSERT_TRUE(tela.bConfirmou) << (mensagens.empty() ? std::string() : mensagens.back().first.toStdString());
    // The loan stays tied to the holder, member 500, while dep_codigo and ept_associado record the
    // dependant who took it. The total stored is the one left after the deletion, 71.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from emprestimo where pes_codigo = 500 and dep_codigo = 1 and "
                                   "ept_associado = 'MARIA DA SILVA' and ept_vlrtotal = 71")),
              1);

    // Read back: the dependant chosen, the line shown.
    TFrmCadEmprestimo alt(nullptr);
    // A second form is used so that what it shows can only have come from the database, not from
    // the state of the form that saved.
    alt.DefineModo(ModoCadastro::Alteracao, tela.codigo());
    alt.show();
    EXPECT_EQ(alt.cbAssociado->currentText(), QStringLiteral("MARIA DA SILVA"));
    ASSERT_EQ(alt.itens().size(), 1);
    EXPECT_EQ(alt.grdItens->item(0, 1)->text(), QStringLiteral("MULETA"));
}

TEST_F(TelasEmprestimo, AlteracaoDoTitularMantemDependenteZero)
{
    const qint64 codigo = grava(emprestimo());
    TFrmCadEmprestimo alt(nullptr);
    alt.DefineModo(ModoCadastro::Alteracao, codigo);
    alt.show();
    // Position 0 in the combo is the holder, stored as dependant 0. Saving without touching
    // anything has to write the same 0 and the same name.
    EXPECT_EQ(alt.cbAssociado->currentIndex(), 0);
    EXPECT_EQ(alt.cbAssociado->currentText(), QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(alt.edTotal->text(), QStringLiteral("221,00"));
    alt.btGravarClick();
    ASSERT_TRUE(alt.bConfirmou);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from emprestimo where ept_codigo = ? and dep_codigo = 0 and "
                                   "ept_associado = 'JOSE DA SILVA'"),
                    {codigo}),
              1);
    // Saving again must leave the two item rows as two, neither lost nor doubled.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from emprestimoproduto where ept_codigo = ?"), {codigo}), 2);
}

// Leaving "Contrato" of a stored loan without changing it keeps the
// borrower; another contract starts again from its holder.
TEST_F(TelasEmprestimo, AlteracaoSoTrocaOResponsavelQuandoOContratoMuda)
{
    // Gives contract 1501 a holder of its own, so that changing the contract has someone else to
    // find.
    executa("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, emp_codigo, pes_situacao) "
            "values (501, 1, 1501, 'ANTONIO SOUZA', 1, 1)");
    DadosEmprestimo e = emprestimo();
    e.dependente = 2;
    e.associado = QStringLiteral("PEDRO DA SILVA");
    const qint64 codigo = grava(e);
    TFrmCadEmprestimo alt(nullptr);
    alt.DefineModo(ModoCadastro::Alteracao, codigo);
    alt.show();
    ASSERT_EQ(alt.cbAssociado->currentText().trimmed(), QStringLiteral("PEDRO DA SILVA"));
    // The same search that leaving the field performs, with the contract number unchanged. PEDRO,
    // dependant 2, has to survive it and not fall back to the holder.
    alt.edContrato->busca();
    EXPECT_EQ(alt.cbAssociado->currentText().trimmed(), QStringLiteral("PEDRO DA SILVA"));
    alt.btGravarClick();
    ASSERT_TRUE(alt.bConfirmou);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from emprestimo where ept_codigo = ? and dep_codigo = 2 and "
                                   "ept_associado = 'PEDRO DA SILVA'"),
                    {codigo}),
              1);

    // Another form opened on the same loan, which is still stored with PEDRO. It is never saved,
    // so only the combo is checked.
    TFrmCadEmprestimo outra(nullptr);
    outra.DefineModo(ModoCadastro::Alteracao, codigo);
    outra.show();
    outra.edContrato->edCodigo->setText(QStringLiteral("1501"));
    outra.edContrato->busca();
    EXPECT_EQ(outra.cbAssociado->currentText().trimmed(), QStringLiteral("ANTONIO SOUZA"));
}

TEST_F(TelasEmprestimo, ListaSemEmprestimos)
{
    TFrmEmprestimo lista(nullptr);
    lista.show();
    lista.Pesquisa();
    ASSERT_EQ(lista.linhas(), 0);
    // With no current row each action has to stop with its own message, before it opens a dialog
    // or issues a document; the two empty checks at the end prove that.
    lista.btImprimir->click();
    lista.btAux2->click();
    lista.btAux3->click();
    lista.mmComprovante->trigger();
    lista.mmContratoModelo2->trigger();
    for (const char *texto : {"Selecione um empréstimo para imprimir a promissória.",
                              "Selecione um empréstimo para lancar o financeiro.",
                              "Selecione um empréstimo para devolver.",
                              "Selecione uma devolução para imprimir o comprovante.",
                              "Selecione um empréstimo para imprimir o contrato."})
        EXPECT_TRUE(houveMensagem(QString::fromUtf8(texto))) << texto;
    EXPECT_TRUE(chamadas.isEmpty());
    EXPECT_TRUE(emitidos.empty());
}

TEST_F(TelasEmprestimo, DevolverEFinanceiroAbremOsDialogos)
{
    const qint64 codigo = grava(emprestimo());
    TFrmEmprestimo lista(nullptr);
    mostra(lista, codigo);

    lista.btAux3->click();
    ASSERT_EQ(chamadas.size(), 1);
    EXPECT_EQ(chamadas[0].first, QStringLiteral("TFrmDevolucaoEmprestimo"));
    // The return dialog gets a map with the action code 0 and the loan's code; it receives no
    // other loan data through the checked keys.
    EXPECT_EQ(chamadas[0].second.value(QStringLiteral("acao")).toInt(), 0);
    EXPECT_EQ(chamadas[0].second.value(QStringLiteral("emprestimo")).toLongLong(), codigo);

    // Without titles the instalment dialog opens at once, with the loan's data.
    lista.btAux2->click();
    ASSERT_EQ(chamadas.size(), 2);
    const QVariantMap f = chamadas[1].second;
    EXPECT_EQ(chamadas[1].first, QStringLiteral("TFrmLancaFinanceiroEmprestimo"));
    // The amount travels as text with a decimal point, "221.00", unlike the "221,00" shown on the
    // screens. A dialog reading this key has to expect that form.
    EXPECT_EQ(f.value(QStringLiteral("valor")).toString(), QStringLiteral("221.00"));
    EXPECT_EQ(f.value(QStringLiteral("emprestimo")).toLongLong(), codigo);
    EXPECT_EQ(f.value(QStringLiteral("pessoa")).toLongLong(), Membro);
    EXPECT_EQ(f.value(QStringLiteral("nome")).toString(), QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento")), 0);

    // With titles: asked first; No stops, Yes writes the event and opens it.
    titulo(codigo, 1, false);
    // The loan now has one unpaid title. Answering No leaves the count at 2; answering Yes raises
    // it to 3 and writes the single FINANCEIRO event, which the opening without titles did not
    // write.
    respostaPergunta = BotaoNao;
    lista.btAux2->click();
    EXPECT_EQ(chamadas.size(), 2);
    respostaPergunta = BotaoSim;
    lista.btAux2->click();
    EXPECT_EQ(chamadas.size(), 3);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento where pev_evento = 'FINANCEIRO'")), 1);

    // A returned loan is refused.
    dm().executa(QStringLiteral("update emprestimo set ept_finalizado = 1 where ept_codigo = ?"), {codigo});
    // The loan was marked as returned directly in the database and the list was not searched
    // again, so the click has to look at the stored state and not at the row on display.
    lista.btAux3->click();
    EXPECT_TRUE(houveMensagem(QStringLiteral("Esse empréstimo já foi devolvido.")));
    EXPECT_EQ(chamadas.size(), 3);
}

TEST_F(TelasEmprestimo, ExclusaoPelaListaDepoisDaPergunta)
{
    // Two loans that differ in one point: the first has a paid title, which blocks its deletion,
    // and the second has none.
    const qint64 pago = grava(emprestimo());
    titulo(pago, 1, true);
    const qint64 livre = grava(emprestimo());
    // The hooks are shared by the whole program, so a copy is kept and put back after the list is
    // gone. The replacement agrees at once, which lets the deletion proceed without a prompt.
    const GanchosFormularios anteriores = ganchosFormularios();
    ganchosFormularios().Reautentica = [](QWidget *) { return true; };
    respostaPergunta = BotaoSim;
    {
        TFrmEmprestimo lista(nullptr);
        mostra(lista, pago);
        lista.tbexcluirClick();
        EXPECT_TRUE(houveMensagem(QStringLiteral("Deseja excluir esse empréstimo ?")));
        EXPECT_TRUE(houveMensagem(EmprestimoComBaixa));
        ASSERT_TRUE(lista.localiza(livre));
        lista.tbexcluirClick();
        EXPECT_TRUE(houveMensagem(ExclusaoEfetuada));
        // Two rows were loaded; after the deletion only the loan with the paid title is left.
        EXPECT_EQ(lista.linhas(), 1) << "searched again";
    }
    ganchosFormularios() = anteriores;
    EXPECT_EQ(conta(QStringLiteral("select count(*) from emprestimo where ept_codigo = ?"), {pago}), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from emprestimo where ept_codigo = ?"), {livre}), 0);
}

TEST_F(TelasEmprestimo, DialogosVerdadeirosRecebemOEmprestimo)
{
    const qint64 codigo = grava(emprestimo());
    // The recorders are removed first, then the registration puts the real dialogs back under the
    // same names. chamadas stays out of play in this test.
    for (const char *nome : {"TFrmLancaFinanceiroEmprestimo", "TFrmDevolucaoEmprestimo"})
        RemoveAcao(QString::fromLatin1(nome));
    RegistraTelasServicos();
    TFrmEmprestimo lista(nullptr);
    mostra(lista, codigo);

    QStringList visto;
    // Queued before the click because the click blocks while the dialog is open. reject closes it
    // without launching anything.
    QTimer::singleShot(0, [&visto] {
        auto *f = qobject_cast<TFrmLancaFinanceiroEmprestimo *>(QApplication::activeModalWidget());
        if (!f) return;
        visto << f->edValorEmprestimo->text() << f->lbTitulo->text();
        f->reject();
    });
    lista.btAux2->click();
    // Stops here if the dialog never appeared, since the lines below index into visto.
    ASSERT_EQ(visto.size(), 2);
    EXPECT_EQ(visto[0], QStringLiteral("221,00"));
    EXPECT_TRUE(visto[1].contains(QStringLiteral("JOSE DA SILVA"))) << visto[1].toStdString();

    // The return through its dialog; the list shows it afterwards.
    respostaPergunta = BotaoSim;
    QTimer::singleShot(0, [] {
        auto *d = qobject_cast<TFrmDevolucaoEmprestimo *>(QApplication::activeModalWidget());
        if (!d) return;
        MostraData(d->edData, QDate::currentDate());
        d->edHora->setText(QStringLiteral("10:30"));
        d->btGravarClick();
        // A refused save leaves the dialog open, and the click on the list would then never
        // return. Closing it here lets the test reach its checks and print the last message.
        if (d->isVisible()) d->reject();
    });
    lista.btAux3->click();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from emprestimo where ept_codigo = ? and ept_finalizado = 1 and "
                                   "ept_hrdevolucao = '10:30'"),
                    {codigo}),
              1)
        << (mensagens.empty() ? std::string() : mensagens.back().first.toStdString());
    // No Pesquisa is called here: the new time can only appear in the row if the list refreshed
    // itself after the dialog closed.
    ASSERT_TRUE(lista.localiza(codigo));
    EXPECT_EQ(lista.valor(lista.dbResultado->currentIndex().row(), QStringLiteral("EPT_HRDEVOLUCAO")),
              QStringLiteral("10:30"));
    lista.btAux3->click();
    EXPECT_TRUE(houveMensagem(QStringLiteral("Esse empréstimo já foi devolvido.")));
}

TEST_F(TelasEmprestimo, PromissoriaEComprovantePelaLista)
{
    const qint64 codigo = grava(emprestimo());
    TFrmEmprestimo lista(nullptr);
    mostra(lista, codigo);
    // The receipt depends on a return having been made, so at this point it gives a message and
    // issues nothing.
    lista.mmComprovante->trigger();
    EXPECT_TRUE(houveMensagem(QStringLiteral("Primeiro efetue a devolução para imprimir o comprovante.")));
    EXPECT_TRUE(emitidos.empty());

    lista.btImprimir->click();
    ASSERT_EQ(emitidos.size(), 1u);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento where pev_evento = 'PROMISSÓRIA EMPRÉSTIMO'")), 1);

    // The return is written straight to the table, without its dialog. The receipt then goes out
    // with no new search of the list, and the count reaches 2: the promissory note plus the
    // receipt.
    dm().executa(QStringLiteral("update emprestimo set ept_dtdevolucao = current_date, ept_hrdevolucao = '10:00', "
                                "ept_finalizado = 1, ept_micrologdevolucao = '3 - ATENDENTE' where ept_codigo = ?"),
                 {codigo});
    lista.mmComprovante->trigger();
    EXPECT_EQ(emitidos.size(), 2u);
}

TEST_F(TelasEmprestimo, ContratoModeloDoisSemOArquivo)
{
    const qint64 codigo = grava(emprestimo());
    // An empty folder stands as the program folder, so neither contract model can be found at
    // first.
    QTemporaryDir pasta;
    DefinePastaPrograma(pasta.path());
    TFrmEmprestimo lista(nullptr);
    mostra(lista, codigo);

    lista.btAux1->click();
    EXPECT_TRUE(houveMensagem(QStringLiteral("O Arquivo contrato_emprestimo.docx não foi encontrado, verifique se o "
                                             "arquivo está na mesma pasta do sistema.")));
    // Only model I present: model II generates nothing.
    QFile modelo(pasta.filePath(QStringLiteral("contrato_emprestimo.docx")));
    ASSERT_TRUE(modelo.open(QIODevice::WriteOnly));
    modelo.close();
    lista.mmContratoModelo2->trigger();
    EXPECT_TRUE(houveMensagem(QStringLiteral("contrato_emprestimo2.docx")));
    EXPECT_TRUE(abertos.isEmpty());
    // A generated contract would be named after the loan's code. Neither that file nor an event
    // may be left behind by an attempt that failed.
    EXPECT_FALSE(QFile::exists(QDir(PastaContratosEmprestimo()).filePath(QString::number(codigo) + ".docx")));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento")), 0);

    // Model I present but not a Word document: the routine's reason is shown, nothing opened.
    lista.btAux1->click();
    EXPECT_TRUE(houveMensagem(QStringLiteral("O arquivo contrato_emprestimo.docx não é um documento do Word")));
    EXPECT_TRUE(abertos.isEmpty());
}

TEST_F(TelasEmprestimo, ContratoGeradoEAbertoNoProgramaDaMesa)
{
    const qint64 codigo = grava(emprestimo());
    QTemporaryDir pasta, dados;
    DefinePastaPrograma(pasta.path());
    // The contracts folder follows XDG_DATA_HOME, so it is redirected to a temporary directory to
    // keep the generated file out of the user's own data. The old value is kept to be put back.
    const QByteArray xdg = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dados.path()));
    // The smallest model the test needs: a document body with one paragraph that holds the @nome
    // field.
    criaDocx(pasta.filePath(ModeloContratoEmprestimo),
             {{QStringLiteral("word/document.xml"), Corpo.arg(QStringLiteral("<w:p><w:r><w:t>@nome</w:t></w:r></w:p>"))}});
    TFrmEmprestimo lista(nullptr);
    mostra(lista, codigo);

    lista.btAux1->click();
    // The path is worked out before the variable is restored; afterwards PastaContratosEmprestimo
    // would point to the user's folder and the checks would look in the wrong place.
    const QString documento = QDir(PastaContratosEmprestimo()).filePath(QString::number(codigo) + ".docx");
    if (xdg.isEmpty()) qunsetenv("XDG_DATA_HOME");
    else qputenv("XDG_DATA_HOME", xdg);
    EXPECT_TRUE(documento.startsWith(dados.path()));
    EXPECT_TRUE(QFile::exists(documento));
    // Comparing the whole list proves that the file was opened exactly once and as a local file
    // URL.
    EXPECT_EQ(abertos, QList<QUrl>{QUrl::fromLocalFile(documento)});
    EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento where pev_evento = 'CONTRATO EMPRÉSTIMO'")), 1);
}

// The contract typed again and left by a press on "Gravar": the exit check
// reads the member and the click still saves.
TEST_F(TelasEmprestimo, GravarAtendeOPrimeiroCliqueAposCodigoDigitado)
{
    TFrmCadEmprestimo tela(nullptr);
    tela.DefineModo(ModoCadastro::Inclusao, 0);
    tela.show();
    // Keyboard focus only takes effect in an active window, and the check on leaving the contract
    // field depends on focus really moving.
    QApplication::setActiveWindow(&tela);
    tela.edContrato->edCodigo->setText(QStringLiteral("1500"));
    tela.edContrato->busca();
    tela.edProduto->edCodigo->setText(QStringLiteral("10"));
    tela.edProduto->busca();
    ASSERT_TRUE(tela.btAdicionar->isEnabled());
    tela.btAdicionarClick();
    tela.edContrato->edCodigo->clear();
    tela.edContrato->edCodigo->setFocus();
    // Real key events are sent here because setText would not count as typing for the line edit:
    // Qt emits textEdited only for changes made by the user.
    QTest::keyClicks(tela.edContrato->edCodigo, QStringLiteral("1500"));
    CliqueDoUsuario(tela.btGravar);
    EXPECT_TRUE(tela.bConfirmou) << (mensagens.empty() ? std::string() : mensagens.back().first.toStdString());
    // Exactly one row: the check on leaving the field neither swallows the click nor makes it save
    // twice.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from emprestimo where pes_codigo = 500")), 1);
}

}  // namespace
}  // namespace velkor::teste
