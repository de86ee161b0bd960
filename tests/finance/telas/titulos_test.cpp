// The titles' screens offscreen: the cost-centre split dialog, the title
// editor, the batch of payables, the titles browser with its printout and
// its settlement detail, and the financial summary with its colours.

#include "telasteste.h"
#include "titulosteste.h"

#include "core/base/mensagem.h"
#include "core/components/data.h"
#include "core/components/memoformatado.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/modelolista.h"
#include "core/report/relatorio.h"
#include "core/shell/acoesmenu.h"
#include "finance/consultatitulos.h"
#include "finance/financeiro.h"
#include "finance/telas/frmcadcontapagar.h"
#include "finance/telas/frmcadcontapagarlote.h"
#include "finance/telas/frmrecpag.h"
#include "finance/telas/frmresumorecpag.h"
#include "finance/telas/telasfinanceiro.h"
#include "finance/titulos.h"
#include "members/telas/frmavisoassociado.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>

using namespace velkor;
using velkor::teste::mt;

namespace {

// Drives the title screens offscreen by filling their fields and calling their click handlers,
// then checks the widgets, the messages gathered in mensagens and the rows left in the database.
// The fixture puts ComTelas over the titles' database fixture, so the form hooks are reset and
// re-authentication answers yes before the inner SetUp runs. The tests read mensagens.back(), the
// latest message, so an expectation has to follow directly the click it is about. Screens that
// save are checked twice, through bConfirmou and through a query on recpag or its shares in
// rpgctcusto.
class Titulos : public teste::ComTelas<teste::ComTitulos> {};

}  // namespace

TEST_F(Titulos, DialogoDeRateioSomaEEditaLinhas)
{
    TFrmMultiploPlc d(nullptr);
    d.show();
    // With neither centre nor value there is nothing to confirm; the helper below expects the
    // button enabled once both are filled.
    EXPECT_FALSE(d.btConfirmar->isEnabled());
    // Calls the handler directly, which a disabled button would not prevent, so the enabled state
    // is checked on its own before each call.
    const auto confirma = [&d](qint64 centro, const char *v) {
        d.edCentroCusto->defineCodigo(centro);
        d.edValor->setText(QString::fromLatin1(v));
        EXPECT_TRUE(d.btConfirmar->isEnabled());
        d.btConfirmarClick();
    };
    confirma(1, "60,00");
    confirma(2, "40,00");
    EXPECT_EQ(d.linhas().size(), 2u);
    EXPECT_EQ(d.sVlrTotal(), mt("100,00"));
    EXPECT_EQ(d.lbTotal->text(), QStringLiteral("Total : 100,00"));

    d.EditaLinha(0);
    EXPECT_EQ(d.sVlrTotal(), mt("40,00")) << "the held line is left out of the total";
    EXPECT_EQ(d.edValor->text(), QStringLiteral("60,00"));
    d.edValor->setText(QStringLiteral("70,00"));
    // Confirming puts the held line back in its place instead of adding one: 70,00 + 40,00 =
    // 110,00, still two lines.
    d.btConfirmarClick();
    EXPECT_EQ(d.linhas().size(), 2u);
    EXPECT_EQ(d.sVlrTotal(), mt("110,00"));

    confirma(2, "45,00");  // a centre already listed takes the new value
    EXPECT_EQ(d.linhas().size(), 2u);
    // 70,00 + 45,00. A third line for centre 2 would have given 155,00.
    EXPECT_EQ(d.sVlrTotal(), mt("115,00"));

    d.EditaLinha(1);
    d.accept();  // closing counts the held line again
    EXPECT_EQ(d.sVlrTotal(), mt("115,00"));
    // Removes the 70,00 line by its index and leaves centre 2 with 45,00.
    d.ExcluiLinha(0);
    EXPECT_EQ(d.sVlrTotal(), mt("45,00"));
}

TEST_F(Titulos, EditorIncluiComRateioEAlteraUmaParcela)
{
    // The second argument chooses the side: 0 opens payables, with a supplier as the person, and 1
    // opens receivables, with a client, as the last editor of this test shows.
    TFrmCadContaPagar inc(nullptr, 0);
    inc.DefineModo(ModoCadastro::Inclusao, 0);
    inc.show();
    EXPECT_TRUE(inc.windowTitle().startsWith(QStringLiteral("Contas a pagar - modo de inclusão")));
    EXPECT_EQ(inc.lbPessoa->text(), QStringLiteral("Fornecedor"));
    EXPECT_EQ(inc.edParcela->displayText(), QStringLiteral("01/01"));
    // The part after the slash is the number of instalments to create, here three.
    inc.edParcela->setText(QStringLiteral("01/03"));
    inc.edPessoa->defineCodigo(10);
    inc.edPlanoConta->defineCodigo(7);
    // The last day of January makes the second instalment fall on a day February lacks, which the
    // date query below relies on.
    inc.edVencimento->setText(QStringLiteral("31/01/2025"));
    inc.mmHistorico->setPlainText(QStringLiteral("ALUGUEL"));
    // Fills the embedded split dialog without opening it. AplicaRateio then carries it to the
    // editor: the centre shows the multiple-split text, and the value becomes 60,00 + 40,00 =
    // 100,00 and is locked, since it now follows the split.
    inc.frmMultiplo->defineLinhas({{1, QStringLiteral("ADMINISTRATIVO"), mt("60,00")}, {2, QStringLiteral("VENDAS"), mt("40,00")}});
    inc.AplicaRateio();
    EXPECT_EQ(inc.edCentroCusto->edDescricao->text(), TextoRateioMultiplo);
    EXPECT_EQ(inc.edValor->text(), QStringLiteral("100,00"));
    EXPECT_FALSE(inc.edValor->isEnabled());
    inc.btGravarClick();
    // Must stop the test on failure, because the code read next is the key of the queries and of
    // the second editor.
    ASSERT_TRUE(inc.bConfirmou) << logErro().toStdString();
    const qint64 codigo = inc.codigo();
    // Three instalments with two centres each give six share rows.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo = ?"), {codigo}), 6);
    EXPECT_EQ(valor(QStringLiteral("select rpg_dtvencimento from recpag where rpg_codigo = ? and rpg_parcela = 2"), {codigo}).toDate(),
              QDate(2025, 2, 28));

    // The third argument picks the instalment to edit, so the editor loads 02/03 and not the whole
    // title. Its instalment field is disabled, as the count is settled when the title is included.
    TFrmCadContaPagar alt(nullptr, 0, 2);
    alt.DefineModo(ModoCadastro::Alteracao, codigo);
    alt.show();
    EXPECT_EQ(alt.edParcela->displayText(), QStringLiteral("02/03"));
    EXPECT_FALSE(alt.edParcela->isEnabled());
    EXPECT_EQ(alt.edCentroCusto->edDescricao->text(), TextoRateioMultiplo);
    EXPECT_EQ(alt.frmMultiplo->linhas().size(), 2u);
    // One line replaces the two loaded ones, so this also covers the removal of shares that are no
    // longer in the split.
    alt.frmMultiplo->defineLinhas({{3, QStringLiteral("CLINICA"), mt("25,00")}});
    alt.AplicaRateio();
    alt.btGravarClick();
    ASSERT_TRUE(alt.bConfirmou) << logErro().toStdString();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo = ? and rpg_parcela = 2 and ctc_codigo = 3 "
                                   "and rpc_valor = 25"),
                    {codigo}),
              1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo = ? and rpg_parcela = 2"), {codigo}), 1);
    // Six shares, less the two replaced, plus the new one: 6 - 2 + 1 = 5. The other instalments
    // keep theirs.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo = ?"), {codigo}), 5);

    // "01/00" is refused with a message and the editor stays open.
    TFrmCadContaPagar zero(nullptr, 1);
    zero.DefineModo(ModoCadastro::Inclusao, 0);
    zero.show();
    EXPECT_EQ(zero.lbPessoa->text(), QStringLiteral("Cliente"));
    zero.edParcela->setText(QStringLiteral("01/00"));
    // A blocked member typed as the client shows the member warning.
    dm().executa(QStringLiteral("update pessoa set pes_situacao = 2 where pes_codigo = 10 and pes_natureza = 1"));
    int avisos = 0;
    // The hook takes the place of showing the warning and only counts it. It captures a local by
    // reference, so it has to be cleared before this test returns.
    DefineExibicaoAviso([&avisos](QDialog &) { ++avisos; });
    // Clients are typed by contract number: 5010 is the contract of the person stored with code
    // 10, MARIA. Here busca() runs the lookup that the warning hangs on.
    zero.edPessoa->edCodigo->setText(QStringLiteral("5010"));
    zero.edPessoa->busca();
    DefineExibicaoAviso({});
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(zero.edPessoa->edDescricao->text(), QStringLiteral("MARIA"));
    // The remaining fields get good values so that the zero instalment count is what the save
    // refuses.
    zero.edPlanoConta->defineCodigo(7);
    zero.edCentroCusto->defineCodigo(1);
    zero.edVencimento->setText(QStringLiteral("10/02/2025"));
    zero.edValor->setText(QStringLiteral("10,00"));
    zero.mmHistorico->setPlainText(QStringLiteral("X"));
    zero.btGravarClick();
    EXPECT_FALSE(zero.bConfirmou);
    // Calling back() on an empty container is undefined behaviour, so the test stops here if no
    // message came.
    ASSERT_FALSE(mensagens.empty());
    EXPECT_TRUE(mensagens.back().first.startsWith(QStringLiteral("Informe a quantidade")));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_tipo = 1")), 0);
}

TEST_F(Titulos, TelaDoLoteGuardaHistoricoERecusaFornecedorSemCentro)
{
    TFrmCadContaPagarLote tela(nullptr);
    tela.DefineModo(ModoCadastro::Inclusao, 0);
    tela.show();
    tela.edPlanoConta->defineCodigo(7);
    tela.edVencimento->setText(QStringLiteral("31/01/2025"));
    // Account and due date are filled but no supplier was added, and the batch refuses to save
    // without lines.
    tela.btGravarClick();
    ASSERT_FALSE(mensagens.empty());
    EXPECT_TRUE(mensagens.back().first.contains(LoteSemFornecedores));

    // Supplier 13 has no cost centre linked. It is refused when the line is added, not at saving,
    // so the list stays empty.
    tela.edFornecedor->defineCodigo(13);
    tela.edValor->setText(QStringLiteral("10,00"));
    tela.btIncluirFornecedorClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Esse fornecedor não possui centro de custo vinculado, por favor verifique."));
    EXPECT_TRUE(tela.linhas().empty());

    tela.mmHistorico->setPlainText(QStringLiteral("ENERGIA"));
    tela.edDocumento->setText(QStringLiteral("JAN"));
    tela.edParcela->setText(QStringLiteral("01/02"));
    // The third supplier is there to be removed later: 100,00 + 200,00 + 50,00 = 350,00, then
    // 300,00 without it.
    const std::pair<qint64, const char *> fornecedores[] = {{10, "100,00"}, {11, "200,00"}, {12, "50,00"}};
    for (const auto &[codigo, v] : fornecedores) {
        tela.edFornecedor->defineCodigo(codigo);
        tela.edValor->setText(QString::fromLatin1(v));
        tela.btIncluirFornecedorClick();
        tela.edDocumento->setText(QStringLiteral("MUDOU"));  // lines already added keep what they took
    }
    ASSERT_EQ(tela.linhas().size(), 3u);
    EXPECT_EQ(tela.lbTotal->text(), QStringLiteral("Total : 350,00"));
    // The line's history joins the typed history, the document and the supplier's name, fixed when
    // the line is added. The document was changed to MUDOU after each line, yet JAN is still here.
    EXPECT_EQ(tela.linhas()[0].historico, QStringLiteral("ENERGIA JAN LUZ"));
    EXPECT_EQ(tela.sgFornecedores->item(1, 0)->text(), QStringLiteral("AGUA"));
    tela.ExcluiFornecedor(2);
    EXPECT_EQ(tela.lbTotal->text(), QStringLiteral("Total : 300,00"));
    tela.btGravarClick();
    ASSERT_TRUE(tela.bConfirmou) << logErro().toStdString();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Contas a pagar lançado com sucesso."));
    // Two suppliers remain and "01/02" gives each of them two instalments: 2 x 2 = 4 rows.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag")), 4);
    // Both instalments of supplier 10 carry the same history, so it does not matter which row
    // comes first.
    EXPECT_EQ(valor(QStringLiteral("select first 1 rpg_historico from recpag where pes_codigo = 10")).toString(),
              QStringLiteral("ENERGIA JAN LUZ"));
}

TEST_F(Titulos, NavegadorDistingueOParEVeBaixas)
{
    // The actions are looked up by class name, and the three names below are expected to be
    // available once this has run.
    RegistraTelasFinanceiro();
    for (const char *alvo : {"TFrmRecPag", "TFrmCadContaPagarLote", "TFrmResumoRecPag"})
        EXPECT_TRUE(AcaoDisponivel(QString::fromLatin1(alvo))) << alvo;

    // Codes 1 and 11 with instalments 11 and 1: "1"||"11" = "11"||"1".
    const auto titulo = [this](int codigo, int parcela, const char *v, int empresa) {
        // Writes the row by SQL instead of IncluiTitulo, so that the test can choose code,
        // instalment and company itself.
        dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_origem, rpg_tipo, rpg_natureza, pes_codigo, "
                                    "plc_codigo, rpg_valor, rpg_dtemissao, rpg_dtvencimento, rpg_pcldesc, emp_codigo, rpg_documento) "
                                    "values (?, ?, 6, 0, 7, 10, 7, ?, '2025-01-02', '2025-01-31', '01/01', ?, 'DOC')"),
                     {codigo, parcela, mt(v).toVariant(), empresa});
        // One share of centre 1 for the full value. The delete at the end must take this row along
        // with the instalment.
        dm().executa(QStringLiteral("insert into rpgctcusto (rpg_codigo, rpg_parcela, ctc_codigo, rpc_valor) values (?, ?, 1, ?)"),
                     {codigo, parcela, mt(v).toVariant()});
    };
    titulo(1, 11, "10,00", 1);
    titulo(11, 1, "20,00", 1);
    titulo(12, 1, "30,00", 2);
    // Settles title 12 in full with two movements, 20,00 in cash and 10,00 by cheque, which the
    // detail screen lists separately below.
    baixa(900, 12, 1, "30,00", {{1, "20,00"}, {2, "10,00"}});

    TFrmRecPag lista(nullptr, 0);
    EXPECT_EQ(lista.windowTitle(), QStringLiteral("Contas a pagar"));
    lista.show();
    lista.Pesquisa();
    ASSERT_EQ(lista.linhas(), 2) << "the settled title is not pending";
    // Both orders of the pair are looked up, since a key made by joining the two numbers would
    // find the same line each time.
    ASSERT_TRUE(lista.localizaParcela(11, 1));
    EXPECT_EQ(lista.codigoLinha(), 11);
    EXPECT_EQ(lista.parcelaLinha(), 1);
    ASSERT_TRUE(lista.localizaParcela(1, 11));
    EXPECT_EQ(lista.codigoLinha(), 1);
    EXPECT_EQ(lista.parcelaLinha(), 11);
    EXPECT_EQ(lista.lbNome->text(), QStringLiteral("LUZ LTDA"));

    // Title 12 belongs to company 2 but is settled, so the pending list of that company is empty
    // and says so.
    lista.cbEmpresa->VetSel = QStringLiteral("2");
    lista.Pesquisa();
    EXPECT_EQ(lista.linhas(), 0);
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Nenhum registro encontrado, por favor verifique"));
    // Switches from pending to settled titles, which also renames the date filter and the date
    // columns.
    lista.cbStatus->setCurrentIndex(1);
    EXPECT_EQ(lista.lbVencimento->text(), QStringLiteral("Baixa"));
    // Finds a column by its field name, so the check does not depend on column order. A missing
    // field gives an empty text, which fails the expectations.
    const auto tituloColuna = [&lista](const char *campo) {
        const QAbstractItemModel *modelo = lista.dbResultado->model();
        for (int c = 0; c < modelo->columnCount(); ++c)
            if (modelo->headerData(c, Qt::Horizontal, ModeloLista::PapelCampo).toString() == QLatin1String(campo))
                return modelo->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return QString();
    };
    // In the settled list the fields keep their names but change meaning: the emission column
    // shows the due date and the due-date column the settlement date.
    EXPECT_TRUE(tituloColuna("RPG_DTEMISSAO").startsWith(QStringLiteral("Vencimento")));
    EXPECT_TRUE(tituloColuna("RPG_DTVENCIMENTO").startsWith(QStringLiteral("Baixa")));
    EXPECT_FALSE(lista.edEmissaoDe->isEnabled());
    lista.Pesquisa();
    ASSERT_EQ(lista.linhas(), 1) << "one line per settlement row";
    EXPECT_EQ(lista.valor(0, QStringLiteral("RPG_DTVENCIMENTO")), QStringLiteral("01/02/2025")) << "the settlement date";
    // The line carries the whole settlement, 20,00 + 10,00, and not one movement.
    EXPECT_EQ(lista.valor(0, QStringLiteral("RPG_VLRPAGO")), QStringLiteral("30,00"));
    const size_t antes = mensagens.size();
    lista.dbResultadoDblClick();
    EXPECT_EQ(mensagens.size(), antes) << "a settled line opens nothing on double-click";
    lista.btAlterarClick();
    EXPECT_EQ(mensagens.back().first, TituloJaBaixadoAlterar);
    lista.tbexcluirClick();
    EXPECT_EQ(mensagens.back().first, TituloJaBaixadoExcluir);

    // A date left in the disabled emission fields still filters.
    lista.edEmissaoDe->setText(QStringLiteral("03/01/2025"));
    lista.Pesquisa();
    EXPECT_EQ(lista.linhas(), 0);

    TFrmDetBaixa detalhe(nullptr, 12, 1);
    ASSERT_EQ(detalhe.sgBaixas->rowCount(), 2) << "one line per movement of the settlement";
    EXPECT_EQ(detalhe.sgBaixas->item(0, 0)->text(), QStringLiteral("CAIXA ANA"));
    EXPECT_EQ(detalhe.sgBaixas->item(0, 10)->text(), QStringLiteral("DINHEIRO"));
    EXPECT_EQ(detalhe.sgBaixas->item(1, 10)->text(), QStringLiteral("CHEQUE"));
    EXPECT_EQ(detalhe.sgBaixas->item(1, 8)->text(), QStringLiteral("10,00"));
    // Column 6 shows the full 30,00 on a row whose own movement is 20,00, while column 8 above
    // shows the movement's amount.
    EXPECT_EQ(detalhe.sgBaixas->item(0, 6)->text(), QStringLiteral("30,00"));

    // An unpaid line: delete asks, then takes the instalment and its share.
    lista.cbEmpresa->VetSel.clear();
    // The pending titles were also issued on 02/01/2025, so the leftover date would hide them from
    // the next search.
    lista.edEmissaoDe->clear();
    lista.cbStatus->setCurrentIndex(0);
    lista.Pesquisa();
    ASSERT_TRUE(lista.localizaParcela(1, 11));
    lista.btAux1->click();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Esse título não possui baixas."));
    lista.tbexcluirClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Deseja realmente excluir esse registro ?"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo = 1")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo = 1")), 0);
    // Title 11 with instalment 1 mirrors the deleted pair and must survive, so the delete has to
    // match code and instalment as separate values.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo = 11")), 1);
    // No search is called after the delete: the list refreshes itself.
    EXPECT_EQ(lista.linhas(), 1);

    // The printout is built from the lines on screen and the filter of their search. Only the
    // 20,00 title is left, hence one title and 20,00 pending.
    const auto doc = RelatorioRecPag(lista.linhasListadas(), lista.linhasFiltro())->gera();
    ASSERT_FALSE(doc.paginas.empty());
    EXPECT_TRUE(doc.paginas[0].contem(QStringLiteral("Qtde de títulos : 1")));
    EXPECT_TRUE(doc.paginas[0].contem(QStringLiteral("Total pendente : 20,00")));
}

// The printout's header says what the listed lines were searched with: a
// due date typed after the search, or one its field refuses, is no part of
// it until a search takes it; a refused search keeps the earlier header.
TEST_F(Titulos, CabecalhoDaImpressaoEhOFiltroDaPesquisa)
{
    TituloDigitado t = pagar("01/01", "10,00");
    ASSERT_TRUE(IncluiTitulo(dm(), t).ok());
    TFrmRecPag lista(nullptr, 0);
    lista.show();
    lista.edVencimentoDe->setText(QStringLiteral("01/01/2025"));
    lista.edVencimentoAte->setText(QStringLiteral("31/01/2025"));
    lista.Pesquisa();
    ASSERT_EQ(lista.linhas(), 1);
    const QString pesquisado = QStringLiteral("Vencimento : 01/01/2025 ATÉ 31/01/2025");
    EXPECT_TRUE(lista.linhasFiltro().contains(pesquisado)) << lista.linhasFiltro().join(u'|').toStdString();
    // The first date is good and the second does not exist, as November has 30 days. Typing either
    // one leaves the header alone.
    for (const char *depois : {"28/02/2025", "31/11/2025"}) {
        lista.edVencimentoAte->setText(QString::fromLatin1(depois));
        EXPECT_TRUE(lista.linhasFiltro().contains(pesquisado)) << depois;
    }
    lista.Pesquisa();  // refused: "31/11/2025" is named and the lines stay
    EXPECT_EQ(lista.linhas(), 1);
    EXPECT_TRUE(lista.linhasFiltro().contains(pesquisado));
    lista.edVencimentoAte->setText(QStringLiteral("28/02/2025"));
    lista.Pesquisa();
    EXPECT_TRUE(lista.linhasFiltro().contains(QStringLiteral("Vencimento : 01/01/2025 ATÉ 28/02/2025")));
}

TEST_F(Titulos, ReceberNaoSeExcluiPeloNavegador)
{
    // pagar() builds a payable; type 1 and a member's contract turn it into a receivable, whose
    // name in the browser is the member's.
    TituloDigitado r = pagar("01/01", "10,00");
    r.tipo = 1;
    r.contrato = QStringLiteral("5010");
    ASSERT_TRUE(IncluiTitulo(dm(), r).ok());
    TFrmRecPag lista(nullptr, 1);
    lista.show();
    lista.Pesquisa();
    ASSERT_EQ(lista.linhas(), 1);
    EXPECT_EQ(lista.lbNome->text(), QStringLiteral("MARIA"));
    // The refusal depends on the side and not on payment: this title has no settlement and its row
    // still stays.
    lista.tbexcluirClick();
    EXPECT_EQ(mensagens.back().first, SoExcluiContasPagar);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag")), 1);
}

// The settlement detail shows the remittance of the title's own account.
TEST_F(Titulos, TelaDoDetalheMostraARemessaDaContaDoTitulo)
{
    TituloDigitado t = pagar("01/01", "10,00");
    ASSERT_TRUE(IncluiTitulo(dm(), t).ok());
    // Needs the code that IncluiTitulo wrote into t, so the title has to be included first.
    remessaEBaixa(t.codigo);
    TFrmDetBaixa d(nullptr, t.codigo, 1);
    EXPECT_EQ(d.lbRemArquivo->text(), QStringLiteral("CERTA.REM"));
    EXPECT_EQ(d.lbRemUsuario->text(), QStringLiteral("ANA"));
}

TEST_F(Titulos, TelaDoResumoMostraTotaisECores)
{
    // The due dates are set from the database server's date, not from this machine's clock, so
    // that overdue and due today hold where the two differ.
    const QDate hoje = financeiro::DataDoServidor(dm());
    dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_valor, "
                                "rpg_dtvencimento, emp_codigo) values (1, 1, 1, 7, 10, 80, ?, 1)"),
                 {hoje.addDays(-1)});
    dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_valor, "
                                "rpg_dtvencimento, emp_codigo) values (2, 1, 0, 7, 10, 50, ?, 1)"),
                 {hoje});
    // The constructor loads the figures, so the labels can be read without showing the form and
    // the rows must be in place before it.
    TFrmResumoRecPag tela(nullptr);
    EXPECT_EQ(tela.lbReceberAtraso->text(), QStringLiteral("Total em atraso : 80,00"));
    EXPECT_EQ(tela.lbPagarDia->text(), QStringLiteral("Total do dia : 50,00"));
    // Receivables less payables: 80,00 - 50,00 = 30,00, shown in dark blue.
    EXPECT_EQ(tela.lbFluxoCaixa->text(), QStringLiteral("Fluxo de Caixa : 30,00"));
    EXPECT_EQ(tela.lbFluxoCaixa->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    // The fourth column marks the line as overdue (A) or due on the day (D).
    EXPECT_EQ(tela.sgReceber->item(0, 3)->text(), QStringLiteral("A"));
    EXPECT_EQ(tela.sgPagar->item(0, 3)->text(), QStringLiteral("D"));

    dm().executa(QStringLiteral("delete from recpag"));
    TFrmResumoRecPag vazio(nullptr);
    EXPECT_EQ(vazio.lbFluxoCaixa->text(), QStringLiteral("Fluxo de Caixa : 0,00"));
    // Zero does not count as positive: an empty summary takes the dark red.
    EXPECT_EQ(vazio.lbFluxoCaixa->palette().color(QPalette::WindowText), QColor(128, 0, 0));
}
