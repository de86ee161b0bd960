/*
 * Drives the company editor, the company list and the issuer form with simulated keys and clicks
 * on a test database, then reads the stored columns back with SQL. A save goes from the typed
 * fields through the form's save button to the table, and its outcome is seen in bConfirmou, in
 * the captured messages and in the row itself. The fixture supplies the cost centre, city and
 * second generator that the editor needs, so a test starts with no company unless it inserts one.
 */
#include "bancoteste.h"

#include "admin/emitente.h"
#include "admin/empresa.h"
#include "admin/telas/frmempresa.h"
#include "admin/telas/telasconfiguracao.h"
#include "core/components/editnumerico.h"
#include "core/components/znedit.h"
#include "core/forms/campoconsulta.h"
#include "core/components/znstg.h"
#include "core/forms/consultas.h"
#include "core/base/instalacao.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace velkor;

class TelasEmpresa : public velkor::teste::ComBanco {
protected:
    void SetUp() override
    {
        // The base setup has to run first, since the lines below already use banco() and dm().
        ComBanco::SetUp();
        instalacaoComChave();
        // This sequence is created on a second connection, not on dm()'s. It gives the generator
        // combo a second entry beside GEN_ASSOCIADO, which the tests select by name.
        auto outra = banco().outraConexao();
        outra->executa(QStringLiteral("create sequence GEN_ASSOCIADO_FILIAL"));
        // Code 1 in both tables is what the tests type into the lookup fields; a different code,
        // such as 99, stands for an unknown cost centre.
        dm().executa(QStringLiteral("insert into centrocusto (ctc_codigo, ctc_descricao) values (1, 'ADMINISTRATIVO')"));
        dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (1, 'CURITIBA', 'PR')"));
    }
    void TearDown() override
    {
        // The installation file is set through a static call and not on an object of the fixture,
        // so it is reset here to keep one test's setting out of the next.
        Instalacao::defineArquivo({});
        ComBanco::TearDown();
    }

    QVariant coluna(int codigo, const QString &nome)
    {
        // A placeholder can bind a value but not a column name, so the name is joined into the
        // text and only the code is bound.
        QSqlQuery q = dm().executa(QStringLiteral("select ") + nome + QStringLiteral(" from empresa where emp_codigo = ?"),
                                   {codigo});
        // A missing row fails the test but does not stop it; value(0) then gives an invalid
        // QVariant, so look at this failure before any that follow it.
        EXPECT_TRUE(q.next());
        return q.value(0);
    }

    static void digita(QLineEdit *e, const QString &texto)
    {
        // Key events pass through the field's own input handling, such as the upper-casing that
        // turns "nova empresa" into NOVA EMPRESA. They are sent straight to the widget, which may
        // never have had focus, so editingFinished is emitted by hand to run whatever hangs on
        // leaving the field.
        e->clear();
        QTest::keyClicks(e, texto);
        emit e->editingFinished();
    }
};

TEST_F(TelasEmpresa, InclusaoCopiaRazaoNaFantasiaEGravaEmpresaAtiva)
{
    TFrmCadEmpresa tela(nullptr);
    // The mode is set before the window is shown; code 0 goes with an inclusion, as the key exists
    // only after the save.
    tela.DefineModo(ModoCadastro::Inclusao, 0);
    tela.show();
    // Only the member-code generators, the member one first; a new company
    // starts with a booklet layout that prints.
    EXPECT_EQ(tela.cbGerador->currentText(), QStringLiteral("GEN_ASSOCIADO"));
    QStringList geradores;
    // The whole list is collected and compared, so an extra generator or a changed order fails as
    // well as a missing one.
    for (int i = 0; i < tela.cbGerador->count(); ++i) geradores << tela.cbGerador->itemText(i);
    EXPECT_EQ(geradores, (QStringList{QStringLiteral("GEN_ASSOCIADO"), QStringLiteral("GEN_ASSOCIADO_FILIAL")}));
    EXPECT_EQ(tela.cbCarne->currentText(), QStringLiteral("LASER COM BARRAS"));

    digita(tela.edRazao, QStringLiteral("nova empresa"));
    EXPECT_EQ(tela.edRazao->text(), QStringLiteral("NOVA EMPRESA"));
    EXPECT_EQ(tela.edFantasia->text(), QStringLiteral("NOVA EMPRESA"));
    digita(tela.edCentroCusto->edCodigo, QStringLiteral("1"));
    // The lookup is run explicitly so the description can be checked at once. The city below gets
    // only its code, and the save must still accept it.
    tela.edCentroCusto->busca();
    EXPECT_EQ(tela.edCentroCusto->edDescricao->text(), QStringLiteral("ADMINISTRATIVO"));
    digita(tela.edCidade->edCodigo, QStringLiteral("1"));
    tela.cbGerador->setCurrentIndex(tela.cbGerador->findText(QStringLiteral("GEN_ASSOCIADO_FILIAL")));
    // Index 4 and box 6 are the only settings changed here, and both end up in emp_parametro: the
    // first character is the booklet index 4, the last is the 1 of box 6, and the zeros between
    // are the untouched settings.
    tela.cbCarne->setCurrentIndex(4);
    tela.ckContratos[6]->setChecked(true);
    tela.edMailSenha->setText(QStringLiteral("segredo"));
    QTest::mouseClick(tela.btGravar, Qt::LeftButton);

    // If the save is refused, the first captured message is printed with the failure, which tells
    // why.
    ASSERT_TRUE(tela.bConfirmou) << (mensagens.empty() ? "" : mensagens[0].first.toStdString());
    const int codigo = int(tela.codigo());
    ASSERT_GT(codigo, 0);
    // A new company has a null situation, not 1. The list must therefore count null as active,
    // which ListaMostraSoEmpresasAtivas checks.
    EXPECT_TRUE(coluna(codigo, QStringLiteral("emp_situacao")).isNull());
    EXPECT_EQ(coluna(codigo, QStringLiteral("emp_parametro")).toString(), QStringLiteral("40000000000000001"));
    EXPECT_EQ(coluna(codigo, QStringLiteral("emp_geradorassoc")).toString(), QStringLiteral("GEN_ASSOCIADO_FILIAL"));
    EXPECT_TRUE(coluna(codigo, QStringLiteral("emp_cnpj")).isNull()) << "máscara vazia grava nulo";
    // This only proves that the typed text is not what the column holds. Reading it back to the
    // same text is covered by GeradorQueSumiuFicaVisivelERecusaGravar.
    EXPECT_NE(coluna(codigo, QStringLiteral("emp_mailsenha")).toString(), QStringLiteral("segredo"));
}

// The contracts tab says which of its boxes open the DashBoard and Gráficos
// menus, hidden otherwise without a word.
TEST_F(TelasEmpresa, ContratosDizemQueCaixasAbremOsGraficos)
{
    TFrmCadEmpresa tela(nullptr);
    tela.DefineModo(ModoCadastro::Inclusao, 0);
    const auto *aviso = tela.findChild<QLabel *>(QStringLiteral("lbGraficos"));
    ASSERT_NE(aviso, nullptr);
    // Sharing the parent of the first box shows that the notice sits on the same page as the boxes
    // it speaks of.
    EXPECT_TRUE(tela.ckContratos[0]->parentWidget()->isAncestorOf(aviso));
    // The two box names are taken from the boxes themselves, so renaming a box without changing
    // the notice fails here.
    for (const QString &t : {QStringLiteral("DashBoard"), QStringLiteral("Gráficos"), tela.ckContratos[0]->text(),
                             tela.ckContratos[1]->text()})
        EXPECT_TRUE(aviso->text().contains(t)) << t.toStdString();
}

TEST_F(TelasEmpresa, CentroDeCustoDesconhecidoNaoEGravado)
{
    TFrmCadEmpresa tela(nullptr);
    tela.DefineModo(ModoCadastro::Inclusao, 0);
    tela.show();
    // hasFocus() is true only inside the active window, so the focus check further down depends on
    // this line.
    QApplication::setActiveWindow(&tela);
    digita(tela.edRazao, QStringLiteral("NOVA EMPRESA"));
    digita(tela.edCidade->edCodigo, QStringLiteral("1"));
    // setText does not emit editingFinished, unlike digita, so the unknown code is still unchecked
    // when the save button is clicked and the save has to find it.
    tela.edCentroCusto->edCodigo->setText(QStringLiteral("99"));
    QTest::mouseClick(tela.btGravar, Qt::LeftButton);
    EXPECT_FALSE(tela.bConfirmou);
    // This must be an ASSERT, because the next line indexes the first message.
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Centro de custo não encontrado."));
    EXPECT_EQ(tela.pcCadastro->currentIndex(), 1) << "the settings tab with the field comes forward";
    EXPECT_TRUE(tela.edCentroCusto->edCodigo->hasFocus());
    // The fixture inserts no company, so a count of zero means the refused save left nothing
    // behind.
    QSqlQuery q = dm().executa(QStringLiteral("select count(*) from empresa"));
    q.next();
    EXPECT_EQ(q.value(0).toInt(), 0);
}

TEST_F(TelasEmpresa, RazaoEFantasiaDigitadasComCliquesFicamSeparadas)
{
    // As a new user does: click, type, click the next field, type.
    TFrmCadEmpresa tela(nullptr);
    tela.DefineModo(ModoCadastro::Inclusao, 0);
    tela.show();
    QApplication::setActiveWindow(&tela);
    // The focus checks in clica need an active window, and activation may arrive only after some
    // events have been processed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    const auto clica = [](QLineEdit *e) {
        // The click lands four pixels from the right edge, past the end of a short text, as when a
        // user clicks the empty part of a field. The ASSERT below leaves only this lambda, so the
        // test itself goes on after a failure.
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
        ASSERT_EQ(QApplication::focusWidget(), e);
    };
    clica(tela.edRazao);
    QTest::keyClicks(tela.edRazao, QStringLiteral("assist teste ltda"));
    // No editingFinished is emitted by hand here: moving the focus by a real click must be enough
    // to copy the name.
    clica(tela.edFantasia);
    EXPECT_EQ(tela.edFantasia->text(), QStringLiteral("ASSIST TESTE LTDA")) << "a fantasia vem da razão";
    // The field already holds the copied name and was clicked, not cleared. The typed text must
    // replace that copy; appended to it, the result would be ASSIST TESTE LTDAASSIST TESTE.
    QTest::keyClicks(tela.edFantasia, QStringLiteral("assist teste"));
    EXPECT_EQ(tela.edFantasia->text(), QStringLiteral("ASSIST TESTE"));
    digita(tela.edCidade->edCodigo, QStringLiteral("1"));
    digita(tela.edCentroCusto->edCodigo, QStringLiteral("1"));
    QTest::mouseClick(tela.btGravar, Qt::LeftButton);
    ASSERT_TRUE(tela.bConfirmou) << (mensagens.empty() ? "" : mensagens[0].first.toStdString());
    const int codigo = int(tela.codigo());
    EXPECT_EQ(coluna(codigo, QStringLiteral("emp_razao")).toString(), QStringLiteral("ASSIST TESTE LTDA"));
    EXPECT_EQ(coluna(codigo, QStringLiteral("emp_fantasia")).toString(), QStringLiteral("ASSIST TESTE"));

    // The list shows each name in its own column.
    TFrmEmpresa lista(nullptr);
    lista.show();
    lista.Pesquisa();
    // localiza also makes the found row current, and currentIndex() below relies on that.
    ASSERT_TRUE(lista.localiza(codigo));
    const QAbstractItemModel *m = lista.dbResultado->model();
    const int linha = lista.dbResultado->currentIndex().row();
    // Cells are keyed by their header text, so the check does not depend on column order.
    QMap<QString, QString> celulas;
    for (int c = 0; c < m->columnCount(); ++c)
        celulas.insert(m->headerData(c, Qt::Horizontal).toString(), m->index(linha, c).data().toString());
    EXPECT_EQ(celulas.value(QStringLiteral("Razão")), QStringLiteral("ASSIST TESTE LTDA"));
    EXPECT_EQ(celulas.value(QStringLiteral("Fantasia")), QStringLiteral("ASSIST TESTE"));
}

TEST_F(TelasEmpresa, GeradorQueSumiuFicaVisivelERecusaGravar)
{
    // The row names a generator that does not exist in the database. In '21' the 2 is the booklet
    // index and the 1 the card index, as the checks on the two combos show.
    dm().executa(QStringLiteral("insert into empresa (emp_codigo, emp_razao, ctc_codigo, emp_geradorassoc, "
                                "emp_parametro, emp_vlrremocao, cid_codigo) values (4, 'ANTIGA', 1, 'GEN_APAGADO', '21', 12.5, 1)"));
    {
        Empresa e = *CarregaEmpresa(dm(), 4);
        e.mailSenha = QStringLiteral("Segredo1");
        // The password goes in through GravaEmpresa so that it is stored in the form the loader
        // expects. The generator is blanked for that save, and the update afterwards restores
        // GEN_APAGADO and '21', the state under test.
        e.geradorAssoc.clear();
        Transacao t(dm());
        ASSERT_TRUE(GravaEmpresa(dm(), e).ok());
        t.confirma();
        dm().executa(QStringLiteral("update empresa set emp_geradorassoc = 'GEN_APAGADO', emp_parametro = '21' "
                                    "where emp_codigo = 4"));
    }

    TFrmCadEmpresa tela(nullptr);
    tela.DefineModo(ModoCadastro::Alteracao, 4);
    tela.show();
    // The combo must show the stored name although no such generator is left; falling back to
    // another entry would hide the problem from the user.
    EXPECT_EQ(tela.cbGerador->currentText(), QStringLiteral("GEN_APAGADO"));
    EXPECT_EQ(tela.edMailSenha->text(), QStringLiteral("Segredo1"));
    EXPECT_EQ(tela.cbCarne->currentIndex(), 2);
    EXPECT_EQ(tela.cbCarterinha->currentIndex(), 1);
    // '21' has no characters beyond the two combos, and a missing character has to read as an
    // unchecked box.
    for (QCheckBox *c : tela.ckContratos) EXPECT_FALSE(c->isChecked());
    EXPECT_EQ(tela.edVlrRemocao->text(), QStringLiteral("12,50"));

    digita(tela.edRazao, QStringLiteral("ANTIGA ALTERADA"));
    QTest::mouseClick(tela.btGravar, Qt::LeftButton);
    EXPECT_FALSE(tela.bConfirmou);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens[0].first.contains(QStringLiteral("GEN_APAGADO")));
    // The refused save must leave the old name in the table, while the form keeps the typed one:
    // the second save below stores it without retyping.
    EXPECT_EQ(coluna(4, QStringLiteral("emp_razao")).toString(), QStringLiteral("ANTIGA"));

    tela.cbGerador->setCurrentIndex(tela.cbGerador->findText(QStringLiteral("GEN_ASSOCIADO_FILIAL")));
    QTest::mouseClick(tela.btGravar, Qt::LeftButton);
    EXPECT_TRUE(tela.bConfirmou);
    EXPECT_EQ(coluna(4, QStringLiteral("emp_razao")).toString(), QStringLiteral("ANTIGA ALTERADA"));
    EXPECT_EQ(coluna(4, QStringLiteral("emp_geradorassoc")).toString(), QStringLiteral("GEN_ASSOCIADO_FILIAL"));
    // '21' stays two characters long, where a new company gets the long string with a place for
    // the boxes.
    EXPECT_EQ(coluna(4, QStringLiteral("emp_parametro")).toString(), QStringLiteral("21"))
        << "what the user did not change is not written back";
    EXPECT_EQ(CarregaEmpresa(dm(), 4)->mailSenha, QStringLiteral("Segredo1"));
}

// A company stored without a member generator: the editor shows the first
// one, and a save of any other change stores that one, which the member
// editor needs.
TEST_F(TelasEmpresa, GeradorMostradoParaEmpresaSemGeradorEGravado)
{
    dm().executa(QStringLiteral("insert into empresa (emp_codigo, emp_razao, ctc_codigo, emp_parametro, cid_codigo) "
                                "values (5, 'SEM GERADOR', 1, '21', 1)"));
    TFrmCadEmpresa tela(nullptr);
    tela.DefineModo(ModoCadastro::Alteracao, 5);
    tela.show();
    // The user never touches the combo in this test; what it shows by itself is what must be
    // stored.
    const QString mostrado = tela.cbGerador->currentText();
    ASSERT_FALSE(mostrado.isEmpty());
    // value(0) gives an empty string for an empty list, which is why the shown text is first
    // asserted not to be empty.
    EXPECT_EQ(mostrado, CarregaGeradores(dm()).value(0));
    // The phone number is just some other change, made so that there is something to save.
    digita(tela.edFone, QStringLiteral("4433334444"));
    QTest::mouseClick(tela.btGravar, Qt::LeftButton);
    EXPECT_TRUE(tela.bConfirmou) << (mensagens.empty() ? "" : mensagens.back().first.toStdString());
    EXPECT_EQ(coluna(5, QStringLiteral("emp_geradorassoc")).toString(), mostrado);
    EXPECT_EQ(coluna(5, QStringLiteral("emp_parametro")).toString(), QStringLiteral("21"));
}

TEST_F(TelasEmpresa, ListaMostraSoEmpresasAtivas)
{
    // The three rows cover 1, null and 0. Only 0 hides a company, so two rows remain.
    dm().executa(QStringLiteral("insert into empresa (emp_codigo, emp_razao, emp_situacao) values (1, 'ATIVA', 1)"));
    dm().executa(QStringLiteral("insert into empresa (emp_codigo, emp_razao, emp_situacao) values (2, 'NOVA', null)"));
    dm().executa(QStringLiteral("insert into empresa (emp_codigo, emp_razao, emp_situacao) values (3, 'APAGADA', 0)"));
    TFrmEmpresa lista(nullptr);
    lista.show();
    lista.Pesquisa();
    EXPECT_EQ(lista.linhas(), 2);
    EXPECT_FALSE(lista.localiza(3));
}

TEST_F(TelasEmpresa, EmitenteCadastradoPeloFormulario)
{
    sessao().InfoUsuario.Usr_Codigo = 2;
    sessao().InfoUsuario.Usr_Nome = QStringLiteral("CAIXA");
    // The account comes first here and the bank last, as the two checks below show; BuscaEmitente
    // takes the bank first and the account last.
    TFrmCadEmitente tela(nullptr, QStringLiteral("5678-9"), QStringLiteral("0001"), QStringLiteral("341"));
    tela.show();
    EXPECT_EQ(tela.edBanco->text(), QStringLiteral("341"));
    EXPECT_EQ(tela.edConta->text(), QStringLiteral("5678-9"));
    EXPECT_TRUE(tela.edEmitente->text().isEmpty());
    digita(tela.edEmitente, QStringLiteral("maria silva"));
    // The eleven digits are typed bare and the field adds the punctuation, giving 123.456.789-09,
    // which is also how the value is stored.
    QTest::keyClicks(tela.edCpfCnpj, QStringLiteral("12345678909"));
    QTest::mouseClick(tela.btGravar, Qt::LeftButton);
    // The new key is left in the form for its caller. It is asserted before the query that uses
    // it.
    ASSERT_GT(tela.iCodEmitente, 0);
    EXPECT_EQ(tela.sEmitente, QStringLiteral("MARIA SILVA"));
    EXPECT_EQ(tela.sCpfCnpj, QStringLiteral("123.456.789-09"));
    QSqlQuery q = dm().executa(QStringLiteral("select emi_banco, emi_nome, emi_cpfcnpj from emitente where emi_codigo = ?"),
                               {tela.iCodEmitente});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("341"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("123.456.789-09"));
}

TEST_F(TelasEmpresa, EmitenteCanceladoNaoCadastraNadaEDevolveZero)
{
    // The lookup opens the form on its own, so the screens are registered before it is called.
    RegistraTelasConfiguracao();
    // A question raised during the lookup is answered with yes, which lets it go on as far as the
    // form.
    respostaPergunta = BotaoSim;
    // The issuer lookup opens the form modally; the user leaves it.
    QTimer::singleShot(0, [] {
        // The timer is queued before the blocking call and fires once the form's own event loop
        // runs. A failed ASSERT here leaves only the lambda.
        auto *form = qobject_cast<TFrmCadEmitente *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        QTest::mouseClick(form->btCancelar, Qt::LeftButton);
    });
    QLineEdit rg, cpf, nome;
    // Zero is the answer for no issuer. The caller's name field must stay empty too, and no row
    // may be added.
    EXPECT_EQ(BuscaEmitente(nullptr, QStringLiteral("341"), QStringLiteral("0001"), &rg, &cpf, &nome,
                            QStringLiteral("5678-9")),
              0);
    EXPECT_TRUE(nome.text().isEmpty());
    QSqlQuery q = dm().executa(QStringLiteral("select count(*) from emitente"));
    q.next();
    EXPECT_EQ(q.value(0).toInt(), 0);
}
