/*
 * Exercises the member editor, its dependants' dialog and the lookups around them against a
 * database, checking messages, focus, locked fields and stored rows. An editor is put in its mode
 * by DefineModo, which loads the record, then filled in by setters or by real keys, and saved with
 * the button or F5. The dependants live in a CadastroDependentes held in memory: the dialog
 * changes its lines, and they reach the database when the holder is saved. Tests that check the
 * focus need an active window first. The session supplies the company, the user and the limits, so
 * changes to it are made before the step that reads them.
 */
#include "cliqueusuario.h"
#include "digitacao.h"
#include "fixtureservicoendereco.h"
#include "servidorhttp.h"

#include "core/base/instalacao.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/data.h"
#include "core/database/datas.h"
#include "core/database/dm.h"
#include "core/database/migracao.h"
#include "core/components/memoformatado.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/abreformulario.h"
#include "core/forms/consultaf2.h"
#include "core/forms/vinculos.h"
#include "core/shell/acoesmenu.h"
#include "members/telas/frmcadassociado.h"
#include "members/telas/frmcaddependente.h"
#include "members/telas/quadrofoto.h"
#include "members/servicosendereco.h"
#include "members/situacaocontrato.h"
#include "members/telas/frmassociado.h"
#include "members/telas/telasassociado.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>

using namespace velkor;
using velkor::teste::ComBanco;
using velkor::teste::ServicoEndereco;
using velkor::teste::ServidorHttp;

namespace {

// Gives each test a company, the codes that the editor looks up, and helpers to store or fill in a
// complete member.
class TelaAssociado : public ComBanco {
protected:
    void SetUp() override
    {
        // The base class goes first, because the statements below need its database.
        ComBanco::SetUp();
        auto &s = sessao();
        s.InfoUsuario.Usr_Codigo = 3;
        // New members take their code from this generator. Without a name here the editor refuses
        // to include, as SemGeradorNaEmpresaNaoGravaEDizOQueFalta shows.
        s.InfoEmp.Emp_geradorAssoc = QStringLiteral("GEN_ASSOCIADO");
        // The company comes with 30 days of grace period, which is the number behind the expected
        // dates further down. Staff 21 and 22 differ in the position of the '1' in col_paramentro,
        // which makes one a collector and the other a seller.
        const QStringList comandos = {
            "insert into empresa (emp_codigo, emp_fantasia, emp_diascarcad) values (1, 'MATRIZ', 30)",
            "insert into cidade (cid_codigo, cid_descricao, cid_uf) values (12, 'MARINGA', 'PR')",
            "insert into bairro (bai_codigo, bai_descricao) values (4, 'CENTRO')",
            "insert into plano (pla_codigo, pla_descricao, pla_valor) values (3, 'OURO', 50)",
            "insert into parentesco (prt_codigo, prt_descricao) values (1, 'FILHO')",
            "insert into colaborador (col_codigo, col_nome, col_paramentro, emp_codigo) values (21, 'CARLOS', '00100000', 1)",
            "insert into colaborador (col_codigo, col_nome, col_paramentro, emp_codigo) values (22, 'VERA', '00010000', 1)",
        };
        for (const QString &c : comandos) dm().executa(c);
        // Questions are answered with yes unless a test changes it, so saves and closings aren't
        // held up by a confirmation.
        respostaPergunta = BotaoSim;
    }
    qint64 valor(const QString &sql, const QVariantList &v = {})
    {
        QSqlQuery q = dm().executa(sql, v);
        // A query without rows gives -1, which can't be mistaken for a count of 0. A null column
        // reads as 0.
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // A stored member with every code the editor asks for (collector 21, seller 22).
    void membro(int codigo, const QString &nome)
    {
        // The code is used as the contract number too. The phone and the postal code are stored
        // already with their masks, so a later save of an untouched field shouldn't alter them.
        dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_situacao, "
                                    "emp_codigo, bai_codigo, cid_codigo, col_codcobrador, col_codvendedor, pla_codigo, "
                                    "pes_cep, pes_fone, pes_dtcadastro, pes_numero, pes_endereco, pes_dtvencimento, "
                                    "pes_qtdepcl) values (?, 1, ?, ?, 1, 1, 4, 12, 21, 22, 3, '87.000-000', "
                                    "'(44) 99999-0000', '2026-01-01', '1', 'RUA', '2027-01-10', 12)"),
                     {codigo, codigo, nome});
    }
    static void preenche(TFrmCadAssociado &f)
    {
        // The apostrophe is deliberate: the alteration test expects it back as an acute accent.
        // The phone and postal code below are given with little or no mask, to be formatted by the
        // screen.
        f.edNome->setText(QStringLiteral("PAULO D'ÁVILA"));
        f.edBairro->defineCodigo(4);
        f.edCidade->defineCodigo(12);
        f.edCobrador->defineCodigo(21);
        f.edCep->setText(QStringLiteral("87000-000"));
        f.edFone->setText(QStringLiteral("44999990000"));
        f.edNumero->setText(QStringLiteral("100"));
        f.edEndereco->setText(QStringLiteral("RUA B"));
        f.edPlano->defineCodigo(3);
        f.edVendedor->defineCodigo(22);
        // The date goes through the same helper that the screens use, so the field holds it in its
        // own format.
        MostraData(f.edVencimento, QDate(2027, 1, 10));
        f.edNParcela->setText(QStringLiteral("12"));
    }
};

}  // namespace

TEST_F(TelaAssociado, MenuEConsultaF2Registrados)
{
    RegistraTelasAssociado();
    EXPECT_TRUE(AcaoDisponivel(QStringLiteral("TFrmAssociado")));
    // The list must also be registered as the F2 lookup number 8, apart from its menu action.
    EXPECT_TRUE(ConsultaF2Registrada(8));
}

// Follows one member through its life: included with a dependant, altered, then opened for
// reading. The code created in the first block is what the other two open.
TEST_F(TelaAssociado, IncluiComDependenteAlteraELeSomenteLeitura)
{
    qint64 codigo = 0;
    {
        TFrmCadAssociado f(nullptr);
        // Code 0 stands for a record that doesn't exist yet. The real code is known after the
        // save.
        f.DefineModo(ModoCadastro::Inclusao, 0);
        f.show();
        EXPECT_EQ(f.edCodigo->text(), QStringLiteral("0"));
        EXPECT_EQ(f.cbEmpresa->currentText(), QStringLiteral("MATRIZ"));
        EXPECT_EQ(f.cbSituacao->currentText(), QStringLiteral("ATIVO"));
        // The place of collection starts without a choice, while company and status come with one.
        EXPECT_EQ(f.cbLocalCobranca->currentIndex(), -1);
        // The form is still empty, so this save has to be refused.
        f.btGravarClick();
        ASSERT_EQ(mensagens.size(), 1u) << "the mandatory fields listed in one message";
        EXPECT_TRUE(mensagens[0].first.contains(QStringLiteral("[Nome]")));
        EXPECT_TRUE(mensagens[0].first.contains(QStringLiteral("[Plano]")));
        mensagens.clear();
        preenche(f);
        // The dependants are on page 7. The test opens that page before it asks whether they are
        // loaded.
        f.pgComplementos->setCurrentIndex(7);
        ASSERT_TRUE(f.dependentes().carregado());

        // The dialog gets the editor's own collection, so its save adds a line there. The holder
        // has no code yet, so nothing of it can be in the database.
        TFrmCadDependente dep(&f, 1, ModoCadastro::Inclusao, f.dependentes());
        dep.show();
        EXPECT_EQ(dep.cbParentesco->currentText(), QStringLiteral("FILHO"));
        EXPECT_EQ(LeData(dep.edCadastro), QDate::currentDate());
        dep.edNome->setText(QStringLiteral("LUCAS"));
        dep.btGravarClick();
        EXPECT_TRUE(dep.bConfirmou);
        ASSERT_EQ(f.dependentes().linhas().size(), 1);
        // The first dependant of a holder gets number 1.
        EXPECT_EQ(f.dependentes().linhas()[0].codigo, 1);

        // This save stores the holder and the dependants together, as the count by the new code
        // confirms below.
        f.btGravarClick();
        EXPECT_TRUE(mensagens.empty()) << mensagens[0].first.toStdString();
        ASSERT_TRUE(f.bConfirmou);
        codigo = f.codigo();
    }
    ASSERT_GT(codigo, 0);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from dependente where pes_codigo = ?"), {codigo}), 1);
    EXPECT_EQ(valor(QStringLiteral("select emp_codigo from pessoa where pes_codigo = ? and pes_natureza = 1"), {codigo}), 1);

    {
        TFrmCadAssociado f(nullptr);
        f.DefineModo(ModoCadastro::Alteracao, codigo);
        f.show();
        // The apostrophe typed at inclusion was replaced by an acute accent, so the stored name
        // has no single quote.
        EXPECT_EQ(f.edNome->text(), QStringLiteral("PAULO D´ÁVILA"));
        // The new member was given a contract number equal to its code.
        EXPECT_EQ(f.edContrato->text(), QString::number(codigo));
        EXPECT_EQ(f.edBairro->edDescricao->text(), QStringLiteral("CENTRO"));
        EXPECT_TRUE(f.edNome->isReadOnly()) << "the name is locked until unlocked";
        EXPECT_FALSE(f.cbEmpresa->isEnabled());
        f.edFone->setText(QStringLiteral("44988887777"));
        f.mmObs->setPlainText(QStringLiteral("CLIENTE ANTIGO"));
        f.btGravarClick();
        ASSERT_TRUE(f.bConfirmou);
    }
    // The observation is a blob, so it is cast to text to be read as a string.
    QSqlQuery q = dm().executa(QStringLiteral("select pes_fone, cast(pes_vobs as blob sub_type text) from pessoa "
                                              "where pes_codigo = ? and pes_natureza = 1"),
                               {codigo});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("(44) 98888-7777"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("CLIENTE ANTIGO"));
    // The alteration leaves one entry in the SQL log under the title of the screen in this mode.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from logsql where log_tela = ?"),
                    {QStringLiteral("Cadastro de associado - modo de alteração")}),
              1);

    {
        TFrmCadAssociado f(nullptr);
        // In reading mode the fields and the dependant buttons are disabled, but the dependants
        // can still be seen.
        f.DefineModo(ModoCadastro::Leitura, codigo);
        f.show();
        EXPECT_FALSE(f.edFone->isEnabled());
        f.pgComplementos->setCurrentIndex(7);
        EXPECT_EQ(f.dbgDependente->rowCount(), 1);
        // The key the grid answers is told under it.
        EXPECT_TRUE(f.lbDicaCarencia->isVisible());
        EXPECT_EQ(f.lbDicaCarencia->text(), QStringLiteral("Pressione F8 sobre o dependente para ver sua carência."));
        EXPECT_FALSE(f.btIncluiDep->isEnabled());
        // Calls the handler directly, so it is the handler that must refuse to write and not just
        // a disabled button.
        f.btGravarClick();
    }
    // Counts the whole log this time. The one row is the alteration's, so neither the inclusion
    // nor this reading added to it.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from logsql")), 1) << "read-only writes nothing";
}

// A character the database lacks typed in the "Obs" page is refused naming
// that field, on a new member as on a stored one, and nothing is written;
// the focus is back in that field, its page shown, for the correction.
TEST_F(TelaAssociado, ObservacaoRecusadaNomeiaOCampoObs)
{
    // The refusal may leave errors in the log, which are expected here.
    errosEsperados = true;
    membro(500, QStringLiteral("ANA"));
    const QString esperado = QStringLiteral("Não é possível gravar \"pagar em €\" no campo \"Obs\": o caractere \"€\" "
                                            "(U+20AC) não existe no conjunto de caracteres do banco de dados.");
    // A new member and a stored one are saved in different ways, so the refusal is checked in
    // both.
    for (const ModoCadastro modo : {ModoCadastro::Inclusao, ModoCadastro::Alteracao}) {
        SCOPED_TRACE(modo == ModoCadastro::Inclusao ? "inclusão" : "alteração");
        mensagens.clear();
        TFrmCadAssociado f(nullptr);
        f.DefineModo(modo, modo == ModoCadastro::Inclusao ? 0 : 500);
        f.show();
        QApplication::setActiveWindow(&f);
        // The stored member is complete already. A new one has to be filled in, or the missing
        // fields would be refused before the observation is looked at.
        if (modo == ModoCadastro::Inclusao) preenche(f);
        f.pgComplementos->setCurrentWidget(f.mmObs);
        f.mmObs->setFocus();
        // Typed by keys with the focus in the memo, so the text counts as the user's change.
        teste::DigitaTexto(f.mmObs, QStringLiteral("pagar em €"));
        // Plain Tab would put a tab character in a multi-line text, so Ctrl+Tab is what leaves it.
        QTest::keyClick(f.mmObs, Qt::Key_Tab, Qt::ControlModifier);
        // Goes away from the page on purpose, so the check further down proves that the refusal
        // brought it back.
        f.pgComplementos->setCurrentIndex(0);
        teste::CliqueDoUsuario(f.btGravar);
        EXPECT_FALSE(f.bConfirmou);
        ASSERT_FALSE(mensagens.empty());
        EXPECT_TRUE(mensagens.back().first.contains(esperado)) << mensagens.back().first.toStdString();
        // The user must see the caption of the field and not the name of a database column.
        EXPECT_FALSE(mensagens.back().first.contains(QStringLiteral("pes_"))) << mensagens.back().first.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), f.mmObs);
        EXPECT_EQ(f.pgComplementos->currentWidget(), f.mmObs);
        // The one row is the member stored at the start, so the inclusion pass added nothing.
        EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoa where pes_natureza = 1")), 1);
        EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoa where pes_vobs is not null")), 0);
    }
}

// A refused text of the "Compl" page is named as the record names it ("Nº de
// cobrança"), though the page's own captions ("Nº", "Cobrança") are those
// of the address on the first page too: the focus goes to the field of the
// "Compl" page, its page shown, never to the first page's field of the same
// caption.
TEST_F(TelaAssociado, TextoRecusadoNaPaginaComplVoltaAoSeuCampo)
{
    errosEsperados = true;
    membro(500, QStringLiteral("ANA"));
    // Pairs the name expected in the message with the field it belongs to. A pointer to member is
    // used because each case builds its own form.
    struct Caso {
        const char *rotulo;
        TZNEdit *TFrmCadAssociado::*campo;
    };
    const Caso casos[] = {
        {"Endereço de cobrança", &TFrmCadAssociado::edCobEndereco},
        {"Nº de cobrança", &TFrmCadAssociado::edCobNumero},
        {"Empresa", &TFrmCadAssociado::edEmpresa},
        {"Naturalidade", &TFrmCadAssociado::edNatural},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.rotulo);
        mensagens.clear();
        TFrmCadAssociado f(nullptr);
        f.DefineModo(ModoCadastro::Alteracao, 500);
        ASSERT_TRUE(teste::MostraAtiva(&f));
        TZNEdit *campo = f.*c.campo;
        // The page is found through the field's parent, so the test doesn't depend on the order of
        // the pages.
        f.pgComplementos->setCurrentIndex(f.pgComplementos->indexOf(campo->parentWidget()));
        campo->setFocus();
        teste::DigitaTexto(campo, QStringLiteral("1€"));
        // Page and focus are both moved away before saving. If the refusal failed to restore them,
        // the focus wouldn't be on the field and the first page would still be showing.
        f.pgComplementos->setCurrentIndex(0);
        f.edNome->setFocus();
        teste::CliqueDoUsuario(f.btGravar);
        EXPECT_FALSE(f.bConfirmou);
        ASSERT_FALSE(mensagens.empty());
        EXPECT_TRUE(mensagens.back().first.contains(QStringLiteral("no campo \"%1\"").arg(QString::fromUtf8(c.rotulo))))
            << mensagens.back().first.toStdString();
        // Comparing the widget itself, and not its caption, is what tells this field from the one
        // on the first page with the same caption.
        EXPECT_EQ(QApplication::focusWidget(), campo);
        EXPECT_EQ(f.pgComplementos->currentWidget(), campo->parentWidget());
    }
}

// The dependants' grid keys and double click do only what the buttons would:
// with "Incluir", "Alterar" and "Excluir dependente" denied they open and
// change nothing.
TEST_F(TelaAssociado, TeclasDaGradeDeDependentesSoFazemOQueOsBotoesPermitidos)
{
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_situacao, "
                                "pes_endereco, emp_codigo, pla_codigo) values (50, 1, 50, 'PAULO', 1, 'RUA B', 1, 3)"));
    dm().executa(QStringLiteral("insert into dependente (pes_codigo, dep_codigo, dep_nome, prt_codigo) "
                                "values (50, 1, 'LUCAS', 1)"));
    // Lists each key or click with its permitted effect: a dependant editor in a given mode, or
    // the question about excluding. No action has both effects.
    struct Acao {
        const char *nome;
        std::function<void(TFrmCadAssociado &)> faz;
        ModoCadastro abre;  // the dependant's editor it opens when allowed
        bool pergunta;      // or the exclusion's question
    } acoes[] = {
        {"F1", [](TFrmCadAssociado &f) { QTest::keyClick(f.dbgDependente, Qt::Key_F1); }, ModoCadastro::Inclusao, false},
        {"Insert", [](TFrmCadAssociado &f) { QTest::keyClick(f.dbgDependente, Qt::Key_Insert); }, ModoCadastro::Inclusao,
         false},
        {"F2", [](TFrmCadAssociado &f) { QTest::keyClick(f.dbgDependente, Qt::Key_F2); }, ModoCadastro::Alteracao, false},
        {"duplo clique",
         [](TFrmCadAssociado &f) { emit f.dbgDependente->doubleClicked(f.dbgDependente->currentIndex()); },
         ModoCadastro::Alteracao, false},
        {"F3", [](TFrmCadAssociado &f) { QTest::keyClick(f.dbgDependente, Qt::Key_F3); }, ModoCadastro::Nenhum, true},
        {"Delete", [](TFrmCadAssociado &f) { QTest::keyClick(f.dbgDependente, Qt::Key_Delete); }, ModoCadastro::Nenhum,
         true},
    };
    // The question about excluding gets a no, so the single dependant survives each action and can
    // serve the next one.
    respostaPergunta = BotaoNao;
    for (bool permitido : {true, false}) {
        QString linha(30, u'1');
        // The positions count from 1, so 18, 19 and 20 are indexes 17 to 19 of the string.
        if (!permitido)
            for (int p : {18, 19, 20}) linha[p - 1] = u'0';
        // Set before the form is built, so its buttons and keys follow this line.
        sessao().TabelaPermissao[2] = linha;
        TFrmCadAssociado f(nullptr);
        f.DefineModo(ModoCadastro::Alteracao, 50);
        f.show();
        QApplication::setActiveWindow(&f);
        f.pgComplementos->setCurrentIndex(7);
        ASSERT_EQ(f.dbgDependente->rowCount(), 1);
        EXPECT_EQ(f.btAlteraDep->isEnabled(), permitido);
        for (const Acao &a : acoes) {
            SCOPED_TRACE(testing::Message() << a.nome << (permitido ? " permitido" : " negado"));
            // Focus and current cell are set again for each action, as the one before may have
            // opened a dialog over the grid.
            f.dbgDependente->setFocus();
            f.dbgDependente->setCurrentCell(0, 1);
            mensagens.clear();
            ModoCadastro aberto = ModoCadastro::Nenhum;
            QTimer fecha;
            // A repeating timer suits this better than a single shot, because some actions open no
            // dialog and a shot left over would fire during a later one.
            fecha.setInterval(0);
            QObject::connect(&fecha, &QTimer::timeout, [&] {
                if (auto *d = qobject_cast<TFrmCadDependente *>(QApplication::activeModalWidget())) {
                    aberto = d->modo();
                    // Rejecting the dialog asks whether to cancel the operation, so yes is needed
                    // here to close it. The answer goes back to no afterwards, for the question
                    // about excluding.
                    respostaPergunta = BotaoSim;  // "Deseja cancelar a operação ?"
                    static_cast<QDialog *>(d)->reject();
                    respostaPergunta = BotaoNao;
                }
            });
            fecha.start();
            // Blocks while an editor is open, until the timer above rejects it. Otherwise it
            // returns at once.
            a.faz(f);
            fecha.stop();
            EXPECT_EQ(aberto, permitido ? a.abre : ModoCadastro::Nenhum);
            // Other questions, such as the one about cancelling, are recorded too, so this looks
            // for the start of the exclusion's text.
            const bool perguntou = std::any_of(mensagens.begin(), mensagens.end(), [](const auto &m) {
                return m.first.startsWith(QStringLiteral("Deseja excluir"));
            });
            EXPECT_EQ(perguntou, permitido && a.pergunta);
            // Untouched in both passes: when permitted the answer was no, when denied nothing was
            // asked.
            EXPECT_FALSE(f.dependentes().linhas()[0].excluido);
        }
    }
}

TEST_F(TelaAssociado, SemGeradorNaEmpresaNaoGravaEDizOQueFalta)
{
    // The company loaded but without a generator; then no company at all (a
    // company saved without a city never loads into the session).
    sessao().InfoEmp.Emp_Razao = QStringLiteral("EMPRESA");
    sessao().InfoEmp.Emp_geradorAssoc.clear();
    // The second message quotes this code, so it's given a value that the fixture's company
    // doesn't have.
    sessao().InfoUsuario.Usr_EmpCodigo = 3;
    for (const QString &esperado :
         {GeradorNaoConfigurado,
          QStringLiteral("A empresa do usuário (código 3) não foi carregada nesta sessão: confira no cadastro de "
                         "empresas se ela existe e tem a cidade informada, e entre novamente no sistema.")}) {
        mensagens.clear();
        TFrmCadAssociado f(nullptr);
        f.DefineModo(ModoCadastro::Inclusao, 0);
        f.show();
        // The message comes as the form opens and the save button goes off, so the user learns it
        // before filling anything in.
        ASSERT_EQ(mensagens.size(), 1u);
        EXPECT_EQ(mensagens[0].first, esperado);
        EXPECT_FALSE(f.btGravar->isEnabled());
        // Empties the company in the session, so the next pass meets the second situation of the
        // list.
        sessao().InfoEmp = TInfoEmp();
    }
}

TEST_F(ServicoEndereco, CepPreencheOEnderecoDoEditor)
{
    // This test uses another fixture, so the generator, the city and the district are set up here.
    sessao().InfoEmp.Emp_geradorAssoc = QStringLiteral("GEN_ASSOCIADO");
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (12, 'MARINGÁ', 'PR')"));
    dm().executa(QStringLiteral("insert into bairro (bai_codigo, bai_descricao) values (4, 'CENTRO')"));
    // A local server answers in place of the real address service, so the test needs no network
    // and the answer is known.
    ServidorHttp servidor;
    // The address of the service is a template in which {cep} marks the place of the postal code.
    Instalacao::defineValor(ChaveServicoCep, servidor.base() + QStringLiteral("/cep/{cep}"));
    servidor.defineResposta(200, R"([{"tipo_logradouro":"Rua","logradouro":"das Flores","complemento":"",)"
                                 R"("bairro":"Centro","cidade":"Maringá"}])");
    TFrmCadAssociado f(nullptr);
    f.DefineModo(ModoCadastro::Inclusao, 0);
    f.show();
    f.edCep->setText(QStringLiteral("87020000"));
    f.btConCepClick();
    EXPECT_TRUE(mensagens.empty());
    // The kind of street and its name come in separate fields and are joined in upper case.
    EXPECT_EQ(f.edEndereco->text(), QStringLiteral("RUA DAS FLORES"));
    // The service gives names and the record keeps codes, so the city and the district are found
    // by name despite the different case: "Maringá" gives 12 and "Centro" gives 4.
    EXPECT_EQ(f.edCidade->codigo(), 12);
    EXPECT_EQ(f.edBairro->codigo(), 4);
}

TEST_F(TelaAssociado, ListaAchaOAssociadoEDevolveOContratoNaConsultaF2)
{
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_situacao) "
                                "values (40, 1, 900, 'JOANA', 1)"));
    // The same code 40 with another nature: a code alone doesn't identify a person in this table,
    // which is why many queries here also ask for pes_natureza = 1.
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (40, 2, 'FORNECEDOR')"));
    sessao().InfoCfg.Cfg_TrazerTodosAssoc = 1;
    TFrmAssociado lista(nullptr);
    lista.Pesquisa();
    EXPECT_EQ(lista.linhas(), 1) << "members only";
    ASSERT_TRUE(lista.localiza(40));

    TFrmAssociado selecao(nullptr);
    // Turns the second form into a selection list. The first one stays an ordinary list.
    PreparaFormulario(&selecao, 1, 0, 0);
    ASSERT_TRUE(selecao.modoSelecao());
    selecao.Pesquisa();
    ASSERT_TRUE(selecao.localiza(40));
    selecao.dbResultadoDblClick();
    // Code 40 and contract 900 were made different so that returning the wrong one would show.
    EXPECT_EQ(sessao().CodigoSelecionado, 900) << "the contract number, not the code";
}

// Changes of name and CPF are written when their fields are left, each with an event, without
// waiting for the save button. The handlers that run on leaving are called directly.
TEST_F(TelaAssociado, TrocasDeNomeECpfViramEventosECpfInvalidoVolta)
{
    sessao().InfoCfg.Cfg_cpfObrigatorio = 1;
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_cpfcnpj, "
                                "pes_situacao, emp_codigo) values (41, 1, 41, 'ANTIGO', '529.982.247-25', 1, 1)"));
    // Owns the CPF typed at the end, to bring up the warning about a duplicate.
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_cpfcnpj, "
                                "pes_situacao) values (42, 1, 42, 'OUTRO', '111.444.777-35', 1)"));
    TFrmCadAssociado f(nullptr);
    f.DefineModo(ModoCadastro::Alteracao, 41);
    f.show();
    ASSERT_TRUE(f.btEditaNome->isEnabled());
    // The name is locked in an existing record, and its button opens it for one change.
    f.btEditaNome->click();
    EXPECT_FALSE(f.edNome->isReadOnly());
    // A name the database cannot hold is refused, naming the character, and
    // stays open to be mended, with no event.
    errosEsperados = true;
    f.edNome->setText(QStringLiteral("NOVO NOME 😀"));
    f.edNomeExit();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens[0].first.contains(QStringLiteral("😀"))) << mensagens[0].first.toStdString();
    EXPECT_FALSE(f.edNome->isReadOnly());
    // The refusal comes before the write, so there is no event of a change that didn't happen.
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from pessoaevento where pes_codigo = 41")).toInt(), 0);
    mensagens.clear();
    errosEsperados = false;
    // The field is still open from the refused attempt, so the correction needs no new click on
    // the button.
    f.edNome->setText(QStringLiteral("NOVO NOME"));
    f.edNomeExit();
    EXPECT_TRUE(f.edNome->isReadOnly()) << "locked again";
    // The event is already in the database although the record hasn't been saved.
    QSqlQuery e = dm().executa(QStringLiteral("select pev_evento, pev_texto, pev_mostratelacad from pessoaevento "
                                              "where pes_codigo = 41"));
    ASSERT_TRUE(e.next());
    EXPECT_EQ(e.value(0).toString(), QStringLiteral("TROCA DE NOME"));
    EXPECT_EQ(e.value(1).toString(), QStringLiteral("PARA : NOVO NOME"));
    EXPECT_EQ(e.value(2).toInt(), 1);
    // The exit wrote in a transaction of its own, which must not stay open while the user goes on
    // editing.
    EXPECT_FALSE(dm().emTransacao());

    f.btEdCpf->click();
    // The valid number ends in 25, so the last check digit is wrong here.
    f.edCpf->setText(QStringLiteral("52998224724"));
    f.edCpfExit();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("CPF inválido, por favor verifique."));
    mensagens.clear();
    f.edCpf->setText(QStringLiteral("11144477735"));
    f.edCpfExit();
    // The duplicate is reported with the other contract but not refused: the event below records
    // the change.
    ASSERT_EQ(mensagens.size(), 1u) << "the duplicate warning";
    EXPECT_TRUE(mensagens[0].first.contains(QStringLiteral("Contrato: 42")));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoaevento where pes_codigo = 41 and pev_evento = "
                                   "'TROCA DE CPF' and pev_texto = 'PARA : 111.444.777-35'")),
              1);
    // The accepted change locks the field again, as with the name.
    EXPECT_TRUE(f.edCpf->isReadOnly());
}

TEST_F(TelaAssociado, DialogoDoDependenteAlteraALinhaERecalculaACarencia)
{
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_situacao, "
                                "emp_codigo) values (43, 1, 43, 'TITULAR', 1, 1)"));
    dm().executa(QStringLiteral("insert into dependente (pes_codigo, dep_codigo, dep_nome, prt_codigo, dep_dtcadastro, "
                                "dep_dtcarencia, dep_cpf) values (43, 2, 'FILHA', 1, '2026-01-05', '2026-01-05', "
                                "'111.444.777-35')"));
    // The collection is loaded straight from the database, so the dialog can be tested without the
    // holder's editor around it.
    CadastroDependentes deps;
    deps.carrega(dm(), 43, false);
    ASSERT_EQ(deps.linhas().size(), 1);
    // The last argument is the position of the line in the collection, not the dependant's number,
    // which is 2 here.
    TFrmCadDependente f(nullptr, 1, ModoCadastro::Alteracao, deps, 0);
    f.show();
    EXPECT_EQ(f.edNome->text(), QStringLiteral("FILHA"));
    EXPECT_EQ(LeTexto(f.edCpf), QStringLiteral("111.444.777-35"));
    EXPECT_TRUE(f.edCadastro->isReadOnly()) << "locked until its button";
    // The dependant has no photo, so the picture shows its placeholder.
    EXPECT_FALSE(f.imPessoa->mostrando());
    f.btEdDtCadastroClick();
    MostraData(f.edCadastro, QDate(2026, 2, 1));
    f.btGravarClick();
    ASSERT_TRUE(f.bConfirmou);
    // February 2026 has 28 days, so 30 days after the 1st is 3 March. The old grace date of 5
    // January is replaced.
    EXPECT_EQ(deps.linhas()[0].carencia, QDate(2026, 3, 3)) << "30 days of the company's grace";
    EXPECT_TRUE(deps.linhas()[0].foto.isEmpty()) << "the placeholder is no photo";
    // The change is held in memory and flagged, so the holder's save knows there is something to
    // write.
    EXPECT_TRUE(deps.pendente());
}

// An impossible date typed is refused by the date field itself, first: the
// message, the focus kept and the text left for correction; the exit that
// derives the grace period and writes the change's event never sees it, and
// F5 refuses it naming the field instead of saving today over the stored date.
TEST_F(TelaAssociado, DataDeCadastroImpossivelRecusadaAntesDaSaidaDoCampo)
{
    membro(47, QStringLiteral("DATA"));
    // The two dates are 30 days apart, so the stored record agrees with the company's grace period
    // before the test starts.
    dm().executa(QStringLiteral("update pessoa set pes_dtcadastro = '2026-08-31', pes_dtcarencia = '2026-09-30' "
                                "where pes_codigo = 47"));
    TFrmCadAssociado f(nullptr);
    f.DefineModo(ModoCadastro::Alteracao, 47);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // Kept as text to compare later: a refused date must not move the grace period.
    const QString carencia = f.edDtCarencia->text();
    f.btEdDtCadastro->setEnabled(true);  // the user's level allows the change
    f.btEdDtCadastro->click();
    // The button unlocks the field and puts the focus in it, which the keys below depend on.
    ASSERT_EQ(QApplication::focusWidget(), f.edCadastro);
    // The field already holds the stored date, so it is selected first and the typing replaces it.
    f.edCadastro->selectAll();
    QTest::keyClicks(f.edCadastro, QStringLiteral("31/09/2026"));
    // Leaving by the keyboard runs the field's own check: September has 30 days, so the 31st is
    // refused.
    QTest::keyClick(f.edCadastro, Qt::Key_Tab);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens[0].first.startsWith(QStringLiteral("Data inválida"))) << mensagens[0].first.toStdString();
    EXPECT_TRUE(mensagens[0].first.contains(QStringLiteral("31/09/2026")));
    EXPECT_EQ(QApplication::focusWidget(), f.edCadastro);
    // The text stays as typed and isn't cleared or adjusted, so the user can see what to mend.
    EXPECT_EQ(f.edCadastro->text(), QStringLiteral("31/09/2026"));
    EXPECT_FALSE(f.edCadastro->isReadOnly()) << "still the user's to correct";
    EXPECT_EQ(f.edDtCarencia->text(), carencia);
    // The exit that records a change of date didn't run.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoaevento where pes_codigo = 47")), 0);

    mensagens.clear();
    // F5 saves from within the field, without leaving it, so the refusal has to be made by the
    // save as well.
    QTest::keyClick(f.edCadastro, Qt::Key_F5);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens[0].first.startsWith(QStringLiteral("Data inválida")));
    EXPECT_FALSE(f.bConfirmou);
    // Looks for the original date, which shows that neither today nor an empty date was written
    // over it.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoa where pes_codigo = 47 and "
                                   "pes_dtcadastro = '2026-08-31'")),
              1);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoaevento where pes_codigo = 47")), 0);

    // Corrected, the exit does its work with the date taken.
    mensagens.clear();
    f.edCadastro->selectAll();
    QTest::keyClicks(f.edCadastro, QStringLiteral("30/09/2026"));
    QTest::keyClick(f.edCadastro, Qt::Key_Tab);
    EXPECT_TRUE(mensagens.empty()) << mensagens.front().first.toStdString();
    // The 30 days now count from 30 September and end on 30 October.
    EXPECT_EQ(LeData(f.edDtCarencia), QDate(2026, 10, 30)) << "30 days of the company's grace";
    // One event in all, from the accepted date. The refused attempts left none.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoaevento where pes_codigo = 47 and "
                                   "pev_evento = 'TROCA DE DATA DE CADASTRO'")),
              1);
}

// The dependant dialog the same: the refused date stays, unlocked, for the
// correction, and the save names it instead of failing.
TEST_F(TelaAssociado, DataImpossivelNoDependenteFicaParaCorrigir)
{
    CadastroDependentes deps;
    // Loaded for holder 0, who has no dependants, the collection starts empty.
    deps.carrega(dm(), 0, false);
    TFrmCadDependente f(nullptr, 1, ModoCadastro::Inclusao, deps);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.edNome->setText(QStringLiteral("LUCAS"));
    // Opens the date for editing. The dialog of a new dependant proposes today, and that is what
    // gets replaced.
    f.btEdDtCadastroClick();
    ASSERT_EQ(QApplication::focusWidget(), f.edCadastro);
    f.edCadastro->selectAll();
    QTest::keyClicks(f.edCadastro, QStringLiteral("31/09/2026"));
    QTest::keyClick(f.edCadastro, Qt::Key_Tab);
    ASSERT_EQ(mensagens.size(), 1u);
    // The message quotes the caption of the field and the text as typed.
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Data inválida em \"Dt.Cad.\": 31/09/2026."));
    EXPECT_EQ(QApplication::focusWidget(), f.edCadastro);
    EXPECT_FALSE(f.edCadastro->isReadOnly());
    mensagens.clear();
    // The save gives the same message as the field did, in a single box, and the dialog stays
    // open.
    f.btGravarClick();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Data inválida em \"Dt.Cad.\": 31/09/2026."));
    EXPECT_FALSE(f.bConfirmou);
    // No line was added, so the holder wouldn't be saved with a half-valid dependant.
    EXPECT_TRUE(deps.linhas().isEmpty());
}

// "Nasc." as the desk types it, a two-digit year read in the past: "010145"
// is the same 01/01/1945 as "01011945", with his age shown and the same block
// for the age limit of 75. A date after today is refused on leaving the field
// and on the save, naming it, and nothing is saved.
TEST_F(TelaAssociado, NascimentoComAnoDeDoisDigitosNoPassadoEFuturoRecusado)
{
    const QDate hoje = QDate::currentDate();
    // Saved members over this age are blocked, which is the effect that the accepted dates are
    // checked by.
    sessao().InfoCfg.Cfg_idadeLimite = 75;
    struct Caso {
        const char *digitado;
        const char *recusa;  // null: saved blocked for his age
    };
    // Worked out from the current day, so the last check holds whenever the test runs.
    const QString amanha = hoje.addDays(1).toString(QStringLiteral("ddMMyyyy"));
    // The short "010145" could be 2045 or 1945, and as 2045 is still ahead it is read as 1945.
    // When the user types all four digits of 2045, the year is taken as written and refused.
    const Caso casos[] = {
        {"010145", nullptr},
        {"01011945", nullptr},
        {"01012045", "Data posterior a hoje em \"Nasc.\": 01/01/2045."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado);
        mensagens.clear();
        // Empties the table so that the counts below speak of this case alone.
        dm().executa(QStringLiteral("delete from pessoa"));
        TFrmCadAssociado f(nullptr);
        f.DefineModo(ModoCadastro::Inclusao, 0);
        ASSERT_TRUE(teste::MostraAtiva(&f));
        preenche(f);
        f.edNascimento->setFocus();
        // The keys go to whichever widget has the focus, set on the line above.
        teste::DigitaNoFoco(QString::fromLatin1(c.digitado));
        QTest::keyClick(f.edNascimento, Qt::Key_Tab);
        if (c.recusa) {
            ASSERT_EQ(mensagens.size(), 1u);
            EXPECT_EQ(mensagens[0].first, QString::fromUtf8(c.recusa));
            EXPECT_EQ(QApplication::focusWidget(), f.edNascimento) << "kept for the correction";
            // Cleared so that the save has to give the refusal itself and not pass on the earlier
            // one.
            mensagens.clear();
            teste::CliqueDoUsuario(f.btGravar);
            ASSERT_FALSE(mensagens.empty());
            EXPECT_EQ(mensagens[0].first, QString::fromUtf8(c.recusa));
            EXPECT_FALSE(f.bConfirmou);
            EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoa")), 0) << "nothing saved";
            continue;
        }
        // An accepted date brings up no message on leaving the field. The notice about age comes
        // later, with the save.
        EXPECT_TRUE(mensagens.empty()) << mensagens[0].first.toStdString();
        // The short and the full form end in the same text, with the century filled in.
        EXPECT_EQ(f.edNascimento->text(), QStringLiteral("01/01/1945"));
        // The age is worked out with the program's own function, so the check doesn't expire with
        // the years. It covers what the screen shows and not the calculation itself.
        EXPECT_EQ(f.lbIdade->text(), QStringLiteral("%1 anos").arg(CalculaIdade(QDate(1945, 1, 1), hoje)));
        teste::CliqueDoUsuario(f.btGravar);
        ASSERT_TRUE(f.bConfirmou);
        ASSERT_FALSE(mensagens.empty());
        // The save goes through and then warns about the age: the limit blocks the member but
        // doesn't refuse the record.
        EXPECT_EQ(mensagens.back().first, IdadeLimiteAviso);
        // The status and the kind of block are stored together, and the kind tells this block from
        // one made by a user.
        EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoa where pes_dtnascimento = '1945-01-01' "
                                       "and pes_situacao = ? and pes_natbloqueio = ?"),
                        {Bloqueado, IdadeExcedida}),
                  1);
    }
    // Tomorrow typed whole is refused as well.
    mensagens.clear();
    TFrmCadAssociado f(nullptr);
    f.DefineModo(ModoCadastro::Inclusao, 0);
    ASSERT_TRUE(teste::MostraAtiva(&f));
    f.edNascimento->setFocus();
    teste::DigitaNoFoco(amanha);
    QTest::keyClick(f.edNascimento, Qt::Key_Tab);
    ASSERT_EQ(mensagens.size(), 1u);
    // Only the start is compared, because the date in the message changes each day.
    EXPECT_TRUE(mensagens[0].first.startsWith(QStringLiteral("Data posterior a hoje em \"Nasc.\""))) << mensagens[0].first.toStdString();
    // The limit is put back, as the session is shared state.
    sessao().InfoCfg.Cfg_idadeLimite = 0;
}

// The dependant's "Nasc." the same: a date after today is refused by the
// field and by the dialog's save, and no line is added; corrected to "050340"
// it is 05/03/1940.
TEST_F(TelaAssociado, NascimentoDoDependenteNoPassadoEFuturoRecusado)
{
    CadastroDependentes deps;
    deps.carrega(dm(), 0, false);
    TFrmCadDependente f(nullptr, 1, ModoCadastro::Inclusao, deps);
    ASSERT_TRUE(teste::MostraAtiva(&f));
    f.edNome->setText(QStringLiteral("LUCAS"));
    // Enters a birth date as a user would. Selecting the old text first lets the second call
    // replace the refused date.
    const auto digitaNascimento = [&f](const char *texto) {
        f.edNascimento->setFocus();
        f.edNascimento->selectAll();
        teste::DigitaNoFoco(QString::fromLatin1(texto));
        QTest::keyClick(f.edNascimento, Qt::Key_Tab);
    };
    // The year is complete, so it is taken as 2040 and found to be in the future.
    digitaNascimento("05032040");
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Data posterior a hoje em \"Nasc.\": 05/03/2040."));
    EXPECT_EQ(QApplication::focusWidget(), f.edNascimento);
    mensagens.clear();
    teste::CliqueDoUsuario(f.btGravar);
    // The save must repeat the refusal by itself. The box from leaving the field was cleared just
    // before.
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Data posterior a hoje em \"Nasc.\": 05/03/2040."));
    EXPECT_FALSE(f.bConfirmou);
    EXPECT_TRUE(deps.linhas().isEmpty());

    mensagens.clear();
    // The same day and month with two digits for the year: 40 is read as 1940, as 2040 lies ahead.
    digitaNascimento("050340");
    EXPECT_TRUE(mensagens.empty()) << mensagens[0].first.toStdString();
    EXPECT_EQ(f.edNascimento->text(), QStringLiteral("05/03/1940"));
    EXPECT_FALSE(f.lbIdade->text().isEmpty());
    teste::CliqueDoUsuario(f.btGravar);
    ASSERT_TRUE(f.bConfirmou);
    ASSERT_EQ(deps.linhas().size(), 1);
    // The line keeps a real date, with day 5 and month 3 in the right places.
    EXPECT_EQ(deps.linhas()[0].nascimento, QDate(1940, 3, 5));
}

// A year typed with three digits ("0101945" reads 01/01/0945) is no birth
// year: refused in the holder's "Nasc." and in the dependant's, naming the
// field, on leaving it and on the save, and nothing is saved.
TEST_F(TelaAssociado, NascimentoAntesDe1900Recusado)
{
    // Both screens must give this same text, so it is written once.
    const QString recusa = QStringLiteral("Data anterior a 1900 em \"Nasc.\": 01/01/0945.");
    {
        TFrmCadAssociado f(nullptr);
        f.DefineModo(ModoCadastro::Inclusao, 0);
        ASSERT_TRUE(teste::MostraAtiva(&f));
        preenche(f);
        f.edNascimento->setFocus();
        // The first four digits are day and month, and the remaining "945" is the year. Having
        // three digits, it doesn't get a century as "45" would.
        teste::DigitaNoFoco(QStringLiteral("0101945"));
        QTest::keyClick(f.edNascimento, Qt::Key_Tab);
        ASSERT_EQ(mensagens.size(), 1u);
        EXPECT_EQ(mensagens[0].first, recusa);
        EXPECT_EQ(QApplication::focusWidget(), f.edNascimento) << "kept for the correction";
        mensagens.clear();
        teste::CliqueDoUsuario(f.btGravar);
        // The save may show other boxes, so the refusal is checked as the first one.
        ASSERT_FALSE(mensagens.empty());
        EXPECT_EQ(mensagens[0].first, recusa);
        EXPECT_FALSE(f.bConfirmou);
        // The focus is in the field after the save too, and not just after leaving it.
        EXPECT_EQ(QApplication::focusWidget(), f.edNascimento);
        EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoa")), 0) << "nothing saved";
    }
    mensagens.clear();
    CadastroDependentes deps;
    // An empty collection again, so the check at the end shows that the refused dependant wasn't
    // added.
    deps.carrega(dm(), 0, false);
    TFrmCadDependente f(nullptr, 1, ModoCadastro::Inclusao, deps);
    ASSERT_TRUE(teste::MostraAtiva(&f));
    f.edNome->setText(QStringLiteral("LUCAS"));
    f.edNascimento->setFocus();
    teste::DigitaNoFoco(QStringLiteral("0101945"));
    QTest::keyClick(f.edNascimento, Qt::Key_Tab);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, recusa);
    EXPECT_EQ(QApplication::focusWidget(), f.edNascimento);
    mensagens.clear();
    teste::CliqueDoUsuario(f.btGravar);
    ASSERT_FALSE(mensagens.empty());
    // The holder's and the dependant's screens are expected to refuse with the same words.
    EXPECT_EQ(mensagens[0].first, recusa);
    EXPECT_FALSE(f.bConfirmou);
    EXPECT_TRUE(deps.linhas().isEmpty());
}

// A birth date an earlier version kept before 1900 (01/01/0945, "0101945"
// read with a three-digit year) is no typing of this save: the cashier goes
// through "Nasc." without changing it and leaves it without a word, and the
// record saves with the date as it was; the dependant's dialog the same.
TEST_F(TelaAssociado, NascimentoAntigoGravadoNaoImpedeAGravacao)
{
    const QDate antiga(945, 1, 1);
    // The old date is put in by SQL, since the screens would refuse it if typed.
    membro(500, QStringLiteral("JOSE"));
    dm().executa(QStringLiteral("update pessoa set pes_dtnascimento = ? where pes_codigo = 500"), {antiga});
    dm().executa(QStringLiteral("insert into dependente (pes_codigo, dep_codigo, dep_nome, prt_codigo, dep_dtcadastro, "
                                "dep_dtnascimento) values (500, 1, 'LUCAS', 1, '2020-01-01', ?)"),
                 {antiga});
    {
        TFrmCadAssociado f(nullptr);
        f.DefineModo(ModoCadastro::Alteracao, 500);
        ASSERT_TRUE(teste::MostraAtiva(&f));
        f.edNascimento->setFocus();
        // The field is entered and left without a change, which must not count as typing the date.
        QTest::keyClick(f.edNascimento, Qt::Key_Tab);
        EXPECT_TRUE(mensagens.empty()) << mensagens.front().first.toStdString();
        // The focus moved on, so the field didn't hold the user back.
        EXPECT_NE(QApplication::focusWidget(), f.edNascimento);
        // Saves with the focus back in the field, the moment at which a check on the current field
        // could get in the way.
        f.edNascimento->setFocus();
        teste::CliqueDoUsuario(f.btGravar);
        EXPECT_TRUE(f.bConfirmou) << (mensagens.empty() ? std::string() : mensagens.back().first.toStdString());
    }
    // The old date is still stored as it was, neither emptied nor corrected.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoa where pes_codigo = 500 and pes_dtnascimento = ?"),
                    {antiga}),
              1);
    mensagens.clear();
    CadastroDependentes deps;
    deps.carrega(dm(), 500, false);
    ASSERT_EQ(deps.linhas().size(), 1);
    // Position 0 is the one dependant loaded above.
    TFrmCadDependente f(nullptr, 1, ModoCadastro::Alteracao, deps, 0);
    ASSERT_TRUE(teste::MostraAtiva(&f));
    f.edNascimento->setFocus();
    QTest::keyClick(f.edNascimento, Qt::Key_Tab);
    EXPECT_TRUE(mensagens.empty()) << mensagens.front().first.toStdString();
    teste::CliqueDoUsuario(f.btGravar);
    EXPECT_TRUE(f.bConfirmou) << (mensagens.empty() ? std::string() : mensagens.back().first.toStdString());
    // The line in memory still has the old date after the dialog's save.
    EXPECT_EQ(deps.linhas()[0].nascimento, antiga);
}

// A holder whose birth date an earlier version kept in the future shows no
// age; once the database update moved it back 100 years his record shows
// it, and saving the record blocks him at the age limit of 75.
TEST_F(TelaAssociado, NascimentoCorrigidoPelaAtualizacaoMostraIdadeEBloqueiaNoLimite)
{
    sessao().InfoCfg.Cfg_idadeLimite = 75;
    const QDate hoje = QDate::currentDate();
    // Tied to the current year so the date stays in the future. In 2026, for example, it would be
    // 2045 and the corrected one 1945, an age of 81 and so over the limit of 75. The birthday on 1
    // January has passed on whatever day the test runs.
    const QDate gravada(hoje.year() + 19, 1, 1), certa = gravada.addYears(-100);
    membro(500, QStringLiteral("JOSE"));
    dm().executa(QStringLiteral("update pessoa set pes_dtnascimento = ? where pes_codigo = 500"), {gravada});
    {
        TFrmCadAssociado f(nullptr);
        f.DefineModo(ModoCadastro::Alteracao, 500);
        ASSERT_TRUE(teste::MostraAtiva(&f));
        // An age can't be worked out from a date that is still to come, so the label is left
        // empty.
        EXPECT_TRUE(f.lbIdade->text().isEmpty()) << f.lbIdade->text().toStdString();
    }
    // Takes the update script from the program's own list by its number, so the test runs the real
    // statements and not a copy of them.
    const QList<ScriptBanco> scripts = ScriptsDoPrograma();
    const auto script = std::find_if(scripts.begin(), scripts.end(), [](const ScriptBanco &s) { return s.numero == 268; });
    ASSERT_NE(script, scripts.end());
    {
        // The instructions are confirmed together, so a failure halfway leaves no partial update.
        Transacao t(dm());
        for (const QString &instrucao : InstrucoesDoScript(*script)) dm().executa(instrucao);
        t.confirma();
    }
    // The first form was closed before the update. A new one is opened to read the corrected date
    // from the database.
    TFrmCadAssociado f(nullptr);
    f.DefineModo(ModoCadastro::Alteracao, 500);
    ASSERT_TRUE(teste::MostraAtiva(&f));
    EXPECT_EQ(f.edNascimento->text(), certa.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(f.lbIdade->text(), QStringLiteral("%1 anos").arg(CalculaIdade(certa, hoje)));
    // The correction doesn't block anybody by itself. The limit is applied when the record is
    // saved.
    teste::CliqueDoUsuario(f.btGravar);
    ASSERT_TRUE(f.bConfirmou);
    ASSERT_FALSE(mensagens.empty());
    EXPECT_EQ(mensagens.back().first, IdadeLimiteAviso);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoa where pes_codigo = 500 and pes_situacao = ? "
                                   "and pes_natbloqueio = ?"),
                    {Bloqueado, IdadeExcedida}),
              1);
    sessao().InfoCfg.Cfg_idadeLimite = 0;
}

TEST_F(TelaAssociado, FotoQueATelaNaoMostraVoltaIntactaAoGravar)
{
    // Fifteen bytes that aren't a picture. The length is given so that the array holds exactly
    // these bytes.
    const QByteArray estranha("JFIF?corrompida", 15);
    // Written out in full because the helper that stores a member has no photo. The other fields
    // are those needed for the save to pass.
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_situacao, "
                                "emp_codigo, bai_codigo, cid_codigo, col_codcobrador, col_codvendedor, pla_codigo, "
                                "pes_cep, pes_fone, pes_dtcadastro, pes_numero, pes_endereco, pes_dtvencimento, "
                                "pes_qtdepcl, pes_foto) values (44, 1, 44, 'FOTO', 1, 1, 4, 12, 21, 22, 3, '87.000-000', "
                                "'(44) 99999-0000', '2026-01-01', '1', 'RUA', '2027-01-10', 12, ?)"),
                 {estranha});
    TFrmCadAssociado f(nullptr);
    f.DefineModo(ModoCadastro::Alteracao, 44);
    f.show();
    // The bytes can't be shown, so the screen looks the same as for a member without a photo.
    EXPECT_FALSE(f.imPessoa->mostrando());
    f.btGravarClick();
    ASSERT_TRUE(f.bConfirmou) << (mensagens.empty() ? "" : mensagens.back().first.toStdString());
    QSqlQuery q = dm().executa(QStringLiteral("select pes_foto from pessoa where pes_codigo = 44 and pes_natureza = 1"));
    ASSERT_TRUE(q.next());
    // The stored bytes are unchanged: the save must not take an empty picture on the screen for a
    // photo that was removed.
    EXPECT_EQ(q.value(0).toByteArray(), estranha);
}

// A member whose seller and collector were deleted from the staff list since,
// and whose slip account the user may not pick: his phone is saved, since a
// code left as stored is not checked again; a code the user changes is.
TEST_F(TelaAssociado, CodigosNaoMudadosNaoSaoConferidosDeNovo)
{
    dm().executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, emp_codigo) values (23, 'CAIXA', 1)"));
    dm().executa(QStringLiteral("insert into conta (cta_codigo, cta_descricao) values (7, 'CAIXA DA MESA')"));
    dm().executa(QStringLiteral("insert into conta (cta_codigo, cta_descricao) values (8, 'BANCO')"));
    // Links the user to account 7 alone. The member's slip account, set to 8 below, is then one
    // that this user can't choose.
    dm().executa(QStringLiteral("insert into colaboradorconta (col_codigo, cta_codigo) values (23, 7)"));
    membro(45, QStringLiteral("SEM VENDEDOR"));
    dm().executa(QStringLiteral("update pessoa set cta_boleto = 8 where pes_codigo = 45"));
    // Both are marked as deleted and not removed, so the member's codes still point to existing
    // rows.
    dm().executa(QStringLiteral("update colaborador set col_excluido = 1 where col_codigo in (21, 22)"));
    // From here on the session belongs to the restricted user, so the editor has to be opened
    // after this.
    sessao().InfoUsuario.Usr_Codigo = 23;
    sessao().InfoUsuario.Usr_TpCaixa = 0;
    {
        TFrmCadAssociado f(nullptr);
        f.DefineModo(ModoCadastro::Alteracao, 45);
        f.show();
        // The deleted seller's code is still loaded into the field. An empty field would be
        // refused or would overwrite the stored code.
        EXPECT_EQ(f.edVendedor->codigo(), 22);
        f.edFone->setText(QStringLiteral("44988887777"));
        f.btGravarClick();
        EXPECT_TRUE(f.bConfirmou) << (mensagens.empty() ? "" : mensagens.back().first.toStdString());
    }
    QSqlQuery q = dm().executa(QStringLiteral("select pes_fone, col_codvendedor, col_codcobrador, cta_boleto "
                                              "from pessoa where pes_codigo = 45 and pes_natureza = 1"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("(44) 98888-7777"));
    // The phone was changed and the three codes came through the save as they were.
    EXPECT_EQ(q.value(1).toInt(), 22);
    EXPECT_EQ(q.value(2).toInt(), 21);
    EXPECT_EQ(q.value(3).toInt(), 8);

    // A code changed to one the user may not pick is refused, nothing written.
    mensagens.clear();
    TFrmCadAssociado f(nullptr);
    f.DefineModo(ModoCadastro::Alteracao, 45);
    f.show();
    // Staff 22 is a seller and is deleted by now, so the lookup for a collector doesn't find it.
    // As the code was changed, it's checked.
    f.edCobrador->defineCodigo(22);
    f.edFone->setText(QStringLiteral("44977776666"));
    f.btGravarClick();
    EXPECT_FALSE(f.bConfirmou);
    ASSERT_FALSE(mensagens.empty());
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Cobrador não encontrado."));
    // The phone of the first save is still there, so the new phone wasn't written while the
    // collector was refused.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoa where pes_codigo = 45 and pes_fone = '(44) 98888-7777'")), 1);
    // Gives the session back the user that the fixture had set.
    sessao().InfoUsuario.Usr_Codigo = 3;
}

// The database refuses the save's commit (a lost connection at that moment):
// the screen stays with what the user changed as changed, so the next F5
// writes it, instead of closing as saved with nothing written.
TEST_F(TelaAssociado, GravacaoCujaConfirmacaoFalhouGravaNoProximoF5)
{
    membro(46, QStringLiteral("CONFIRMA"));
    // The exception is created first, because the trigger refers to it.
    dm().executa(QStringLiteral("create exception e_teste_commit 'commit recusado'"));
    // A Firebird trigger on the commit of a transaction. The updates of the save succeed and just
    // the commit fails, and the condition on the new phone lets other transactions pass.
    dm().executa(QStringLiteral("create trigger t_teste_commit on transaction commit as begin "
                                "if (exists(select 1 from pessoa where pes_codigo = 46 and pes_fone = '(44) 98888-7777')) "
                                "then exception e_teste_commit; end"));
    errosEsperados = true;
    TFrmCadAssociado f(nullptr);
    f.DefineModo(ModoCadastro::Alteracao, 46);
    f.show();
    QApplication::setActiveWindow(&f);
    f.edFone->setFocus();
    f.edFone->setText(QStringLiteral("44988887777"));
    // F5 in the field saves the record, as a user would do without reaching for the button.
    QTest::keyClick(f.edFone, Qt::Key_F5);
    EXPECT_FALSE(f.bConfirmou);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens[0].first.startsWith(QStringLiteral("Erro ao concluir essa operação"))) << mensagens[0].first.toStdString();
    // The failed commit must not leave a transaction open, or the next attempt would start inside
    // the old one.
    EXPECT_FALSE(dm().emTransacao());
    // The old phone is still stored, so the form can't consider the change as written.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoa where pes_codigo = 46 and pes_fone = '(44) 99999-0000'")), 1);

    // Stands for the connection coming back. With the trigger gone the same commit is accepted.
    dm().executa(QStringLiteral("drop trigger t_teste_commit"));
    // Nothing is typed again: the same form must still count the phone as changed, or this save
    // would have nothing to write.
    QTest::keyClick(f.edFone, Qt::Key_F5);
    EXPECT_TRUE(f.bConfirmou) << mensagens.back().first.toStdString();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoa where pes_codigo = 46 and pes_fone = '(44) 98888-7777'")), 1);
}

// A contract cancelled by an earlier version, whose dependants carry no mark
// of the cancellation: its reactivation leaves them excluded and says where
// they are restored; the member's editor lists them (in purple) and restores
// one with the dates he had, no new grace period; the others stay excluded.
TEST_F(TelaAssociado, DependenteDeContratoAntigoRestauradoNoEditorComSuasDatas)
{
    membro(60, QStringLiteral("PAULO"));
    // The holder is marked as cancelled by SQL and not through the cancellation routine, which is
    // how the dependants come to carry no mark of it.
    dm().executa(QStringLiteral("update pessoa set pes_excluido = 1, pes_situacao = 0, pes_dtcancelamento = "
                                "'2025-06-01' where pes_codigo = 60 and pes_natureza = 1"));
    // Both dependants start excluded, with a grace date 30 days after their registration. That
    // date is what the restoration has to keep.
    for (const auto &[codigo, nome] : {std::pair{1, "LUCAS"}, std::pair{2, "ANA"}})
        dm().executa(QStringLiteral("insert into dependente (pes_codigo, dep_codigo, dep_nome, prt_codigo, "
                                    "dep_dtcadastro, dep_dtcarencia, dep_excluido) values (60, ?, ?, 1, '2024-03-01', "
                                    "'2024-03-31', 1)"),
                     {codigo, QString::fromLatin1(nome)});
    const Desfecho reativado = ReativaContrato(dm(), 60, QStringLiteral("Associados cancelados"));
    ASSERT_TRUE(reativado.ok()) << reativado.texto.toStdString();
    // Reactivating succeeds but leaves the dependants out, and the message counts them for the
    // user.
    EXPECT_TRUE(reativado.texto.contains(QStringLiteral("2 dependente(s) continua(m) excluído(s)")));
    EXPECT_TRUE(reativado.texto.contains(
        QStringLiteral("abra o associado em \"Alterar\", aba \"Dependentes\" (os excluídos aparecem em roxo), "
                       "selecione-o, clique em \"Excluir\" (F3), que cancela a exclusão, e grave o associado.")))
        << reativado.texto.toStdString();

    {
        TFrmCadAssociado f(nullptr);
        f.DefineModo(ModoCadastro::Alteracao, 60);
        f.show();
        f.pgComplementos->setCurrentIndex(7);
        ASSERT_EQ(f.dbgDependente->rowCount(), 2);
        EXPECT_EQ(f.dbgDependente->item(0, 1)->text(), QStringLiteral("LUCAS"));
        // The colour is what tells the excluded lines from the others in the grid.
        EXPECT_EQ(f.dbgDependente->item(0, 1)->foreground().color(), QColor(128, 0, 128));
        ASSERT_TRUE(f.btExcluiDep->isEnabled());
        // The button works on the current line, so LUCAS is chosen first.
        f.dbgDependente->setCurrentCell(0, 1);
        mensagens.clear();
        // The same button excludes and restores. On an excluded line it asks about cancelling the
        // exclusion, and the fixture's answer is yes.
        f.btExcluiDepClick();
        ASSERT_EQ(mensagens.size(), 1u);
        EXPECT_EQ(mensagens[0].first, QStringLiteral("Deseja cancelar exclusão dependente LUCAS ?"));
        // The line loses its colour at once, before anything is saved.
        EXPECT_NE(f.dbgDependente->item(0, 1)->foreground().color(), QColor(128, 0, 128));
        mensagens.clear();
        // The restoration reaches the database with this save, as the message of the reactivation
        // tells the user.
        f.btGravarClick();
        ASSERT_TRUE(f.bConfirmou) << (mensagens.empty() ? "" : mensagens[0].first.toStdString());
    }
    // Ordered by number so that LUCAS is read first and ANA second.
    QSqlQuery q = dm().executa(QStringLiteral("select dep_codigo, dep_excluido, dep_dtcadastro, dep_dtcarencia "
                                              "from dependente where pes_codigo = 60 order by dep_codigo"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toInt(), 0) << "LUCAS restored";
    EXPECT_EQ(q.value(2).toDate(), QDate(2024, 3, 1));
    // A grace period counted again from today would be a later date than this one.
    EXPECT_EQ(q.value(3).toDate(), QDate(2024, 3, 31)) << "his grace period, not a new one";
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toInt(), 1) << "ANA stays excluded";
    // One event for the one dependant restored. ANA, who was left alone, has none.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoaevento where pes_codigo = 60 and pev_evento = "
                                   "'CANCELAMENTO DE EXCLUSÃO DE DEPENDENTE'")),
              1);
}
