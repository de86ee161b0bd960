// The finance registries' screens offscreen: reachable from the menu and the
// lookups, the chart editor and printout, the account editor's bank rules and
// the list deletes; and the session fields the main window loads for them.

#include "cadastrosteste.h"
#include "financeteste.h"
#include "telasteste.h"

#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/database/cfglista.h"
#include "core/forms/consultaf2.h"
#include "core/forms/frmregistros.h"
#include "core/forms/ganchosformularios.h"
#include "core/report/relatorio.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/velkor.h"
#include "finance/contas.h"
#include "finance/planocontas.h"
#include "finance/telas/frmcontacorrente.h"
#include "finance/telas/frmplanoconta.h"
#include "finance/telas/telasfinanceiro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest/QTest>

using namespace velkor;

namespace {

// Drives the finance registry editors and lists through their public widgets and click handlers,
// then checks the result in the database, in the widgets and in the captured mensagens. An editor
// goes through DefineModo, show, the field entries and btGravarClick; bConfirmou tells whether it
// saved, and codigo() then gives the key used to read the row back or to reopen it for change.
// Lists are filled by Pesquisa and act on their current row. The last test opens no screen: it
// writes configuration and company rows and checks what the session loaders copy from them.
class TelasFinanceiro : public velkor::teste::ComTelas<velkor::teste::ComFinanceiro> {};
class Cadastros : public velkor::teste::ComCadastros {};

}  // namespace

TEST_F(TelasFinanceiro, MenuELookupsAlcancamAsTelas)
{
    // Registration comes first, because the checks below ask whether the menu actions and the
    // numbered lookups are available.
    RegistraTelasFinanceiro();
    for (const char *alvo : {"TFrmPlanoConta", "TFrmCentroCusto", "TFrmContaCorrente"})
        EXPECT_TRUE(AcaoDisponivel(QString::fromLatin1(alvo))) << alvo;
    for (int tipo : {2, 4, 13}) EXPECT_TRUE(ConsultaF2Registrada(tipo)) << tipo;
}

TEST_F(TelasFinanceiro, EditorDoPlanoDeContasEImpressao)
{
    TFrmCadPlanoConta inc(nullptr);
    inc.DefineModo(ModoCadastro::Inclusao, 0);
    inc.show();
    // The account number is left alone on purpose, so what gets saved is the bare mask with its
    // separators.
    inc.edDescricao->setText(QStringLiteral("GRUPO SEM NUMERO"));
    inc.btGravarClick();
    ASSERT_TRUE(inc.bConfirmou);
    const QString intocada = valor(QStringLiteral("select plc_conta from planoconta where plc_codigo = ?"), {inc.codigo()}).toString();
    EXPECT_FALSE(intocada.isEmpty()) << "the untouched mask is stored as its dots";
    EXPECT_TRUE(intocada.contains(u'.'));
    // A text of dots is not empty, so an emptiness test alone would take it for an account number;
    // PlanoContaAnalitico has to reject it.
    EXPECT_FALSE(PlanoContaAnalitico(intocada));

    TFrmCadPlanoConta conta(nullptr);
    conta.DefineModo(ModoCadastro::Inclusao, 0);
    conta.show();
    conta.edConta->setFocus();
    // An input mask takes typed characters from the cursor onwards, so the cursor goes to the
    // start first. The nine digits 101010001 then fill the groups 1, 01, 01 and 0001 and read back
    // as 1.01.01.0001.
    conta.edConta->setCursorPosition(0);
    QTest::keyClicks(conta.edConta, QStringLiteral("101010001"));
    conta.cbNatureza->setCurrentIndex(1);
    // Entered in lower case; the reopened record must show it in capitals.
    conta.edDescricao->setText(QStringLiteral("mensalidades"));
    conta.edMeta->setText(QStringLiteral("2.500,00"));
    conta.btGravarClick();
    ASSERT_TRUE(conta.bConfirmou);

    TFrmCadPlanoConta alt(nullptr);
    // Reopening by the code of the insertion makes this a full round trip: what is compared next
    // came from the database, not from the first dialog.
    alt.DefineModo(ModoCadastro::Alteracao, conta.codigo());
    alt.show();
    EXPECT_EQ(alt.edConta->text(), QStringLiteral("1.01.01.0001"));
    EXPECT_EQ(alt.cbNatureza->currentText(), QStringLiteral("C"));
    EXPECT_EQ(alt.edDescricao->text(), QStringLiteral("MENSALIDADES"));
    EXPECT_EQ(alt.edMeta->text(), QStringLiteral("2.500,00"));

    TFrmPlanoConta lista(nullptr);
    lista.Pesquisa();
    // The two rows are the group saved with the bare mask and the account 1.01.01.0001.
    ASSERT_EQ(lista.linhas(), 2);
    // The list is never shown, so isVisible would be false for its buttons in any case; isHidden
    // tells whether the button itself was hidden.
    EXPECT_FALSE(lista.btImprimir->isHidden());
    const auto linhas = lista.linhasListadas();
    const relatorio::Documento doc = RelatorioPlanoConta(linhas)->gera();
    // Guards the paginas[0] accesses that follow.
    ASSERT_FALSE(doc.paginas.empty());
    EXPECT_TRUE(doc.paginas[0].contem(QStringLiteral("1.01.01.0001")));
    EXPECT_TRUE(doc.paginas[0].contem(QStringLiteral("MENSALIDADES")));
    EXPECT_TRUE(doc.paginas[0].contem(QStringLiteral("Descrição")));

    // The rows are deleted behind the list's back, and the new search empties it, so the print
    // handler has nothing listed and must answer with a message.
    dm().executa(QStringLiteral("delete from planoconta"));
    lista.Pesquisa();
    lista.btImprimirClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Não existe plano de contas listado para impressão."));
}

TEST_F(TelasFinanceiro, EditorDaContaSegueOBanco)
{
    TFrmCadContaCorrente cad(nullptr);
    cad.DefineModo(ModoCadastro::Inclusao, 0);
    cad.show();
    EXPECT_EQ(cad.cbTipo->currentText(), QStringLiteral("CONTA CORRENTE"));
    EXPECT_EQ(cad.cbBanco->currentIndex(), -1) << "no bank chosen yet";
    // isVisible is true only when the ancestors are shown too, which is why the dialog was shown
    // before this check.
    EXPECT_TRUE(cad.edConvenio->isVisible());
    EXPECT_TRUE(cad.ckDispUso->isChecked());
    EXPECT_TRUE(cad.ckRelGlobal->isChecked());

    cad.cbBanco->setCurrentIndex(7);  // 756
    cad.cbCarteira->setCurrentIndex(1);
    // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the signal is
    // sent by hand to make this count as the user's pick.
    emit cad.cbCarteira->activated(1);
    cad.cbBanco->setCurrentIndex(8);  // 748
    // The wallet is found again by its text after the bank changes.
    EXPECT_EQ(cad.cbCarteira->currentText(), QStringLiteral("01")) << "the same wallet is chosen again";
    cad.cbBanco->setCurrentIndex(4);  // 341
    cad.cbCarteira->setCurrentIndex(2);
    emit cad.cbCarteira->activated(2);
    cad.cbBanco->setCurrentIndex(3);  // 237
    // The wallet picked under 341 must not carry over by position: a wallet missing from the new
    // bank leaves the combo without a selection.
    EXPECT_EQ(cad.cbCarteira->currentIndex(), -1) << "112 is no wallet of 237";
    EXPECT_FALSE(cad.edConvenio->isVisible());

    cad.cbBanco->setCurrentIndex(1);  // 001
    EXPECT_TRUE(cad.edConvenio->isVisible());
    cad.edDescricao->setText(QStringLiteral("BB"));
    // VetSel holds the company codes to mark and MarcaSelecionados applies them to the combo; the
    // same "1" is later expected in emp_visualiza.
    cad.cbEmpresas->VetSel = QStringLiteral("1");
    cad.cbEmpresas->MarcaSelecionados();
    // Bank 001 shows the agreement field and it is still empty, so saving is refused and the
    // dialog stays usable for the second attempt.
    cad.btGravarClick();
    EXPECT_FALSE(cad.bConfirmou);
    ASSERT_FALSE(mensagens.empty());
    EXPECT_TRUE(mensagens.back().first.contains(QStringLiteral("[Convênio]")));

    cad.cbBanco->setCurrentIndex(3);  // 237: no agreement asked, no wallet chosen
    cad.edDir->setText(QStringLiteral("/tmp/Remessa"));
    cad.btGravarClick();
    ASSERT_TRUE(cad.bConfirmou) << logErro().toStdString();
    const qint64 codigo = cad.codigo();
    // The column keeps the position in the bank combo, 3, and not the bank number 237. Reordering
    // the combo would change the meaning of stored accounts.
    EXPECT_EQ(valor(QStringLiteral("select cta_banco from conta where cta_codigo = ?"), {codigo}).toInt(), 3);
    // A wallet that was not chosen is stored as null, not as the combo's -1.
    EXPECT_TRUE(valor(QStringLiteral("select cta_carteira from conta where cta_codigo = ?"), {codigo}).isNull());
    EXPECT_EQ(valor(QStringLiteral("select emp_visualiza from conta where cta_codigo = ?"), {codigo}).toString(),
              QStringLiteral("1"));
    // With bank index 3 the folder goes to cta_dirrem3, and the editor must read it from there
    // when the account is reopened.
    EXPECT_EQ(valor(QStringLiteral("select cta_dirrem3 from conta where cta_codigo = ?"), {codigo}).toString(),
              QStringLiteral("/tmp/Remessa"));

    TFrmCadContaCorrente alt(nullptr);
    alt.DefineModo(ModoCadastro::Alteracao, codigo);
    alt.show();
    EXPECT_EQ(alt.cbBanco->currentIndex(), 3);
    EXPECT_EQ(alt.edDir->text(), QStringLiteral("/tmp/Remessa"));
    // Changing the type is enough to lock the bank combo and the settings pages, even on an
    // account that already has a bank.
    alt.cbTipo->setCurrentIndex(0);
    EXPECT_FALSE(alt.cbBanco->isEnabled()) << "a cash box has no bank settings";
    EXPECT_FALSE(alt.pcConta->isEnabled());
}

TEST_F(TelasFinanceiro, ListaDeContasExcluiSoAContaLivre)
{
    ContaCorrente livre, usada;
    livre.descricao = QStringLiteral("LIVRE");
    usada.descricao = QStringLiteral("USADA");
    for (ContaCorrente *c : {&livre, &usada}) {
        c->empVisualiza = QStringLiteral("1");
        // Saving through the business function leaves the new code in the record, which the insert
        // and the searches below rely on.
        ASSERT_TRUE(GravaConta(dm(), ModoCadastro::Inclusao, *c, 3).ok());
    }
    // One movement pointing at the account is what makes it "in use" and blocks its deletion.
    dm().executa(QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, bcx_natureza, bcx_valor) values (1, ?, 'C', 5)"),
                 {usada.codigo});
    TFrmContaCorrente lista(nullptr);
    lista.Pesquisa();
    ASSERT_EQ(lista.linhas(), 2);

    // localiza makes the account the current row, and the delete handler works on the current row.
    ASSERT_TRUE(lista.localiza(usada.codigo));
    lista.tbexcluirClick();
    // The confirmation question is captured like other messages, so it sits just before the
    // refusal, at size() - 2.
    EXPECT_EQ(mensagens.at(mensagens.size() - 2).first, QStringLiteral("Deseja excluir essa conta ?"));
    EXPECT_TRUE(mensagens.back().first.startsWith(ContaEmUso));
    EXPECT_EQ(lista.linhas(), 2);

    ASSERT_TRUE(lista.localiza(livre.codigo));
    lista.tbexcluirClick();
    EXPECT_EQ(mensagens.back().first, ExclusaoEfetuada);
    EXPECT_EQ(lista.linhas(), 1);
    // Deleting the account must also drop the generator named after its code, or it would remain
    // without an owner.
    EXPECT_FALSE(GeradorExiste(dm(), GeradorNossoNumero(livre.codigo)));
}

TEST_F(TelasFinanceiro, CentroDeCustoPeloCadastroDeRegistros)
{
    RegistraTelasFinanceiro();
    // The centre is linked to collaborator 3. The list further down depends on that link: two
    // centres exist by then, but it shows just this one.
    dm().executa(QStringLiteral("insert into centrocusto (ctc_codigo, ctc_descricao) values (4, 'VENDAS')"));
    dm().executa(QStringLiteral("insert into colaboradorcentrocusto (col_codigo, ctc_codigo) values (3, 4)"));

    // EditorRegistro returns a factory, called here with no parent, so the unique_ptr is the sole
    // owner of the dialog.
    std::unique_ptr<TFrmCadPadrao> cad(EditorRegistro(QStringLiteral("CentroCusto"))(nullptr));
    auto *editor = qobject_cast<TFrmCadRegistro *>(cad.get());
    ASSERT_TRUE(editor);
    // Compares the first 27 characters, the length of the expected text, so anything after them in
    // the title does not matter.
    EXPECT_EQ(editor->windowTitle().left(27), QStringLiteral("Cadastro de centro de custo"));
    editor->DefineModo(ModoCadastro::Inclusao, 0);
    editor->show();
    EXPECT_TRUE(editor->edCodigo->isReadOnly());
    editor->edDescricao->setText(QStringLiteral("administrativo"));
    editor->btGravarClick();
    ASSERT_TRUE(editor->bConfirmou);
    EXPECT_EQ(valor(QStringLiteral("select ctc_descricao from centrocusto where ctc_codigo = ?"), {editor->codigo()}).toString(),
              QStringLiteral("ADMINISTRATIVO"));
    // Saving through the generic registry editor must leave no row in logsql.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from logsql")).toInt(), 0);

    std::unique_ptr<TFrmListaRegistro> lista(CriaListaRegistro(QStringLiteral("CentroCusto"), nullptr));
    lista->Pesquisa();
    ASSERT_EQ(lista->linhas(), 1) << "the user sees only his allowed centre";
    EXPECT_EQ(lista->codigoAtual(), 4);
    lista->tbexcluirClick();
    EXPECT_EQ(mensagens.at(mensagens.size() - 2).first, QStringLiteral("Deseja excluir esse centro de custo ?"));
    EXPECT_TRUE(mensagens.back().first.startsWith(QStringLiteral("Esse centro de custo não pode ser excluído")));
    EXPECT_EQ(lista->linhas(), 1);
}

// The session fields the finance screens read, as the main window loads the
// configuration and the user's company.
TEST_F(Cadastros, SessaoLeConciliacaoDaTransferenciaEChequeDeRepasse)
{
    // The city is inserted before the company that refers to it; Emp_UF is later expected to be
    // its "PR".
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (1, 'MARINGA', 'PR')"));
    dm().executa(QStringLiteral("insert into empresa (emp_codigo, emp_razao, cid_codigo, chs_repasse) values (1, 'EMP', 1, 4)"));
    // Firebird's update or insert works whether or not the configuration row already exists.
    dm().executa(QStringLiteral("update or insert into config (cfg_codigo, cfg_dtconctransf) values (1, 1) matching (cfg_codigo)"));
    // The user's company has to be set before CarregaEmpSessao, which loads the company of that
    // user.
    sessao().InfoUsuario.Usr_EmpCodigo = 1;
    CarregaConfSessao();
    CarregaEmpSessao();
    EXPECT_EQ(sessao().InfoCfg.Cfg_DtConcTransf, 1);
    EXPECT_EQ(sessao().InfoEmp.Chs_repasse, 4);
    EXPECT_EQ(sessao().InfoEmp.Emp_UF, QStringLiteral("PR"));
    // Receipt copies: a company that never set them prints one.
    for (const auto &[gravado, copias] : {std::pair{QVariant(), 1}, std::pair{QVariant(3), 3}, std::pair{QVariant(0), 0}}) {
        // Null becomes 1, 3 stays 3 and 0 stays 0, so a stored zero must not be mistaken for a
        // value never set. The null is bound as a typed integer null.
        dm().executa(QStringLiteral("update empresa set emp_qtdeviarecibo = ? where emp_codigo = 1"),
                     {gravado.isValid() ? gravado : QVariant(QMetaType(QMetaType::Int))});
        // The session holds a copy of the company's fields, so it is loaded again after each
        // update.
        CarregaEmpSessao();
        EXPECT_EQ(sessao().InfoEmp.Emp_qtdeViaRecibo, copias) << gravado.toString().toStdString();
    }
}
