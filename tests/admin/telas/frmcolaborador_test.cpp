/*
 * Drives the staff editor, the staff list and the goal-group editor as a desk user would, against
 * a test database. A typical test seeds rows, opens an editor with DefineModo for inclusion or for
 * an existing code, fills widgets and calls the save handler. It then reads the outcome in three
 * places: bConfirmou on the form, the messages gathered in mensagens, and the columns read back
 * from the database. Since mensagens keeps growing through a test, it is cleared before a step
 * whose own messages are to be counted. Tests that check focus or send keys first make the window
 * active, as the focus widget means nothing otherwise.
 */
#include "cliqueusuario.h"
#include "fixturelogin.h"
#include "core/base/mensagem.h"

#include "admin/colaborador.h"
#include "admin/telas/frmcadcolaborador.h"
#include "core/base/carimbos.h"
#include "admin/telas/frmcolaborador.h"
#include "admin/telas/frmcadastros.h"
#include "admin/telas/ganchosadmin.h"
#include "admin/telas/gradescolaborador.h"
#include "core/forms/campoconsulta.h"
#include "admin/metas.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/zncombo.h"
#include "core/components/zncompetencia.h"
#include "core/components/znedit.h"
#include "core/components/znhora.h"
#include "core/components/znstg.h"
#include "core/base/sessao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace velkor;
using velkor::teste::ComLogin;

namespace {
}

class TelasColaborador : public ComLogin {
protected:
    // The base fixture is set up before the first dm() call, and the rows inserted here are the
    // ones the tests refer to by number: companies 1 and 2, city 1, team 4 and account 6. Changing
    // a code here means changing the texts typed in the tests.
    void SetUp() override
    {
        ComLogin::SetUp();
        dm().executa(QStringLiteral("insert into empresa (emp_codigo, emp_fantasia) values (1, 'MATRIZ')"));
        dm().executa(QStringLiteral("insert into empresa (emp_codigo, emp_fantasia) values (2, 'FILIAL')"));
        // Both companies go into the session user's view list, because some tests tick company 1
        // in "Visualiza" and others company 2.
        sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1,2");
        // The codes the editor is given exist: saving checks them.
        dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (1, 'ASSIS', 'SP')"));
        dm().executa(QStringLiteral("insert into equipe (equ_codigo, equ_descricao) values (4, 'VENDAS')"));
        dm().executa(QStringLiteral("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (6, 'CAIXA CARLA', 0)"));
        RegistraDescricoesCadastros();
    }

    // An aggregate without grouping gives one row even on an empty table, so the result of next()
    // is not looked at; with no levels the maximum would be null and read as 0.
    int nivel()
    {
        QSqlQuery q = dm().executa(QStringLiteral("select max(nvp_codigo) from nivelpermissao"));
        q.next();
        return q.value(0).toInt();
    }

    // Stores a colleague through GravaColaborador, the program's own save, so that the record has
    // a hashed password and valid references like a real one. The code returned is the one in the
    // data object after the save. Company, city and hours are fixed, while the login must differ
    // between calls in a test that needs several people.
    int cria(const QString &usuario, const QString &impressora)
    {
        DadosColaborador d = NovoColaborador(QDate(2026, 12, 1));
        d.nome = QStringLiteral("NOME ") + usuario;
        d.usuario = usuario;
        d.cidade = 1;
        d.nivel = nivel();
        d.empresa = 1;
        d.empVisualiza = {1};
        d.hrInicial = d.hrSabInicial = QStringLiteral("08:00");
        d.hrFinal = d.hrSabFinal = QStringLiteral("12:00");
        d.impressoras.contrato = impressora;
        // The password goes in as typed text together with the flag that says it was edited, the
        // same pair the editor's typing stands for.
        d.senhaEditada = true;
        d.senhaDigitada = QStringLiteral("SENHA");
        EXPECT_TRUE(GravaColaborador(dm(), ModoCadastro::Inclusao, d, {}, QStringLiteral("t")).ok());
        return d.codigo;
    }

    // Fills what the inclusion tests have in common and leaves out the level, the team and the
    // visible companies, which each test sets for itself. It can be called again on an open form
    // to put the names and hours back to valid values.
    static void preenche(TFrmCadColaborador &f)
    {
        f.EdNome->setText(QStringLiteral("CARLA"));
        f.edCidade.codigo->setText(QStringLiteral("1"));
        f.edUsuario->setText(QStringLiteral("CARLA"));
        f.edSenha->setText(QStringLiteral("SENHA1"));  // a login is saved only with a password
        // QLineEdit::setText() does not emit textEdited, which Qt keeps for the user's typing, so
        // the signal is sent by hand to make the password count as typed.
        emit f.edSenha->textEdited(f.edSenha->text());
        f.edHrInicial->setText(QStringLiteral("08:00"));
        f.edHrFinal->setText(QStringLiteral("18:00"));
        f.edHrSabIni->setText(QStringLiteral("08:00"));
        f.edHrSabFin->setText(QStringLiteral("12:00"));
    }
};

TEST_F(TelasColaborador, IncluiPeloEditorComSenhaListasEMetas)
{
    // Code 0 goes with inclusion because there is no record yet; the real code is asked of the
    // form after the save.
    TFrmCadColaborador f(nullptr);
    f.DefineModo(ModoCadastro::Inclusao, 0);
    f.show();
    preenche(f);
    f.edNv.codigo->setText(QString::number(nivel()));
    f.edSenha->setText(QStringLiteral("NOVA"));
    emit f.edSenha->textEdited(f.edSenha->text());
    // These two choices come back below as the fourth and fifth characters of col_paramentro.
    f.pmt4->setChecked(true);
    f.pmt5->setCurrentIndex(2);
    f.edCta.codigo->setText(QStringLiteral("6"));  // a global cash desk has her own account
    // Account 5 is put in the list without a row in conta; account 6, the one in the cash-desk
    // field, is a separate column of the record.
    f.stConta.lista->inclui(5, QStringLiteral("CAIXA"));
    f.metas->inclui(QStringLiteral("01/2027"), Money::fromInt(10));

    f.btGravarClick();  // a seller without a team, no company ticked in "Visualiza": one message for both
    // An ASSERT, since the next lines call back(), which is undefined on an empty container.
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens.back().first.contains(QStringLiteral("[Equipe]")));
    EXPECT_TRUE(mensagens.back().first.contains(QStringLiteral("[Visualiza]")));
    // VetSel takes the codes as text and MarcaSelecionados() ticks the rows from it, so the text
    // has to be set first.
    f.cbVisualiza->VetSel = QStringLiteral("2");
    f.cbVisualiza->MarcaSelecionados();
    f.edEquipe.codigo->setText(QStringLiteral("4"));
    // The second save runs on the same open form: the refusal above must have kept what was typed,
    // including the password, the account and the goal.
    f.btGravarClick();
    ASSERT_TRUE(f.bConfirmou);

    const int codigo = int(f.codigo());
    EXPECT_EQ(campo(QStringLiteral("cta_codigo"), codigo).toInt(), 6);
    EXPECT_EQ(campo(QStringLiteral("col_senha"), codigo).toString(), HashSenha(QStringLiteral("NOVA")));
    // One character per parameter: pmt4 ticked gives the 1 in the fourth place, pmt5 at index 2
    // gives the 2 in the fifth, and the untouched ones stay 0.
    EXPECT_EQ(campo(QStringLiteral("col_paramentro"), codigo).toString(), QStringLiteral("00012000"));
    EXPECT_EQ(campo(QStringLiteral("emp_visualiza"), codigo).toString(), QStringLiteral("2"));
    EXPECT_EQ(CarregaVinculos(dm(), TipoVinculo::Conta, codigo).size(), 0u);  // account 5 is no "conta" row
    // The link itself was stored, which the plain table shows even though the loader above returns
    // nothing for it.
    QSqlQuery q = dm().executa(QStringLiteral("select cta_codigo from colaboradorconta where col_codigo = ?"), {codigo});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 5);
    EXPECT_EQ(CarregaMetasColaborador(dm(), codigo).size(), 1u);
}

TEST_F(TelasColaborador, ContaDoCaixaRotuladaEObrigatoriaComTipoDeCaixa)
{
    TFrmCadColaborador f(nullptr);
    f.DefineModo(ModoCadastro::Inclusao, 0);
    f.show();
    EXPECT_EQ(f.edCta.rotulo->text(), QStringLiteral("Conta do caixa"));
    // The buddy ties the label to the code field, so a shortcut in the label would lead to that
    // field.
    EXPECT_EQ(f.edCta.rotulo->buddy(), f.edCta.codigo);
    preenche(f);
    f.edNv.codigo->setText(QString::number(nivel()));
    f.cbVisualiza->VetSel = QStringLiteral("1");
    f.cbVisualiza->MarcaSelecionados();
    // Every cash-desk type shows the account and demands it; none hides it.
    for (const int tipo : {1, 2, 0}) {
        SCOPED_TRACE(tipo);
        f.pmt5->setCurrentIndex(tipo);
        // isVisibleTo() tells whether the field would show once its parent does, so the answer
        // does not depend on which tab is in front.
        EXPECT_EQ(f.edCta.codigo->isVisibleTo(f.pmt5->parentWidget()), tipo != 0);
        EXPECT_EQ(f.edCta.rotulo->font().bold(), tipo != 0);
        EXPECT_EQ(CamposObrigatoriosVazios(&f).contains(LinhaObrigatorio(QStringLiteral("Conta do caixa"))), tipo != 0);
    }
    // Type 1 again with the account still empty: the refusal must name the account.
    f.pmt5->setCurrentIndex(1);
    mensagens.clear();
    f.btGravarClick();
    EXPECT_FALSE(f.bConfirmou);
    ASSERT_FALSE(mensagens.empty());
    EXPECT_TRUE(mensagens.back().first.contains(QStringLiteral("Conta do caixa"))) << mensagens.back().first.toStdString();
    // Counting by login shows that the refused save left no row behind, which bConfirmou alone
    // would not prove.
    QSqlQuery q = dm().executa(QStringLiteral("select count(*) from colaborador where col_usuario = 'CARLA'"));
    q.next();
    EXPECT_EQ(q.value(0).toInt(), 0);
}

// The staff member's "Nascimento" as the desk types it: a two-digit year
// read in the past, a date after today refused naming the field.
TEST_F(TelasColaborador, NascimentoNoPassadoEFuturoRecusado)
{
    TFrmCadColaborador f(nullptr);
    f.DefineModo(ModoCadastro::Inclusao, 0);
    // Key events and focus changes need an active window, so the test stops here if the form does
    // not get it.
    ASSERT_TRUE(teste::MostraAtiva(&f));
    f.edDtNascimento->setFocus();
    // Day 01, month 01, year 45: 2045 would lie ahead of today, so the year is read as 1945.
    QTest::keyClicks(f.edDtNascimento, QStringLiteral("010145"));
    QTest::keyClick(f.edDtNascimento, Qt::Key_Tab);
    // The text after << is evaluated only when the expectation fails, that is when there is a
    // message, so front() is not reached on an empty list.
    EXPECT_TRUE(mensagens.empty()) << mensagens.front().first.toStdString();
    EXPECT_EQ(f.edDtNascimento->text(), QStringLiteral("01/01/1945"));
    f.edDtNascimento->setFocus();
    QTest::keyClicks(f.edDtNascimento, QStringLiteral("01012045"));
    QTest::keyClick(f.edDtNascimento, Qt::Key_Tab);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Data posterior a hoje em \"Nascimento\": 01/01/2045."));
    // The focus is on the date although Tab was pressed: a refused date keeps the user in the
    // field.
    EXPECT_EQ(QApplication::focusWidget(), f.edDtNascimento);
    // A three-digit year is no birth year either.
    mensagens.clear();
    // The refused date is still in the field; selecting it makes the next keys replace it.
    f.edDtNascimento->selectAll();
    // Seven digits split as 01, 01 and 945; the year is taken as it stands, 0945, and not
    // completed to 1945, so it falls before 1900.
    QTest::keyClicks(f.edDtNascimento, QStringLiteral("0101945"));
    QTest::keyClick(f.edDtNascimento, Qt::Key_Tab);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Data anterior a 1900 em \"Nascimento\": 01/01/0945."));
    EXPECT_EQ(QApplication::focusWidget(), f.edDtNascimento);
}

// A birth date an earlier version stored before 1900 is no typing of this
// save: the desk goes through "Nascimento" without a word and the record
// saves, the date as it was.
TEST_F(TelasColaborador, NascimentoAntigoGravadoNaoImpedeAGravacao)
{
    const int codigo = cria(QStringLiteral("ANTIGA"), QString());
    const QDate antiga(945, 1, 1);
    // The date is planted by a direct update, past the checks of the editor, to stand for a value
    // already in the table.
    dm().executa(QStringLiteral("update colaborador set col_dtnascimento = ? where col_codigo = ?"), {antiga, codigo});
    TFrmCadColaborador f(nullptr);
    f.DefineModo(ModoCadastro::Alteracao, codigo);
    ASSERT_TRUE(teste::MostraAtiva(&f));
    f.edDtNascimento->setFocus();
    // Leaving the field without typing: the check concerns new text, so no message may appear.
    QTest::keyClick(f.edDtNascimento, Qt::Key_Tab);
    EXPECT_TRUE(mensagens.empty()) << mensagens.front().first.toStdString();
    // Another field is changed so that the save has something of its own to write, and its arrival
    // in the table is checked beside the old date.
    f.edFuncao->setText(QStringLiteral("CAIXA"));
    f.btGravarClick();
    // A save can in principle fail without a message, so the failure text tests for an empty list
    // before it calls back().
    ASSERT_TRUE(f.bConfirmou) << (mensagens.empty() ? "" : mensagens.back().first.toStdString());
    EXPECT_EQ(campo(QStringLiteral("col_dtnascimento"), codigo).toDate(), antiga);
    EXPECT_EQ(campo(QStringLiteral("col_funcao"), codigo).toString(), QStringLiteral("CAIXA"));
}

TEST_F(TelasColaborador, NomeDoComputadorLocalOuOErroDoSistema)
{
    TFrmCadColaborador f(nullptr);
    f.DefineModo(ModoCadastro::Inclusao, 0);
    f.show();
    f.SpeedButton1->click();
    const NomeDoComputador computador = ProcuraNomeComputador();
    // The name is compared only when the lookup worked; after an error it would say nothing about
    // the button.
    ASSERT_EQ(computador.erro, 0);
    EXPECT_EQ(f.edImpReqMedica->text(), computador.nome);
    EXPECT_TRUE(mensagens.empty());
    // The failure's text, as the button shows it.
    EXPECT_EQ(MensagemErroNomeComputador(36), QStringLiteral("Ocorreu o erro 36 ao procurar o nome do computador."));
}

TEST_F(TelasColaborador, EditorMostraAsImpressorasEASenhaDoRegistro)
{
    const int a = cria(QStringLiteral("ANA"), QStringLiteral("IMP ANA"));
    const int b = cria(QStringLiteral("BIA"), QStringLiteral("IMP BIA"));
    // The session belongs to ANA while BIA's record is edited. The two printer names differ, so
    // the test can tell whether the editor shows the record's printer or the session's, and
    // whether saving BIA disturbs ANA's session.
    sessao().InfoUsuario.Usr_Codigo = a;
    sessao().InfoUsuario.Usr_ImpContrato = QStringLiteral("IMP ANA");

    TFrmCadColaborador f(nullptr);
    f.DefineModo(ModoCadastro::Alteracao, b);
    f.show();
    EXPECT_EQ(f.cbImpContrato->currentText(), QStringLiteral("IMP BIA"));
    // The field shows the mask in place of the password, as the stored value is a hash that cannot
    // be turned back into text.
    EXPECT_EQ(f.edSenha->text(), SenhaMascara);
    // Typing the placeholder itself is a new password.
    f.edSenha->setText(SenhaMascara);
    emit f.edSenha->textEdited(SenhaMascara);
    f.btGravarClick();
    ASSERT_TRUE(f.bConfirmou);
    EXPECT_EQ(campo(QStringLiteral("col_impcontrato"), b).toString(), QStringLiteral("IMP BIA"));
    EXPECT_EQ(campo(QStringLiteral("col_senha"), b).toString(), HashSenha(SenhaMascara));
    EXPECT_EQ(sessao().InfoUsuario.Usr_ImpContrato, QStringLiteral("IMP ANA"));

    // A fresh editor loads the record again, so this save starts with no typing remembered from
    // the one before.
    TFrmCadColaborador g(nullptr);
    g.DefineModo(ModoCadastro::Alteracao, b);
    g.show();
    g.btGravarClick();  // password untouched: the stored hash stays
    EXPECT_EQ(campo(QStringLiteral("col_senha"), b).toString(), HashSenha(SenhaMascara));
    // cria() gives BIA no speciality, so there is no agenda to set up and the button is off.
    EXPECT_FALSE(g.btCfgAg->isEnabled());
}

// Clearing the password of the only user to "reset" it would have left a
// login no typed text matches: the editor says so, keeps the record open with
// the focus on the password, and writes nothing.
TEST_F(TelasColaborador, SenhaLimpaNaoSeGravaEOFocoVaiParaASenha)
{
    const int ana = cria(QStringLiteral("ANA"), QString());
    // Read before the editor opens, to be compared with the column after the refused save.
    const QString guardada = campo(QStringLiteral("col_senha"), ana).toString();
    TFrmCadColaborador f(nullptr);
    f.DefineModo(ModoCadastro::Alteracao, ana);
    f.show();
    // QApplication::focusWidget() refers to the active window, and the check on it below depends
    // on this call.
    QApplication::setActiveWindow(&f);
    f.edSenha->clear();
    // clear() is a change by the program and emits no textEdited either; the empty string sent
    // here plays the user deleting the password.
    emit f.edSenha->textEdited(QString());
    f.btGravarClick();
    EXPECT_FALSE(f.bConfirmou);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("O usuário ANA precisa de uma senha: sem ela ninguém consegue entrar "
                                                 "com ele. Digite a senha ou deixe o nome de usuário em branco."));
    // The login's tab must come to the front as well, because a field on a hidden page cannot hold
    // the focus.
    EXPECT_EQ(f.pcInformacoes->currentIndex(), 1) << "the tab of the login";
    EXPECT_EQ(QApplication::focusWidget(), f.edSenha);
    EXPECT_EQ(campo(QStringLiteral("col_senha"), ana).toString(), guardada);
}

// Each printer is saved when it alone is changed, and the others stay.
TEST_F(TelasColaborador, CadaImpressoraMudadaSozinhaEGravada)
{
    // Ties a column to the combo that edits it through a pointer to member, so one loop body
    // serves the four printers and a new printer needs just another row in the table.
    struct Caso {
        const char *coluna;
        QComboBox *TFrmCadColaborador::*combo;
    };
    const Caso casos[] = {{"col_impcontrato", &TFrmCadColaborador::cbImpContrato},
                          {"col_impcarterinha", &TFrmCadColaborador::cbImpCarterinha},
                          {"col_impcarne", &TFrmCadColaborador::cbImpCarne},
                          {"col_miniimpressora", &TFrmCadColaborador::edImpAut}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.coluna);
        // The last six letters of the column make the login, which keeps the four apart:
        // col_impcarne gives UPCARNE and col_impcontrato gives UNTRATO.
        const int codigo = cria(QStringLiteral("U%1").arg(QString::fromLatin1(c.coluna).right(6).toUpper()),
                                QStringLiteral("IMP ANTIGA"));
        // cria() sets only the contract printer; this brings the other three to the same name, so
        // a column that changes by mistake stands out.
        dm().executa(QStringLiteral("update colaborador set col_impcarterinha = 'IMP ANTIGA', col_impcarne = "
                                    "'IMP ANTIGA', col_miniimpressora = 'IMP ANTIGA' where col_codigo = ?"),
                     {codigo});
        TFrmCadColaborador f(nullptr);
        f.DefineModo(ModoCadastro::Alteracao, codigo);
        f.show();
        // The member access c.combo binds before .*, so this reads the combo of this very form
        // that the case points to.
        QComboBox *combo = f.*c.combo;
        ASSERT_EQ(combo->currentText(), QStringLiteral("IMP ANTIGA"));
        combo->addItem(QStringLiteral("IMP NOVA"));  // a printer installed here
        combo->setCurrentIndex(combo->findText(QStringLiteral("IMP NOVA")));
        f.btGravarClick();
        ASSERT_TRUE(f.bConfirmou) << (mensagens.empty() ? "" : mensagens.back().first.toStdString());
        // All four columns are read after each save. Comparing addresses picks out the case under
        // test: in the pass for col_impcarne that column must be IMP NOVA and the other three
        // still IMP ANTIGA.
        for (const Caso &outro : casos)
            EXPECT_EQ(campo(QString::fromLatin1(outro.coluna), codigo).toString(),
                      &outro == &c ? QStringLiteral("IMP NOVA") : QStringLiteral("IMP ANTIGA"))
                << outro.coluna;
    }
}

// A staff member stored with no company: the combo falls on its first row
// for want of his, and a save of another field does not write that company.
TEST_F(TelasColaborador, EmpresaQueORegistroNaoTemNaoViraAPrimeiraDaLista)
{
    const int codigo = cria(QStringLiteral("SEMEMP"), QString());
    // The company is removed by a direct update because cria() stores company 1.
    dm().executa(QStringLiteral("update colaborador set emp_codigo = null where col_codigo = ?"), {codigo});
    TFrmCadColaborador f(nullptr);
    f.DefineModo(ModoCadastro::Alteracao, codigo);
    f.show();
    f.edFuncao->setText(QStringLiteral("CAIXA"));
    f.btGravarClick();
    ASSERT_TRUE(f.bConfirmou) << (mensagens.empty() ? "" : mensagens.back().first.toStdString());
    EXPECT_EQ(campo(QStringLiteral("col_funcao"), codigo).toString(), QStringLiteral("CAIXA"));
    // The test asks for null itself, since toInt() turns a null into 0 and would hide the
    // difference.
    EXPECT_TRUE(campo(QStringLiteral("emp_codigo"), codigo).isNull()) << campo(QStringLiteral("emp_codigo"), codigo).toInt();
}

// Fills the record widely with values that differ from the defaults, opens and saves it untouched,
// and compares the row column by column. A field that the editor loads wrongly, rounds or
// reformats shows up as a difference under its column name. A new field of the editor should get a
// value here as well.
TEST_F(TelasColaborador, AbrirEGravarSemMudarNadaDeixaORegistroComoEstava)
{
    const int gestor = cria(QStringLiteral("ANA"), QString());
    DadosColaborador d = NovoColaborador(QDate(2025, 3, 4));
    d.nome = QStringLiteral("BEATRIZ SOUZA");
    d.cep = QStringLiteral("19.800-000");
    d.endereco = QStringLiteral("RUA A");
    d.numero = QStringLiteral("12");
    d.complemento = QStringLiteral("FUNDOS");
    d.bairro = QStringLiteral("CENTRO");
    d.cidade = 1;
    d.cpf = QStringLiteral("123.456.789-09");
    d.rg = QStringLiteral("12345");
    d.fone = QStringLiteral("(18) 3322-1100");
    d.celular = QStringLiteral("(18) 9988-7766");
    d.cnh = QStringLiteral("CNH1");
    d.ctps = QStringLiteral("CTPS1");
    d.titEleitor = QStringLiteral("TIT1");
    d.ctMilitar = QStringLiteral("MIL1");
    d.funcao = QStringLiteral("GERENTE");
    d.email = QStringLiteral("bia@exemplo.com");
    d.dtDemissao = QDate(2026, 1, 2);
    d.dtNascimento = QDate(1990, 5, 6);
    d.situacao = 2;
    d.empresa = 2;
    d.empVisualiza = {1, 2};
    d.usuario = QStringLiteral("BIA");
    d.senhaTablet = QStringLiteral("1234");
    d.parametro = {true, true, false, true, 1, false, false};
    d.conta = 6;
    d.nivel = nivel();
    d.gerenteExclusao = d.bxCarteira = d.telaCobranca = d.geraTarefa = d.alteraHist = true;
    // Brazilian notation, with a dot for thousands and a comma for decimals: 2500.10 here. The
    // result is dereferenced at once, so the literal has to be one that parses.
    d.rendimento = *Money::fromBr(u"2.500,10");
    d.gestor = gestor;
    d.equipe = 4;
    d.comissaoVenda = *Taxa::fromBr(u"3,25");
    d.impressoras.previewContrato = d.impressoras.previewCarne = 1;
    d.impAposReceber = 0;
    // The hours differ from those of cria() and between weekday and Saturday ends, so swapped
    // fields cannot pass as equal.
    d.hrInicial = d.hrSabInicial = QStringLiteral("07:30");
    d.hrFinal = QStringLiteral("17:45");
    d.hrSabFinal = QStringLiteral("11:15");
    d.msgBoas = QStringLiteral("Olá,\nBia");
    d.crm = QStringLiteral("CRM9");
    d.senhaEditada = true;
    d.senhaDigitada = QStringLiteral("SENHA");
    ASSERT_TRUE(GravaColaborador(dm(), ModoCadastro::Inclusao, d, {}, QStringLiteral("t")).ok());
    // Reads the whole row into a map from column name to value. With select * a column added to
    // the table joins the comparison by itself, and the capture by reference lets the same lambda
    // serve before and after the save.
    const auto linha = [&] {
        QSqlQuery q = dm().executa(QStringLiteral("select * from colaborador where col_codigo = ?"), {d.codigo});
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(q.next());
        QMap<QString, QVariant> valores;
        for (int i = 0; i < q.record().count(); ++i) valores.insert(q.record().fieldName(i), q.value(i));
        return valores;
    };
    const auto antes = linha();

    TFrmCadColaborador f(nullptr);
    f.DefineModo(ModoCadastro::Alteracao, d.codigo);
    f.show();
    // A few fields are checked before the save, so a row left equal is not merely the result of a
    // form that loaded nothing.
    EXPECT_EQ(f.edCpf->text(), d.cpf);
    EXPECT_EQ(f.edComissaoVenda->text(), QStringLiteral("3,25"));
    EXPECT_EQ(f.cbPreviewCarne->currentIndex(), 1);
    f.btGravarClick();
    ASSERT_TRUE(f.bConfirmou) << (mensagens.empty() ? "" : mensagens.back().first.toStdString());
    const auto depois = linha();
    for (auto i = antes.cbegin(); i != antes.cend(); ++i)
        EXPECT_EQ(depois.value(i.key()), i.value()) << i.key().toStdString();
}

TEST_F(TelasColaborador, ListaDeslogaAForca)
{
    const int a = cria(QStringLiteral("ANA"), {});
    // The logged-in mark is set directly, as no real login takes place for ANA in this test.
    dm().executa(QStringLiteral("update colaborador set col_logado = 1 where col_codigo = ?"), {a});
    TFrmColaborador lista(nullptr);
    lista.Pesquisa();
    ASSERT_TRUE(lista.localiza(a));
    EXPECT_EQ(lista.btAux1->text(), QStringLiteral("Deslogar"));
    // The answer has to be ready before the click, because the confirmation is asked while the
    // handler runs.
    respostaPergunta = BotaoSim;
    lista.btAux1Click();
    EXPECT_EQ(campo(QStringLiteral("col_logado"), a).toInt(), 0);
    // The row is looked up again before the second click, which must now find the mark at 0 and
    // give a message instead of logging anyone out.
    ASSERT_TRUE(lista.localiza(a));
    lista.btAux1Click();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Esse usuário não está logado no sistema."));
}

TEST_F(TelasColaborador, ConsultaDeVendedorListaSoVendedores)
{
    const int ana = cria(QStringLiteral("ANA"), {});
    const int bia = cria(QStringLiteral("BIA"), {});
    // The two strings differ in the fourth character alone, the one pmt4 writes: ANA is no seller
    // and BIA is one.
    dm().executa(QStringLiteral("update colaborador set col_paramentro = '00000000' where col_codigo = ?"), {ana});
    dm().executa(QStringLiteral("update colaborador set col_paramentro = '00010000' where col_codigo = ?"), {bia});
    // The hooks are installed before any lookup button is clicked, since the click relies on them
    // to open the staff list.
    InstalaGanchosAdmin();
    // The seller field's F2 and the "Col. Tarefa" field's (any staff member).
    const struct {
        const char *busca;
        bool listaAna;
    } casos[] = {{"Vendedor", false}, {"Usuario", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.busca);
        // This local hides the fixture's campo() inside the loop, so no column can be read by that
        // name here.
        TCampoConsulta campo(nullptr, QStringLiteral("edCampo"), QString::fromLatin1(c.busca), 5);
        bool listou = false, achouAna = false, achouBia = false;
        // The click below opens a modal list and does not return until it closes. The timer is
        // therefore queued first and fires inside the dialog's own event loop, where it searches
        // the list, notes the results and rejects the dialog.
        QTimer::singleShot(0, [&] {
            auto *lista = qobject_cast<TFrmColaborador *>(QApplication::activeModalWidget());
            // Another window or none leaves listou false, and the ASSERT after the click reports
            // it.
            if (!lista) return;
            listou = true;
            lista->Pesquisa();
            achouAna = lista->localiza(ana);
            achouBia = lista->localiza(bia);
            // The findings are already in local variables, so nothing is asked of the list after
            // it closes.
            lista->reject();
        });
        campo.btConsulta->click();
        ASSERT_TRUE(listou);
        EXPECT_TRUE(achouBia);
        // BIA is expected in both lookups; ANA separates them, being absent from the seller's and
        // present in the one for any staff member.
        EXPECT_EQ(achouAna, c.listaAna);
    }
}

TEST_F(TelasColaborador, GrupoDeMetaPeloEditor)
{
    TFrmCadGrupoMeta f(nullptr);
    f.DefineModo(ModoCadastro::Inclusao, 0);
    f.show();
    f.edDescricao->setText(QStringLiteral("LESTE"));
    // Adding with the month still empty is refused with a message, and the form stays usable for
    // the proper entry that follows.
    f.btIncMetaClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("O Mês e ano é obrigatório para a inclusão da meta."));
    // Set without the slash; the stored month below is 04/2026, so the digits are brought to that
    // form on the way.
    f.edMetaMesAno->setText(QStringLiteral("042026"));
    f.edMetaValor->setText(QStringLiteral("500,00"));
    f.btIncMetaClick();
    f.btGravarClick();
    ASSERT_TRUE(f.bConfirmou);
    const auto valores = CarregaValoresGrupoMeta(dm(), int(f.codigo()));
    ASSERT_EQ(valores.size(), 1u);
    EXPECT_EQ(valores.at(0).mesAno, QStringLiteral("04/2026"));
    EXPECT_EQ(valores.at(0).valor, Money::fromInt(500));
}

// The goal entry (month and amount) only adds a row to the goals' grid: left
// empty, half typed or refused, it never stops the record's save, whether
// F5 is pressed in it or "Gravar" is clicked; the save checks the record's
// own fields. A working day that starts at midnight is a time, not a gap.
TEST_F(TelasColaborador, EntradaDaMetaNuncaImpedeGravarEMeiaNoiteEUmaHora)
{
    // Each case leaves the goal entry in some unfinished state and says how the save is asked for.
    // digita receives both fields and puts the focus in the one it spoils; clica picks the mouse
    // instead of F5.
    const struct {
        const char *nome;
        std::function<void(QLineEdit *mes, QLineEdit *valor)> digita;
        bool clica;
    } entradas[] = {
        {"valor esvaziado, F5 nele", [](QLineEdit *, QLineEdit *v) { v->setFocus(); v->clear(); }, false},
        {"valor esvaziado, Gravar clicado", [](QLineEdit *, QLineEdit *v) { v->setFocus(); v->clear(); }, true},
        {"valor com sinal, F5 nele",
         [](QLineEdit *, QLineEdit *v) {
             v->setFocus();
             v->setText(QStringLiteral("-100,00"));
         },
         false},
        {"mês pela metade, F5 nele",
         [](QLineEdit *m, QLineEdit *) {
             m->setFocus();
             // Thirteen is no month and the year is missing, so this entry could not be added as a
             // goal.
             m->setText(QStringLiteral("13"));
         },
         false},
    };
    for (const auto &e : entradas) {
        // The four entries run against both editors, eight saves in all, because each has its own
        // month and amount fields.
        for (const bool grupo : {false, true}) {
            SCOPED_TRACE(std::string(e.nome) + (grupo ? " (grupo de metas)" : " (colaborador)"));
            mensagens.clear();
            // The base pointer owns whichever editor is made and destroys it at the end of the
            // pass; the typed pointer f is kept just for reaching the fields.
            std::unique_ptr<TFrmCadPadrao> tela;
            QLineEdit *mes = nullptr, *valor = nullptr;
            if (grupo) {
                auto *f = new TFrmCadGrupoMeta(nullptr);
                tela.reset(f);
                f->DefineModo(ModoCadastro::Inclusao, 0);
                f->show();
                f->edDescricao->setText(QStringLiteral("LESTE"));
                mes = f->edMetaMesAno;
                valor = f->edMetaValor;
            } else {
                auto *f = new TFrmCadColaborador(nullptr);
                tela.reset(f);
                f->DefineModo(ModoCadastro::Inclusao, 0);
                f->show();
                preenche(*f);
                // The counter is static so that it goes on across the passes: the four staff
                // records get NOITE1 to NOITE4 and no login is repeated in the same database.
                static int vez = 0;
                ++vez;
                f->EdNome->setText(QStringLiteral("NOITE %1").arg(vez));
                f->edUsuario->setText(QStringLiteral("NOITE%1").arg(vez));
                f->edNv.codigo->setText(QString::number(nivel()));
                f->edEquipe.codigo->setText(QStringLiteral("4"));
                f->cbVisualiza->VetSel = QStringLiteral("1");
                f->cbVisualiza->MarcaSelecionados();
                // Weekdays run from 00:00 to 06:00 and Saturday from 00:00 to the 12:00 left by
                // preenche(): midnight is accepted as a start.
                f->edHrInicial->setText(QStringLiteral("00:00"));
                f->edHrFinal->setText(QStringLiteral("06:00"));
                f->edHrSabIni->setText(QStringLiteral("00:00"));
                mes = f->edMetaMesAno;
                valor = f->edMetaValor;
            }
            QApplication::setActiveWindow(tela.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
            // Brings the goal fields into view first, as setFocus() inside digita does not take
            // hold on a field in a hidden page.
            MostraControle(valor);
            e.digita(mes, valor);
            if (e.clica)
                teste::CliqueDoUsuario(tela->btGravar);
            else
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
            EXPECT_TRUE(tela->bConfirmou) << (mensagens.empty() ? std::string() : mensagens.back().first.toStdString());
            EXPECT_TRUE(mensagens.empty()) << mensagens.front().first.toStdString();
            // The hours exist only for staff, and the code is asked for only after a confirmed
            // save.
            if (!grupo && tela->bConfirmou) {
                EXPECT_EQ(campo(QStringLiteral("col_hrinicial"), int(tela->codigo())).toString(), QStringLiteral("00:00"));
            }
        }
    }
}

// A working day's end of 00:00 shows as 00:00 and is refused as such, with
// its reason and the focus on that very field, never as an empty "Hora
// final"; the goal entry takes only a month of the year.
TEST_F(TelasColaborador, FimAsZeroHorasRecusadoComOMotivoEMesDaMetaConferido)
{
    TFrmCadColaborador f(nullptr);
    f.DefineModo(ModoCadastro::Inclusao, 0);
    ASSERT_TRUE(teste::MostraAtiva(&f));
    preenche(f);
    f.edNv.codigo->setText(QString::number(nivel()));
    f.cbVisualiza->VetSel = QStringLiteral("1");
    f.cbVisualiza->MarcaSelecionados();
    // The same refusal for weekdays and for Saturday; the label in the message must match the
    // field at fault.
    for (auto [campo, rotulo] : {std::pair{f.edHrFinal, QStringLiteral("Hora final (Segunda a Sexta)")},
                                 std::pair{f.edHrSabFin, QStringLiteral("Hora final (Sabado)")}}) {
        SCOPED_TRACE(rotulo.toStdString());
        // Restores both ends before spoiling one. In the second pass the weekday end goes back to
        // 18:00, so only Saturday is wrong and a single message is expected.
        preenche(f);
        campo->setText(QStringLiteral("00:00"));
        mensagens.clear();
        f.btGravarClick();
        EXPECT_FALSE(f.bConfirmou);
        ASSERT_EQ(mensagens.size(), 1u);
        EXPECT_TRUE(mensagens[0].first.startsWith(rotulo + QStringLiteral(": o expediente não pode terminar às 00:00")))
            << mensagens[0].first.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), campo);
        EXPECT_EQ(campo->displayText(), QStringLiteral("00:00"));
    }

    // The goal's month: 13/2026 is refused on leaving, naming "Mês", and by "+".
    MostraControle(f.edMetaMesAno);
    // The digits read as month 13 of 2026. Tab makes the field check itself, and the focus must
    // stay there.
    QTest::keyClicks(f.edMetaMesAno, QStringLiteral("132026"));
    mensagens.clear();
    QTest::keyClick(f.edMetaMesAno, Qt::Key_Tab);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Data inválida em \"Mês\": 13/2026."));
    EXPECT_EQ(QApplication::focusWidget(), f.edMetaMesAno);
    f.edMetaValor->setText(QStringLiteral("100,00"));
    mensagens.clear();
    // The button checks the month for itself, so a bad one is not added even when the exit check
    // has already spoken.
    f.btIncMetaClick();
    EXPECT_EQ(f.metas->lista().itens().size(), 0u);
    ASSERT_FALSE(mensagens.empty());
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Data inválida em \"Mês\": 13/2026."));

    // Mended, the record saves with its hours and the month.
    preenche(f);
    f.edMetaMesAno->setText(QStringLiteral("12/2026"));
    f.btIncMetaClick();
    EXPECT_EQ(f.metas->lista().itens().size(), 1u);
    mensagens.clear();
    f.btGravarClick();
    EXPECT_TRUE(f.bConfirmou) << (mensagens.empty() ? std::string() : mensagens.back().first.toStdString());
}

// A code typed and left by a press on "Gravar": the exit check runs and the
// click still saves.
TEST_F(TelasColaborador, GravarAtendeOPrimeiroCliqueAposCodigoDigitado)
{
    TFrmCadColaborador f(nullptr);
    f.DefineModo(ModoCadastro::Inclusao, 0);
    f.show();
    QApplication::setActiveWindow(&f);
    preenche(f);
    f.edNv.codigo->setText(QString::number(nivel()));
    f.edEquipe.codigo->setText(QStringLiteral("4"));
    f.cbVisualiza->VetSel = QStringLiteral("1");
    f.cbVisualiza->MarcaSelecionados();
    // preenche() has already set city 1; it is wiped so that the stored code can come from nothing
    // but the keys typed below.
    f.edCidade.codigo->clear();
    MostraControle(f.edCidade.codigo);
    QTest::keyClicks(f.edCidade.codigo, QStringLiteral("1"));
    // A simulated mouse press takes the focus from the city field, which a plain call of
    // btGravarClick() would not reproduce.
    teste::CliqueDoUsuario(f.btGravar);
    EXPECT_TRUE(f.bConfirmou) << (mensagens.empty() ? std::string() : mensagens.back().first.toStdString());
    EXPECT_EQ(campo(QStringLiteral("cid_codigo"), int(f.codigo())).toInt(), 1);
}

// The agenda button of a speciality not yet saved with the staff member is off
// and says what it waits for; once saved it is the plain hint.
TEST_F(TelasColaborador, AgendaDaEspecialidadeNovaDizQueEsperaAGravacao)
{
    TFrmCadColaborador f(nullptr);
    f.DefineModo(ModoCadastro::Inclusao, 0);
    f.show();
    // The speciality is just in the form's list, as the staff member has not been saved yet.
    ASSERT_TRUE(f.stEspcialidade.lista->inclui(4, QStringLiteral("CLINICO")));
    // Makes the new row the current one, so that the button's state is about this speciality.
    f.stEspcialidade.grade->setCurrentCell(0, 0);
    EXPECT_FALSE(f.btCfgAg->isEnabled());
    EXPECT_TRUE(f.btCfgAg->toolTip().contains(QStringLiteral("grave o colaborador"))) << f.btCfgAg->toolTip().toStdString();
}
