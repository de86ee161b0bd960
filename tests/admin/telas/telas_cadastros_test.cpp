/*
 * Drives the registration editors and lists as a user would, by filling fields, clicking and
 * pressing keys, then checks the stored rows and the messages shown. The fixture resets the form
 * hooks, signs in a user and answers yes to questions, so a test runs straight through
 * confirmations. Editors follow one order: DefineModo, show, fill in, btGravarClick; bConfirmou
 * then tells whether the save went through and codigo() gives the key. Lists need Pesquisa before
 * their rows can be counted or deleted. Messages pile up in mensagens with the latest at the back,
 * which is where most checks look.
 */
#include "bancoteste.h"
#include "colavalor.h"

#include "admin/telas/frmconsultaramal.h"
#include "admin/telas/frmfornecedor.h"
#include "admin/telas/frmcadastros.h"
#include "core/forms/campoconsulta.h"
#include "core/shell/acoesmenu.h"
#include "core/database/cfglista.h"
#include "core/components/editnumerico.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/forms/ganchosformularios.h"
#include "core/base/mensagem.h"
#include "core/base/money.h"
#include "core/base/sessao.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest/QTest>

#include <string>

using namespace velkor;
using velkor::teste::ColaComCtrlV;
using velkor::teste::ComBanco;

namespace {

class TelasCadastros : public ComBanco {
protected:
    void SetUp() override
    {
        ComBanco::SetUp();
        // The hooks are one object shared by the whole program, so one left by an earlier test
        // would still be called here.
        ganchosFormularios() = GanchosFormularios{};
        // Stands in for the password prompt: it counts the request and grants it. The lambda holds
        // this, so it must not outlive the fixture.
        ganchosFormularios().Reautentica = [this](QWidget *) {
            ++reautenticacoes;
            return true;
        };
        sessao().InfoUsuario.Usr_Codigo = 3;
        sessao().InfoUsuario.Usr_Nome = QStringLiteral("ANA");
        AbreCfgLista(3);
        // With yes as the answer, a delete goes past its question and the test sees the real
        // outcome.
        respostaPergunta = BotaoSim;
        RegistraDescricoesCadastros();
    }
    // Builds the list screen registered under this name. It has no parent, so the returned pointer
    // is its only owner and the screen goes when the test ends.
    static std::unique_ptr<TFrmListaRegistro> lista(const char *nome)
    {
        return std::unique_ptr<TFrmListaRegistro>(CriaListaRegistro(QString::fromLatin1(nome), nullptr));
    }
    void TearDown() override
    {
        // Drops the lambda that points at this fixture; a prompt in a later test would otherwise
        // write to a counter that no longer exists.
        ganchosFormularios() = GanchosFormularios{};
        ComBanco::TearDown();
    }
    // A new plan "FAMILIA" open in its shown, active editor, no plan stored.
    void abrePlanoNovo(TFrmCadPlano &inc)
    {
        // Callers read plano with no where clause, so the table must hold at most the plan they
        // save.
        dm().executa(QStringLiteral("delete from plano"));
        inc.DefineModo(ModoCadastro::Inclusao, 0);
        inc.show();
        inc.activateWindow();
        // Key events and the focusWidget() check rely on an active window. A failed ASSERT only
        // leaves this helper, and the calling test carries on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&inc));
        inc.edDescricao->setText(QStringLiteral("FAMILIA"));
    }
    // First column of the first row, or an invalid QVariant when there is no row. Invalid reads as
    // 0 through toInt() and as null through isNull(), so a check for 0 or null does not prove that
    // the row exists.
    QVariant valor(const QString &sql, const QVariantList &v = {})
    {
        QSqlQuery q = dm().executa(sql, v);
        return q.next() ? q.value(0) : QVariant();
    }
    template <class T>
    T *filho(QWidget *w, const QString &nome)
    {
        return w->findChild<T *>(nome);
    }
    int reautenticacoes = 0;
};

}  // namespace

TEST_F(TelasCadastros, EditorDoPlanoGravaERecarregaSeusCampos)
{
    // The flag number is a position counted from 1: ten zeros come before the 1, so it is flag 11.
    sessao().InfoEmp.Emp_Parametro = QStringLiteral("00000000001000000");
    TFrmCadPlano inc(nullptr);
    inc.DefineModo(ModoCadastro::Inclusao, 0);
    inc.show();
    // A QTabWidget counts hidden tabs too, so the count says nothing about the flag; isTabVisible
    // does.
    EXPECT_EQ(inc.pcCadastro->count(), 2);
    EXPECT_TRUE(inc.pcCadastro->isTabVisible(1)) << "discount tab with flag 11 set";
    // Saving the empty editor must name both missing fields in a single message, not stop at the
    // first.
    inc.btGravarClick();
    ASSERT_FALSE(mensagens.empty());
    EXPECT_TRUE(mensagens.back().first.contains(QStringLiteral("[Descrição]")));
    EXPECT_TRUE(mensagens.back().first.contains(QStringLiteral("[Valor]")));

    inc.edDescricao->setText(QStringLiteral("FAMILIA"));
    qobject_cast<QLineEdit *>(inc.controle(QStringLiteral("pla_valor")))->setText(QStringLiteral("89,90"));
    qobject_cast<QLineEdit *>(inc.controle(QStringLiteral("pla_vlrcontrato")))->setText(QStringLiteral("10"));
    inc.btGravarClick();
    ASSERT_TRUE(inc.bConfirmou);
    const qint64 codigo = inc.codigo();
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select pla_valor from plano where pla_codigo = ?"), {codigo}).toDouble(), 89.90);
    // btGravarClick has run twice by now, so a single log row also shows that the refused save
    // logged nothing.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from logsql where log_tela = 'Cadastro de planos'")).toInt(), 1);

    // Cleared before the second editor is built, which must follow the new setting and not the one
    // the first editor saw.
    sessao().InfoEmp.Emp_Parametro = QStringLiteral("00000000000000000");
    TFrmCadPlano alt(nullptr);
    alt.DefineModo(ModoCadastro::Alteracao, codigo);
    alt.show();
    EXPECT_FALSE(alt.pcCadastro->isTabVisible(1));
    EXPECT_EQ(alt.edDescricao->text(), QStringLiteral("FAMILIA"));
    EXPECT_EQ(qobject_cast<QLineEdit *>(alt.controle(QStringLiteral("pla_valor")))->text(), QStringLiteral("89,90"));
}

// The plan's "Valor" pasted with a dot, by Ctrl+V or the context menu, and
// saved with F5 from inside it: "1.500" is one thousand five hundred (never
// 1,50), "150.50" or a negative "-89,90" is refused naming the field and no
// plan is written.
TEST_F(TelasCadastros, ValorDoPlanoColadoComPonto)
{
    // colado is what the user pastes, in Brazilian notation, and gravado is the expected amount in
    // SQL notation. In "1.234,56" the dot groups thousands and the comma starts the cents, giving
    // 1234.56. A dot is accepted only with three digits after it, so "1.5" is refused just as
    // "150.50" is.
    const struct {
        const char *colado;
        const char *gravado;  // nullptr: refused
    } casos[] = {{"150.50", nullptr}, {"1.5", nullptr},          {"-89,90", nullptr},
                 {"1.500", "1500"},   {"1.234,56", "1234.56"}};
    for (bool ctrlV : {false, true})
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(c.colado) + (ctrlV ? " Ctrl+V" : " menu"));
            // Cleared in each round because a refusal is checked as exactly one message, at index
            // 0.
            mensagens.clear();
            TFrmCadPlano inc(nullptr);
            abrePlanoNovo(inc);
            auto *valorPlano = qobject_cast<QLineEdit *>(inc.controle(QStringLiteral("pla_valor")));
            valorPlano->setFocus(Qt::TabFocusReason);
            // Makes the paste replace what the field already shows; otherwise the two texts would
            // be joined.
            valorPlano->selectAll();
            QApplication::clipboard()->setText(QString::fromLatin1(c.colado));
            if (ctrlV)
                QTest::keyClick(valorPlano, Qt::Key_V, Qt::ControlModifier);
            else
                valorPlano->paste();  // the context menu's
            // The field must keep the pasted text as it came. Had it quietly dropped the dot,
            // "150.50" would become 15050 and the refusal below would have nothing to refuse.
            ASSERT_EQ(valorPlano->text(), QString::fromLatin1(c.colado));
            // Sent to the field itself, so focus has not left it and the save has to deal with
            // text that no focus change has settled.
            QTest::keyClick(valorPlano, Qt::Key_F5);
            EXPECT_EQ(inc.bConfirmou, c.gravado != nullptr);
            if (!c.gravado) {
                ASSERT_EQ(mensagens.size(), 1u);
                EXPECT_TRUE(mensagens[0].first.startsWith(
                    QStringLiteral("\"%1\" em \"Valor\" não é um valor válido.").arg(QString::fromLatin1(c.colado))))
                    << mensagens[0].first.toStdString();
                // After the refusal the user is still in the field that has to be corrected.
                EXPECT_EQ(QApplication::focusWidget(), valorPlano);
                EXPECT_EQ(valor(QStringLiteral("select count(*) from plano")).toInt(), 0);
                continue;
            }
            // Compared as Money, so the check does not depend on how the database writes its
            // decimals. gravado cannot be null here, as those cases have already gone on to the
            // next round.
            EXPECT_EQ(Money::fromVariant(valor(QStringLiteral("select pla_valor from plano"))),
                      *Money::fromSql(QString::fromLatin1(c.gravado)));
        }
}

// An emptied "Valor" is refused, never a plan of 0,00, while an emptied
// "% Taxa", which may be left out, is saved as 0,00.
TEST_F(TelasCadastros, ValorDoPlanoApagadoRecusado)
{
    for (bool apagaValor : {true, false}) {
        SCOPED_TRACE(apagaValor ? "Valor" : "% Taxa");
        mensagens.clear();
        TFrmCadPlano inc(nullptr);
        abrePlanoNovo(inc);
        auto *valorPlano = qobject_cast<QLineEdit *>(inc.controle(QStringLiteral("pla_valor")));
        auto *taxa = qobject_cast<QLineEdit *>(inc.controle(QStringLiteral("pla_taxa")));
        // Both fields start out valid, so the outcome depends only on the one emptied below.
        valorPlano->setText(QStringLiteral("89,90"));
        taxa->setText(QStringLiteral("2,00"));
        QLineEdit *apagado = apagaValor ? valorPlano : taxa;
        ColaComCtrlV(apagado, QString());  // a paste that brings nothing
        // Leaving the field settles its empty text: "% Taxa" turns into 0,00 while "Valor" stays
        // blank, which lets the save tell a missing value from a typed zero.
        QTest::keyClick(apagado, Qt::Key_Tab);
        EXPECT_EQ(apagado->text(), apagaValor ? QString() : QStringLiteral("0,00"));
        inc.btGravarClick();
        EXPECT_EQ(inc.bConfirmou, !apagaValor);
        if (apagaValor) {
            ASSERT_EQ(mensagens.size(), 1u);
            EXPECT_TRUE(mensagens[0].first.contains(QStringLiteral("Valor"))) << mensagens[0].first.toStdString();
            EXPECT_EQ(valor(QStringLiteral("select count(*) from plano")).toInt(), 0);
            continue;
        }
        EXPECT_TRUE(mensagens.empty());
        EXPECT_TRUE(Money::fromVariant(valor(QStringLiteral("select pla_taxa from plano"))).isZero());
        // fromUnits counts hundredths, so 8990 is the 89,90 typed above. Emptying the rate must
        // not disturb it.
        EXPECT_EQ(Money::fromVariant(valor(QStringLiteral("select pla_valor from plano"))), Money::fromUnits(8990));
    }
}

TEST_F(TelasCadastros, ProdutoDoEmprestimoEscondeANaturezaEGuardaOTipo)
{
    // The session's product type steers both the editor and the list: the editor hides
    // pro_natureza and stores 1 in pro_emprestimo, and the list shows products of the current
    // type.
    sessao().TipoProduto = 1;
    TFrmCadProduto cad(nullptr);
    cad.DefineModo(ModoCadastro::Inclusao, 0);
    cad.show();
    EXPECT_FALSE(cad.controle(QStringLiteral("pro_natureza"))->isVisible());
    cad.edDescricao->setText(QStringLiteral("muleta"));
    qobject_cast<QLineEdit *>(cad.controle(QStringLiteral("pro_valor")))->setText(QStringLiteral("5"));
    cad.btGravarClick();
    ASSERT_TRUE(cad.bConfirmou);
    EXPECT_EQ(valor(QStringLiteral("select pro_emprestimo from produto where pro_codigo = ?"), {cad.codigo()}).toInt(), 1);

    auto emprestimos = lista("Produto");
    emprestimos->Pesquisa();
    EXPECT_EQ(emprestimos->linhas(), 1);
    // The same list name under type 0 must no longer find the product saved under type 1.
    sessao().TipoProduto = 0;
    auto funeral = lista("Produto");
    funeral->Pesquisa();
    EXPECT_EQ(funeral->linhas(), 0);
}

TEST_F(TelasCadastros, RegiaoComSuasCidades)
{
    for (int i = 1; i <= 2; ++i)
        dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (?, ?, 'PR')"),
                     {i, QStringLiteral("CIDADE %1").arg(i)});
    TFrmCadRegiao cad(nullptr);
    cad.DefineModo(ModoCadastro::Inclusao, 0);
    cad.show();
    cad.edDescricao->setText(QStringLiteral("NORTE"));
    // A region with no city is refused even though its description is filled in.
    cad.btGravarClick();
    EXPECT_TRUE(mensagens.back().first.contains(RegiaoSemCidade));
    EXPECT_FALSE(cad.bConfirmou);

    cad.edCidade->edCodigo->setText(QStringLiteral("2"));
    cad.edCidade->busca();
    // Compares just the eight characters of "CIDADE 2"; whatever the field shows after them is
    // left unchecked.
    EXPECT_EQ(cad.edCidade->edDescricao->text().left(8), QStringLiteral("CIDADE 2"));
    cad.btIncCidadeClick();
    // City 2 is offered a second time to provoke the duplicate message. The row count of 2 further
    // down shows that it added no row.
    cad.edCidade->edCodigo->setText(QStringLiteral("2"));
    cad.edCidade->busca();
    cad.btIncCidadeClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Essa cidade já esta em sua lista."));
    cad.edCidade->edCodigo->setText(QStringLiteral("1"));
    cad.edCidade->busca();
    cad.btIncCidadeClick();
    ASSERT_EQ(cad.stCidade->rowCount(), 2);
    // The list is the screen's: a city's cell is not typed over, which no save would read.
    cad.stCidade->setCurrentCell(0, 1);
    QTest::keyClick(cad.stCidade, Qt::Key_F2);
    // An open cell editor would be returned as the widget of the current index, so null means F2
    // opened none.
    EXPECT_EQ(cad.stCidade->indexWidget(cad.stCidade->currentIndex()), nullptr);
    // Rows keep the order in which they were added, so row 0 is city 2 and deleting it leaves city
    // 1.
    cad.stCidade->setCurrentCell(0, 0);
    QTest::keyClick(cad.stCidade, Qt::Key_Delete);
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Deseja excluir essa cidade ?"));
    ASSERT_EQ(cad.stCidade->rowCount(), 1);
    EXPECT_EQ(cad.stCidade->item(0, 0)->text(), QStringLiteral("1"));

    cad.btGravarClick();
    ASSERT_TRUE(cad.bConfirmou);
    // City 2 was added and removed before the save, so only city 1 reaches the table.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from regiaocidade where reg_codigo = ?"), {cad.codigo()}).toInt(), 1);
}

TEST_F(TelasCadastros, ListaRecusaExcluirEquipeEmUsoEExcluiSetorLogicamente)
{
    dm().executa(QStringLiteral("insert into equipe (equ_codigo, equ_descricao) values (1, 'VENDAS')"));
    // This staff member is what keeps team 1 in use; without the row the delete would not be
    // refused.
    dm().executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, equ_codigo) values (9, 'BIA', 1)"));
    auto equipes = lista("Equipe");
    equipes->Pesquisa();
    ASSERT_EQ(equipes->linhas(), 1);
    equipes->tbexcluirClick();
    EXPECT_EQ(reautenticacoes, 1);
    // The question is the message before last and the refusal is the last, so use is reported
    // after the user has confirmed.
    EXPECT_EQ(mensagens.at(mensagens.size() - 2).first, QStringLiteral("Deseja excluir essa equipe ?"));
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Essa equipe não pode ser excluída, pois está em uso em: colaboradores (1)."));
    EXPECT_EQ(mensagens.back().second, int(MsgAlerta));
    EXPECT_EQ(equipes->linhas(), 1);

    dm().executa(QStringLiteral("insert into setor (set_codigo, set_descricao) values (4, 'RH')"));
    auto setores = lista("Setor");
    setores->Pesquisa();
    ASSERT_EQ(setores->linhas(), 1);
    setores->tbexcluirClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Exclusão efetuada com sucesso"));
    EXPECT_EQ(setores->linhas(), 0) << "the deleted sector leaves the list";
    // The deletion is logical: the row stays in setor with its mark set, and the list leaves it
    // out.
    EXPECT_EQ(valor(QStringLiteral("select set_excluido from setor where set_codigo = 4")).toInt(), 1);
}

TEST_F(TelasCadastros, ParentescoPedeASenhaDuasVezes)
{
    dm().executa(QStringLiteral("insert into parentesco (prt_codigo, prt_descricao) values (2, 'FILHO')"));
    auto parentescos = lista("Parentesco");
    parentescos->Pesquisa();
    parentescos->tbexcluirClick();
    // One deletion asks for the password twice here, whereas deleting a team asks once.
    EXPECT_EQ(reautenticacoes, 2);
    EXPECT_EQ(valor(QStringLiteral("select prt_excluido from parentesco where prt_codigo = 2")).toInt(), 1);
}

TEST_F(TelasCadastros, FornecedorTrocaRotulosEGrava)
{
    // Members and suppliers share pessoa and differ by pes_natureza, 1 for this member and 2 for a
    // supplier. The row is here to show that the supplier list skips it, and it is why the queries
    // below filter on the kind.
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (1, 1, 'ASSOCIADO')"));
    TFrmCadFornecedor cad(nullptr);
    cad.DefineModo(ModoCadastro::Inclusao, 0);
    cad.show();
    EXPECT_EQ(cad.LbRazaoNome->text(), QStringLiteral("Razão"));
    EXPECT_EQ(cad.LbCNPJCPF->text(), QStringLiteral("CNPJ"));
    // A new supplier opens as a company; index 0 turns it into a person, which changes the labels
    // and the document mask together.
    cad.CbTipo->setCurrentIndex(0);
    EXPECT_EQ(cad.LbRazaoNome->text(), QStringLiteral("Nome"));
    EXPECT_EQ(cad.LbFantasiaApelido->text(), QStringLiteral("Apelido"));
    EXPECT_EQ(cad.edCpfCnpj->inputMask(), QStringLiteral("999.999.999-99;_"));
    cad.edRazao->setText(QStringLiteral("JOAO DAS FLORES"));
    cad.edFantasia->setText(QStringLiteral("JOAO"));
    // Digits alone are given and the mask adds the punctuation, so 12345678901 is stored as
    // 123.456.789-01.
    cad.edCpfCnpj->setText(QStringLiteral("12345678901"));
    cad.edEndereco->setText(QStringLiteral("RUA A"));
    cad.edNumero->setText(QStringLiteral("10"));
    cad.edFone->setText(QStringLiteral("4433334444"));
    cad.btGravarClick();
    ASSERT_TRUE(cad.bConfirmou);
    EXPECT_EQ(valor(QStringLiteral("select pes_cpfcnpj from pessoa where pes_natureza = 2 and pes_codigo = ?"), {cad.codigo()})
                  .toString(),
              QStringLiteral("123.456.789-01"));
    // The check above found this supplier's row, so null here is the column's own value and not a
    // missing row.
    EXPECT_TRUE(valor(QStringLiteral("select pes_sac from pessoa where pes_natureza = 2 and pes_codigo = ?"), {cad.codigo()})
                    .isNull())
        << "an untouched phone mask is stored as null";

    TFrmCadFornecedor alt(nullptr);
    alt.DefineModo(ModoCadastro::Alteracao, cad.codigo());
    alt.show();
    // The type comes back from the record, and the label must follow it without the user touching
    // the combo.
    EXPECT_EQ(alt.CbTipo->currentIndex(), 0);
    EXPECT_EQ(alt.LbCNPJCPF->text(), QStringLiteral("CPF"));
    EXPECT_EQ(alt.edRazao->text(), QStringLiteral("JOAO DAS FLORES"));

    TFrmFornecedor fornecedores(nullptr);
    fornecedores.Pesquisa();
    EXPECT_EQ(fornecedores.linhas(), 1) << "members are not listed";
    // The list was never shown, so isVisible() would be false for its children; isVisibleTo()
    // tells whether the button would appear along with the list.
    EXPECT_TRUE(fornecedores.btDetalhe->isVisibleTo(&fornecedores));
    fornecedores.MostraComplemento();
    // Street and number are joined with a comma, and the ten digits typed for the phone show as
    // (44) 3333-4444. The phone that was never given must leave its label empty, not show a bare
    // mask.
    EXPECT_EQ(fornecedores.lbEndereco->text(), QStringLiteral("RUA A,10"));
    EXPECT_EQ(fornecedores.lbFone->text(), QStringLiteral("(44) 3333-4444"));
    EXPECT_TRUE(fornecedores.lbFone3->text().isEmpty());
}

TEST_F(TelasCadastros, FornecedorComCidadeDesconhecidaNaoEGravado)
{
    TFrmCadFornecedor cad(nullptr);
    cad.DefineModo(ModoCadastro::Inclusao, 0);
    cad.show();
    cad.edRazao->setText(QStringLiteral("FLORES LTDA"));
    cad.edFantasia->setText(QStringLiteral("FLORES"));
    // busca() is not called, so it is the save that has to notice the unknown city. pessoa starts
    // empty here, and the count of 0 shows that nothing was written.
    cad.edCidade->edCodigo->setText(QStringLiteral("99"));
    cad.btGravarClick();
    EXPECT_FALSE(cad.bConfirmou);
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Cidade não encontrada."));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoa")).toInt(), 0);
}

TEST_F(TelasCadastros, ConsultaDeRamais)
{
    dm().executa(QStringLiteral("insert into ramal (ram_codigo, ram_descricao, ram_ramal) values (1, 'RECEPCAO', '201')"));
    TFrmConsultaRamal frm(nullptr);
    frm.show();
    frm.edConteudo->setText(QStringLiteral("XYZ"));
    frm.btBuscarClick();
    EXPECT_EQ(mensagens.back().first, SemRamais);
    // Part of the description is enough to find the extension.
    frm.edConteudo->setText(QStringLiteral("RECEP"));
    frm.btBuscarClick();
    ASSERT_EQ(frm.dbgRamal->rowCount(), 1);
    EXPECT_EQ(frm.dbgRamal->item(0, 1)->text(), QStringLiteral("201"));
    // A letter typed in the grid starts a new search: it goes to the search box and replaces
    // "RECEP" instead of being added to it.
    QTest::keyClick(frm.dbgRamal, Qt::Key_F);
    EXPECT_EQ(frm.edConteudo->text(), QStringLiteral("F"));
}

TEST_F(TelasCadastros, TelasAlcancaveisPeloMenu)
{
    RegistraTelasCadastros();
    for (const char *alvo : {"TFrmCidade", "TfrmGrupoMeta", "TFrmBairro", "TFrmEquipe", "TFrmFornecedor", "TFrmParentesco",
                             "TFrmPlano", "TFrmMotivoCancelamento", "TFrmRegiao", "TFrmSetor", "TFrmRamal",
                             "TFrmConsultaRamal", "TFrmProduto", "TFrmManutencaoEmpresa"}) {
        EXPECT_TRUE(AcaoDisponivel(QString::fromLatin1(alvo))) << alvo;
        // The actions live in a registry shared by the program, so they are taken out again and
        // other tests do not find them.
        RemoveAcao(QString::fromLatin1(alvo));
    }
}
