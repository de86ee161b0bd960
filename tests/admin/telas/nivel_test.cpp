/*
 * Drives the permission level editor and its list through real widgets, against the fixture's
 * database. The editor builds its tree from the tagged items of a live menu bar, and each toggle
 * rewrites a 30-character line of zeros and ones in its table, where position 0 is access and the
 * next ones are single rights. The list is then tested for searching, for the rights of its own
 * buttons, for refusing to delete a level in use and for serving as a lookup. Modal windows are
 * handled by timers queued before the call that opens them.
 */
#include "fixturenivel.h"

#include "admin/telas/frmcadnivelpermissao.h"
#include "admin/telas/frmempresa.h"
#include "admin/telas/frmnivelpermissao.h"
#include "admin/telas/ganchosadmin.h"
#include "admin/nivelpermissao.h"
#include "core/base/mensagem.h"
#include "core/forms/abreformulario.h"
#include "core/forms/consultaf2.h"
#include "core/forms/ganchosformularios.h"
#include "janelacampos.h"

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace velkor;
using velkor::teste::NivelNoBanco;

TEST_F(NivelNoBanco, EditorPelaJanelaComMenuVivo)
{
    QMenuBar barra;
    QMenu *cadastro = barra.addMenu(QStringLiteral("&Cadastro"));
    cadastro->menuAction()->setProperty("Tag", 1);
    cadastro->addAction(QStringLiteral("Cidade"))->setProperty("Tag", 1004);
    QMenu *ajuda = barra.addMenu(QStringLiteral("Ajuda"));
    ajuda->addAction(QStringLiteral("Sobre"));

    TFrmCadNivelPermissao cad(nullptr, &barra);
    cad.DefineModo(ModoCadastro::Inclusao, 0);
    cad.show();
    // Ajuda has no Tag and is left out of the tree, so one root remains. Its caption also loses
    // the & that marks the shortcut key in the menu.
    ASSERT_EQ(cad.tvMenu->topLevelItemCount(), 1);
    QTreeWidgetItem *raiz = cad.tvMenu->topLevelItem(0);
    EXPECT_EQ(raiz->text(0), QStringLiteral("Cadastro"));
    ASSERT_EQ(raiz->childCount(), 1);
    cad.tvMenu->setCurrentItem(raiz->child(0));
    EXPECT_EQ(cad.tvPermissao->topLevelItemCount(), 6) << "tipo 1: direitos de lista";
    // Row n of the rights tree is position n + 1 of the line, because position 0 is access itself.
    // Row 3 therefore sets position 4, and granting a right on a closed item also opens its
    // access: 10001.
    cad.AlternaDireito(cad.tvPermissao->topLevelItem(3));  // "Excluir"
    EXPECT_EQ(cad.editor().tabela[4], QStringLiteral("10001").leftJustified(30, u'0'));
    // Toggling a branch grants everything below it. The root, a plain menu, gets only its access
    // digit, while the child of kind 1 gets access plus its six rights, seven ones, replacing the
    // partial 10001.
    cad.AlternaAcessoMenu(raiz);
    EXPECT_EQ(cad.editor().tabela[1], QStringLiteral("1").leftJustified(30, u'0'));
    EXPECT_EQ(cad.editor().tabela[4], QStringLiteral("1111111").leftJustified(30, u'0'));

    cad.btGravarClick();
    EXPECT_FALSE(cad.bConfirmou) << "descrição obrigatória";
    EXPECT_TRUE(textos().last().contains(QStringLiteral("[Descrição]")));
    cad.edDescricao->setText(QStringLiteral("CAIXA NOVO"));
    // The same window is saved again after the refusal, so a failed save must keep the window
    // usable and the toggled lines in place.
    cad.btGravarClick();
    EXPECT_TRUE(cad.bConfirmou);

    TFrmNivelPermissao lista(nullptr, &barra);
    lista.Pesquisa();
    EXPECT_EQ(lista.linhas(), 2) << "o nível da fixture e o novo";
    // The filter is picked by its caption, so the test does not depend on the order of the
    // columns. The lower-case "novo" must still find CAIXA NOVO.
    lista.CbFiltro->setCurrentIndex(lista.CbFiltro->findText(QStringLiteral("Descrição")));
    lista.Cbparamconsulta->setCurrentIndex(Contenha);
    lista.EdConteudo->setText(QStringLiteral("novo"));
    lista.Pesquisa();
    ASSERT_EQ(lista.linhas(), 1) << "a busca da lista padrão, pela descrição";
    EXPECT_EQ(lista.valor(0, QStringLiteral("NVP_DESCRICAO")), QStringLiteral("CAIXA NOVO"));
}

TEST_F(NivelNoBanco, CliqueNaCaixaDoNoAlternaCliqueNoTextoSoSeleciona)
{
    QMenuBar barra;
    QMenu *cadastro = barra.addMenu(QStringLiteral("&Cadastro"));
    cadastro->menuAction()->setProperty("Tag", 1);
    cadastro->addAction(QStringLiteral("Cidade"))->setProperty("Tag", 1004);
    TFrmCadNivelPermissao cad(nullptr, &barra);
    cad.DefineModo(ModoCadastro::Inclusao, 0);
    cad.show();
    // The clicks below are aimed at rectangles computed from the laid-out tree, so the window has
    // to be on screen first. The branch is expanded as well, since an item under a collapsed
    // parent has no visible rectangle.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cad));
    cad.tvMenu->expandAll();
    QTreeWidgetItem *cidade = cad.tvMenu->topLevelItem(0)->child(0);
    // Where the user aims: the check box drawn at the left of the node, or its caption.
    const auto caixa = [](QTreeWidget *t, QTreeWidgetItem *no) {
        const QRect r = t->visualItemRect(no);
        // The point is the middle of a box as wide as a small icon, drawn 2 pixels in from the
        // left. With 16-pixel icons that is 10 pixels from the edge, well short of the 40 used for
        // the caption.
        return QPoint(r.left() + 2 + t->style()->pixelMetric(QStyle::PM_SmallIconSize) / 2, r.center().y());
    };
    const auto legenda = [](QTreeWidget *t, QTreeWidgetItem *no) {
        const QRect r = t->visualItemRect(no);
        return QPoint(r.left() + 40, r.center().y());
    };

    QTest::mouseClick(cad.tvMenu->viewport(), Qt::LeftButton, {}, legenda(cad.tvMenu, cidade));
    EXPECT_EQ(cad.tvMenu->currentItem(), cidade);
    EXPECT_EQ(cad.editor().tabela[4], QString(30, u'0')) << "o texto só seleciona";

    QTest::mouseClick(cad.tvMenu->viewport(), Qt::LeftButton, {}, caixa(cad.tvMenu, cidade));
    EXPECT_EQ(cad.editor().tabela[4], QStringLiteral("1111111").leftJustified(30, u'0'));
    ASSERT_EQ(cad.tvMenu->currentItem(), cidade);
    ASSERT_EQ(cad.tvPermissao->topLevelItemCount(), 6);

    // Clearing one right keeps the access and the others: row 3 is position 4, so 1111111 becomes
    // 1111011, and a second click restores it.
    QTreeWidgetItem *excluir = cad.tvPermissao->topLevelItem(3);
    QTest::mouseClick(cad.tvPermissao->viewport(), Qt::LeftButton, {}, caixa(cad.tvPermissao, excluir));
    EXPECT_EQ(cad.editor().tabela[4], QStringLiteral("1111011").leftJustified(30, u'0'));
    QTest::mouseClick(cad.tvPermissao->viewport(), Qt::LeftButton, {},
                      caixa(cad.tvPermissao, cad.tvPermissao->topLevelItem(3)));
    EXPECT_EQ(cad.editor().tabela[4], QStringLiteral("1111111").leftJustified(30, u'0'));

    // Clicking the box of a node that has access takes away the whole line, back to 30 zeros, and
    // not just its first digit.
    QTest::mouseClick(cad.tvMenu->viewport(), Qt::LeftButton, {}, caixa(cad.tvMenu, cidade));
    EXPECT_EQ(cad.editor().tabela[4], QString(30, u'0'));
}

TEST_F(NivelNoBanco, ListaRespeitaALinha36)
{
    InstalaGanchosAdmin();
    sessao().InfoUsuario.Usr_Nome = QStringLiteral("ANA");
    sessao().TabelaPermissao[36] = QStringLiteral("11010");
    TFrmNivelPermissao lista(nullptr, nullptr);
    EXPECT_TRUE(lista.btIncluir->isEnabled());
    EXPECT_FALSE(lista.btAlterar->isEnabled());
    EXPECT_TRUE(lista.btLeitura->isEnabled());
    EXPECT_FALSE(lista.tbexcluir->isEnabled());
}

TEST_F(NivelNoBanco, ListaRecusaNivelEmUsoAntesDePerguntar)
{
    insereNiveisEmUso();
    const int nivel = 1;
    // The list refuses before it asks anything.
    ganchosFormularios().Reautentica = [](QWidget *) { return true; };
    respostaPergunta = 0x00004000;  // Yes
    {
        TFrmNivelPermissao lista(nullptr, nullptr);
        lista.Pesquisa();
        ASSERT_TRUE(lista.localiza(nivel));
        lista.tbexcluirClick();
    }
    // The hooks are shared by the whole program, so they are put back once the list has been
    // destroyed at the end of its block. Otherwise the always-true password check would leak into
    // later tests.
    ganchosFormularios() = GanchosFormularios{};
    // Comparing the whole list of messages, not just the last, also proves that no question was
    // shown before the refusal.
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Esse nível de permissão não pode ser excluído: 2 colaboradores o utilizam.")});
    EXPECT_TRUE(CarregaNivel(dm(), nivel));
}

TEST_F(NivelNoBanco, ConsultaF2DoNivelDevolveOCodigo)
{
    InstalaGanchosAdmin();
    insereNivel(7, QStringLiteral("GERENTE"), QString());
    ASSERT_TRUE(ConsultaF2Registrada(10));
    const teste::JanelaCampos janela;
    QLineEdit *codigo = janela[0];
    QString titulo;
    // ConsultaF2 blocks until its list closes, so the choice is made from inside its loop. The
    // caption is copied out here because it can be read only while the list is open.
    QTimer::singleShot(0, [&] {
        auto *lista = qobject_cast<TFrmNivelPermissao *>(QApplication::activeModalWidget());
        if (!lista) return;
        titulo = lista->Label16->text();
        lista->CbFiltro->setCurrentIndex(lista->CbFiltro->findText(QStringLiteral("Descrição")));
        lista->Cbparamconsulta->setCurrentIndex(Contenha);
        lista->EdConteudo->setText(QStringLiteral("GER"));
        lista->Pesquisa();
        lista->dbResultadoDblClick();
        if (lista->isVisible()) lista->reject();  // nothing chosen: the test fails instead of waiting
    });
    // The double click hands the code back twice: as the return value and as the text of the
    // field.
    EXPECT_EQ(ConsultaF2(10, codigo), 7);
    EXPECT_EQ(titulo, QStringLiteral("Nível de Permissão"));
    EXPECT_EQ(codigo->text(), QStringLiteral("7"));
    EXPECT_TRUE(mensagens.empty());
}

// A list opened as a lookup shows its rows at once, before any search is typed.
TEST_F(NivelNoBanco, ListasDeConsultaMostramAsLinhasAoAbrir)
{
    InstalaGanchosAdmin();
    insereNivel(7, QStringLiteral("GERENTE"), QString());
    dm().executa(QStringLiteral("insert into empresa (emp_codigo, emp_razao, emp_fantasia, emp_situacao) "
                                "values (4, 'FILIAL LTDA', 'FILIAL', 1)"));
    const struct {
        const char *lista;
        std::function<void()> abre;
    } casos[] = {
        {"nível de permissão", [] { ConsultaF2(10, nullptr); }},
        {"empresa", [] { AbreFormulario<TFrmEmpresa>(nullptr, 1, 0, 0); }},
    };
    for (const auto &c : casos) {
        // The list searches once it is up, behind its wait window: the rows
        // are looked for over the turns of its loop, and the list closed.
        int linhas = -1;
        int voltas = 0;
        QTimer vigia;
        vigia.setInterval(0);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            auto *lista = qobject_cast<TFrmPadrao *>(QApplication::activeModalWidget());
            if (!lista || !lista->isVisible()) return;
            // An empty list is given up to 99 turns to load its rows. On the 100th it is closed
            // anyway with a count of 0, so the test fails instead of hanging.
            if (lista->linhas() == 0 && ++voltas < 100) return;
            linhas = lista->linhas();
            vigia.stop();
            lista->reject();
        });
        vigia.start();
        c.abre();
        // If the list closed by itself or never appeared, the timer is still running here. In that
        // case linhas keeps its -1 and the check fails, naming the list.
        vigia.stop();
        EXPECT_GE(linhas, 1) << c.lista;
    }
    EXPECT_TRUE(mensagens.empty());
}
