/*
 * Drives the city list, its editor, the delete with its password prompt and the F2 lookup, then
 * checks the rows, the audit table and the messages they leave. The tests start from the same two
 * cities, 12 and 13, with user 1 in the session. A modal window blocks the call that opens it, so
 * a test queues its answer on a zero-delay timer first and clicks afterwards; the answer then runs
 * inside the window's own event loop. What the answer did is checked once the click has returned.
 */
#include "fixturelogin.h"
#include "core/base/mensagem.h"

#include "admin/cadastros.h"
#include "admin/telas/frmautenticacaousuario.h"
#include "admin/telas/ganchosadmin.h"
#include "core/forms/frmregistros.h"
#include "core/database/cfglista.h"
#include "core/components/znstg.h"
#include "core/database/linhas.h"
#include "core/database/listagem.h"
#include "core/components/znedit.h"
#include "core/forms/consultaf2.h"
#include "core/forms/ganchosformularios.h"
#include "janelacampos.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest/QTest>

using namespace velkor;

namespace {
// Adds a session user, the admin hooks and two cities to the base fixture, with helpers that read
// the tables back or answer a modal window.
class Cidades : public teste::ComLogin {
protected:
    void SetUp() override
    {
        ComLogin::SetUp();
        insere(teste::Colaborador{});
        // The delete test expects this code and name joined as "1 - ANA", both in the city row and
        // in the logged SQL, so the two must change together.
        sessao().InfoUsuario.Usr_Codigo = 1;
        sessao().InfoUsuario.Usr_Nome = QStringLiteral("ANA");
        AbreCfgLista(1);
        InstalaGanchosAdmin();
        // Both cities are in PR on purpose: a search by UF must find 2 rows, and one include must
        // bring the list to 3.
        dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (12, 'MARINGA', 'PR')"));
        dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (13, 'CURITIBA', 'PR')"));
    }
    void TearDown() override
    {
        // The hooks sit in one shared object, so they are put back to an empty set here; otherwise
        // those installed by SetUp would reach the next test.
        ganchosFormularios() = GanchosFormularios{};
        ComLogin::TearDown();
    }

    // Gives the columns in select order: 0 description, 1 UF, 2 deleted flag (null read as 0), 3
    // who deleted, 4 when. An unknown code gives an empty list, on which value(i) returns an
    // invalid QVariant instead of failing.
    QVariantList cidade(qint64 codigo)
    {
        QSqlQuery q = dm().executa(QStringLiteral("select cid_descricao, cid_uf, coalesce(cid_excluido,0), "
                                                  "cid_micrologexc, cid_dthrexclusao from cidade where cid_codigo = ?"),
                                   {codigo});
        if (!q.next()) return {};
        return {q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
    }
    int linhasLog()
    {
        QSqlQuery q = dm().executa(QStringLiteral("select count(*) from logsql"));
        // A count without grouping returns one row even over an empty table, so the result of
        // next() needs no check.
        q.next();
        return q.value(0).toInt();
    }
    static std::unique_ptr<TFrmListaRegistro> listaCidades()
    {
        // The list is created without a parent, so the unique_ptr is what destroys it, at the end
        // of the caller's scope.
        return std::unique_ptr<TFrmListaRegistro>(CriaListaRegistro(QStringLiteral("Cidade"), nullptr));
    }
    // The cast gives null when the control is not a combo box, and the callers use the result
    // without checking it.
    static QComboBox *uf(TFrmCadRegistro &cad) { return qobject_cast<QComboBox *>(cad.controle(QStringLiteral("cid_uf"))); }
    // Answers the editor that the list opens.
    void respondeEditor(std::function<void(TFrmCadRegistro &)> resposta)
    {
        // Must be queued before the click that opens the editor, since that click does not return
        // until the editor closes. The answer is captured by value because the parameter is gone
        // when the timer fires. If the active modal window is not an editor the answer is skipped
        // silently, so a test has to check its effects.
        QTimer::singleShot(0, [resposta] {
            if (auto *cad = qobject_cast<TFrmCadRegistro *>(QApplication::activeModalWidget())) resposta(*cad);
        });
    }
    void respondeSenha(const QString &senha)
    {
        QTimer::singleShot(0, [senha] {
            auto *dlg = qobject_cast<TFrmAutenticacaoUsuario *>(QApplication::activeModalWidget());
            if (!dlg) return;
            dlg->EdSenha->setText(senha);
            dlg->Autenticar();
            // A refused password leaves the dialog open. Without this reject its loop would go on
            // and the delete click would never return.
            if (!dlg->bAut) dlg->reject();  // the user gives up after the refusal
        });
    }
};
}  // namespace

TEST_F(Cidades, IncluiAlteraELista)
{
    auto lista = listaCidades();
    lista->show();
    QString titulo;
    // Capturing titulo by reference works because btIncluirClick returns only after the editor
    // closes. If the answer never ran, titulo would still be empty and the check below would fail.
    respondeEditor([&titulo](TFrmCadRegistro &cad) {
        titulo = cad.windowTitle();
        EXPECT_EQ(uf(cad)->currentText(), QStringLiteral("PR"));
        EXPECT_EQ(cad.edCodigo->focusPolicy(), Qt::NoFocus) << "the code box takes no typing";
        cad.btGravarClick();  // empty description: refused, stays open
        // Typed in lower case through key events; the row is looked up below as LONDRINA, so the
        // upper-casing is tested too.
        QTest::keyClicks(cad.edDescricao, QStringLiteral("londrina"));
        uf(cad)->setCurrentText(QStringLiteral("SC"));
        cad.btGravarClick();
    });
    lista->btIncluirClick();
    EXPECT_EQ(titulo, QStringLiteral("Cadastro de cidade - modo de inclusão"));
    ASSERT_FALSE(mensagens.empty());
    EXPECT_TRUE(mensagens[0].first.contains(QStringLiteral("[Descrição]")));
    // the confirmed include searches again: the new city is listed
    ASSERT_EQ(lista->linhas(), 3);
    // The program picks the new code, so it is read back through the description.
    QSqlQuery q = dm().executa(QStringLiteral("select cid_codigo, cid_uf from cidade where cid_descricao = 'LONDRINA'"));
    ASSERT_TRUE(q.next());
    const qint64 nova = q.value(0).toLongLong();
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("SC"));
    EXPECT_EQ(linhasLog(), 0);  // cities write no audit row on insert or update

    EXPECT_EQ(lista->codigoAtual(), nova) << "the new city is the current row";
    // Puts the list on the new city, because Alterar and Leitura work on the current row.
    ASSERT_TRUE(lista->localiza(nova));
    respondeEditor([](TFrmCadRegistro &cad) {
        EXPECT_EQ(cad.edDescricao->text(), QStringLiteral("LONDRINA"));
        EXPECT_EQ(uf(cad)->currentText(), QStringLiteral("SC"));
        EXPECT_EQ(cad.edCodigo->text().toLongLong(), cad.codigo());
        cad.edDescricao->setText(QStringLiteral("LONDRINA NORTE"));
        cad.btGravarClick();
    });
    lista->btAlterarClick();
    EXPECT_EQ(cidade(nova).value(0).toString(), QStringLiteral("LONDRINA NORTE"));
    EXPECT_EQ(lista->codigoAtual(), nova);

    // Read mode opens the same editor with its description disabled. Cancel closes it, and the log
    // must still be empty afterwards.
    respondeEditor([](TFrmCadRegistro &cad) {
        EXPECT_FALSE(cad.edDescricao->isEnabled());
        cad.btCancelarClick();
    });
    lista->btLeituraClick();
    EXPECT_EQ(linhasLog(), 0);
}

TEST_F(Cidades, TelasFechadasNaoDeixamTransacaoAberta)
{
    // Firebird's number for this connection, taken now so that the other connection can look up
    // its transactions at the end.
    const qint64 conexao =
        LeLinhas(dm(), QStringLiteral("select current_connection from rdb$database")).valores[0][0].toLongLong();
    AbreEmpresasUsuario();
    {
        // The inner block destroys the list before the count, so only what remains after the
        // screens are closed is measured. Search, edit and read mode all run first.
        auto lista = listaCidades();
        lista->show();
        lista->EdConteudo->setText(QStringLiteral("MAR"));
        lista->Pesquisa();
        ASSERT_TRUE(lista->localiza(12));
        respondeEditor([](TFrmCadRegistro &cad) {
            cad.edDescricao->setText(QStringLiteral("MARINGÁ"));
            cad.btGravarClick();
        });
        lista->btAlterarClick();
        respondeEditor([](TFrmCadRegistro &cad) { cad.btCancelarClick(); });
        lista->btLeituraClick();
    }
    // Another workstation sees no transaction of this one left open (a read
    // kept open all day holds back the server's clean-up of old records).
    auto outra = banco().outraConexao();
    // Filtering by the attachment leaves out the transaction that this query itself runs in, which
    // belongs to the other connection.
    QSqlQuery q = outra->executa(QStringLiteral("select count(*) from mon$transactions where mon$attachment_id = ?"),
                                 {conexao});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

TEST_F(Cidades, ExcluiDepoisDaReautenticacaoComAuditoria)
{
    auto lista = listaCidades();
    lista->show();
    lista->EdConteudo->setText(QStringLiteral("MARINGA"));
    lista->Pesquisa();
    ASSERT_EQ(lista->codigoAtual(), 12);

    // wrong password: nothing happens
    respondeSenha(QStringLiteral("ERRADA"));
    // The password comes before the question, so a refused one ends the delete with the flag still
    // 0.
    lista->tbexcluirClick();
    EXPECT_EQ(cidade(12).value(2).toInt(), 0);

    // right password, No to the question: nothing happens
    respostaPergunta = QMessageBox::No;
    respondeSenha(QStringLiteral("SEGREDO"));
    lista->tbexcluirClick();
    EXPECT_TRUE(textos().contains(QStringLiteral("Deseja excluir essa cidade ?")));
    EXPECT_EQ(cidade(12).value(2).toInt(), 0);
    EXPECT_EQ(linhasLog(), 0);

    respostaPergunta = BotaoSim;
    respondeSenha(QStringLiteral("SEGREDO"));
    lista->tbexcluirClick();
    // The delete is logical: the row stays, so cidade(12) still finds it, now with flag 1, the
    // user and the time.
    const QVariantList c = cidade(12);
    EXPECT_EQ(c.value(2).toInt(), 1);
    EXPECT_EQ(c.value(3).toString(), QStringLiteral("1 - ANA"));
    EXPECT_FALSE(c.value(4).isNull());
    EXPECT_EQ(textos().last(), QStringLiteral("Exclusão efetuada com sucesso"));
    // Needs no filter or order: the log was empty just before this delete, so the first row is its
    // own.
    QSqlQuery q = dm().executa(QStringLiteral("select log_acao, log_tela, log_sql from logsql"));
    ASSERT_TRUE(q.next());
    // The action is U, not a delete letter, because the logged statement is an update of
    // cid_excluido.
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("U"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Cidade"));
    const QString sql = QString::fromUtf8(q.value(2).toByteArray());
    EXPECT_TRUE(sql.startsWith(QStringLiteral("update cidade set cid_excluido = 1"))) << sql.toStdString();
    // In the logged text the value stands between acute accents instead of apostrophes.
    EXPECT_TRUE(sql.contains(QStringLiteral("´1 - ANA´"))) << sql.toStdString();
    EXPECT_TRUE(sql.endsWith(QStringLiteral("where cid_codigo = 12"))) << sql.toStdString();
    // the list searched again: the deleted city is gone, and no lookup finds it
    EXPECT_EQ(lista->linhas(), 0);
    EXPECT_FALSE(BuscaDescricao(QStringLiteral("Cidade"), QStringLiteral("12")).achou);
}

TEST_F(Cidades, ConsultaF2DaCidadeEMenu)
{
    const teste::JanelaCampos janela({new TZNEdit, new QLineEdit});
    QLineEdit *edCidade = janela[0];
    QLineEdit *edDescricao = janela[1];
    EXPECT_TRUE(ConsultaF2Registrada(1));
    // Lower-case "curi" must find CURITIBA. Return on the grid picks the row and closes the list,
    // which lets ConsultaF2 return 13.
    QTimer::singleShot(0, [] {
        auto *lista = qobject_cast<TFrmListaRegistro *>(QApplication::activeModalWidget());
        if (!lista) return;
        lista->EdConteudo->setText(QStringLiteral("curi"));
        lista->Pesquisa();
        QTest::keyClick(lista->dbResultado, Qt::Key_Return);
    });
    EXPECT_EQ(ConsultaF2(1, edCidade), 13);
    EXPECT_EQ(edCidade->text(), QStringLiteral("13"));
    // After a pick the focus moves on to the next field of the window.
    EXPECT_TRUE(edDescricao->hasFocus());

    bool abriu = false;
    QTimer::singleShot(0, [&abriu] {
        auto *lista = qobject_cast<TFrmListaRegistro *>(QApplication::activeModalWidget());
        if (!lista) return;
        // Stays false if the window never opened, opened in selection mode or shows another title,
        // so one flag covers the three cases.
        abriu = !lista->modoSelecao() && lista->Label16->text() == QStringLiteral("Cidade");
        lista->TbSair->click();
    });
    AbreListaRegistro(QStringLiteral("Cidade"), nullptr);
    EXPECT_TRUE(abriu);
}

TEST_F(Cidades, PesquisaPelaUfComPadraoMaiorQueAColuna)
{
    auto lista = listaCidades();
    lista->show();
    lista->CbFiltro->setCurrentIndex(2);  // UF, a column of two characters
    // Wildcards around "pr" make a pattern longer than the two-character column, and every mode
    // must cope with that. The mode constants serve directly as combo indexes, and both seeded
    // cities match in each mode.
    for (int modo : {Contenha, Partes, IniciadoPor, Igual}) {
        lista->Cbparamconsulta->setCurrentIndex(modo);
        lista->EdConteudo->setText(QStringLiteral("pr"));
        lista->Pesquisa();
        EXPECT_EQ(lista->linhas(), 2) << modo;
    }
}
