/*
 * Tests the list forms against a small table of people: searching, paging, sorting, saved
 * profiles, selection, lookups, deletion and the double click that opens an editor. The fixture
 * resets the shared hooks and session and loads the list profile before a test builds its form,
 * since that state outlives the forms. Many tests go through pesquisa(), which fills the search
 * widgets, runs the search and returns the names found. Where a call opens a modal window and
 * blocks, a zero timer is queued beforehand to act inside it.
 */
#include "bancoteste.h"
#include "core/base/mensagem.h"
#include "listateste.h"

#include "core/database/cfglista.h"
#include "core/components/znstg.h"
#include "core/forms/consultaf2.h"
#include "core/forms/frmpadraomov.h"
#include "core/forms/ganchosformularios.h"
#include "core/forms/modelolista.h"
#include "core/base/sessao.h"
#include "janelacampos.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest/QTest>

#include <functional>

using namespace velkor;
using velkor::teste::ComBanco;
using velkor::teste::TFrmCadPessoaTeste;
using velkor::teste::TFrmPessoaTeste;

namespace {
class ListaPadrao : public ComBanco {
protected:
    void SetUp() override
    {
        // Must come first: the profile and the inserts below need the database that the base sets
        // up.
        ComBanco::SetUp();
        // Leaves the hooks empty, so a test starts without a Reautentica function.
        // ExcluirSemReautenticacaoNaoExclui depends on that.
        ganchosFormularios() = GanchosFormularios{};
        sessao().InfoUsuario.Usr_Codigo = 3;
        sessao().InfoUsuario.Usr_Nome = QStringLiteral("ANA");
        // Loads the profile of the same user 3 that was just put in the session; forms built
        // afterwards take their saved layout from it.
        AbreCfgLista(3);
        int codigo = 1;
        // The codes run from 1 to 4 in this order. The names share JOSE and SILVA in different
        // places, so that the search modes give different answers.
        for (const char *nome : {"JOSE DA SILVA", "SILVA JOSE", "MARIA SOUZA", "JOSEFA SILVANA"})
            dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (?, 1, ?)"),
                         {codigo++, QString::fromUtf8(nome)});
    }
    void TearDown() override
    {
        // Drops a hook set by a test before the base tears down, so it cannot reach the next test.
        ganchosFormularios() = GanchosFormularios{};
        ComBanco::TearDown();
    }

    QStringList nomes(const TFrmPadrao &f)
    {
        QStringList r;
        for (int i = 0; i < f.linhas(); ++i) r << f.valor(i, QStringLiteral("PES_NOME"));
        // Sorted so that comparisons do not depend on the order of the grid; expected lists must
        // therefore be written alphabetically.
        r.sort();
        return r;
    }
    QStringList pesquisa(TFrmPadrao &f, int modo, const QString &texto)
    {
        // Index 1 is the name field. A test that searches another field sets the widgets itself,
        // because this would override its choice.
        f.CbFiltro->setCurrentIndex(1);
        // The mode is used directly as a combo index, so the entries must stay in the order of the
        // enum values.
        f.Cbparamconsulta->setCurrentIndex(modo);
        f.EdConteudo->setText(texto);
        f.Pesquisa();
        return nomes(f);
    }
};
}  // namespace

// With no profile saved, the list opens on the name field and "que contenha", sorted by code in
// descending order. Of the codes 1 to 4, the first row is therefore 4, and the arrow in the
// heading points down.
TEST_F(ListaPadrao, UsuarioNovoTemGradePadrao)
{
    TFrmPessoaTeste f(nullptr);
    EXPECT_EQ(f.CbFiltro->count(), 3);
    EXPECT_EQ(f.CbFiltro->currentText(), QStringLiteral("Nome"));  // the second searchable field
    EXPECT_EQ(f.Cbparamconsulta->currentText(), QStringLiteral("que contenha"));
    EXPECT_EQ(f.Label16->text(), QStringLiteral("Pessoa"));
    EXPECT_EQ(f.windowTitle(), constantes::TituloSistema);
    EXPECT_EQ(f.campoOrdem(), QStringLiteral("PES_CODIGO"));
    f.show();
    EXPECT_EQ(f.dbResultado->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código ▼"));
    f.EdConteudo->clear();
    f.Pesquisa();
    ASSERT_EQ(f.linhas(), 4);
    EXPECT_EQ(f.valor(0, QStringLiteral("PES_CODIGO")), QStringLiteral("4"));  // descending
}

TEST_F(ListaPadrao, ListaEmPaginasMostraAPrimeiraELeORestoDepois)
{
    // Three more people make seven, so pages of three need three reads: 3, 3 and 1.
    for (int codigo = 5; codigo <= 7; ++codigo)
        dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (?, 1, ?)"),
                     {codigo, QStringLiteral("PESSOA %1").arg(codigo)});
    ConfiguracaoLista c = teste::ListaPessoasTeste(0);
    c.pagina = 3;
    c.chaveSql = QStringLiteral("pes_codigo");
    struct Caso {
        const char *como;
        std::function<void(TFrmPadrao &)> depois;
    };
    // Two ways to get the remaining pages: running the event loop lets the idle screen read them,
    // and doing nothing leaves it to the first call that needs them all.
    const Caso casos[] = {
        {"a tela ociosa lê as outras páginas", [](TFrmPadrao &) { QApplication::processEvents(); }},
        {"quem precisa de todas as lê na hora", [](TFrmPadrao &) {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.como);
        TFrmPadrao f(nullptr, c);
        f.EdConteudo->clear();
        f.Pesquisa();
        // Only the first page on screen, in the key's order, sorted as the profile says (descending).
        ASSERT_EQ(f.dbResultado->model()->rowCount(), 3);
        // The model is asked directly because linhas() would read the remaining pages. The first
        // page holds codes 1 to 3, shown in descending order, so 3 is on top although 7 exists.
        EXPECT_EQ(f.dbResultado->model()->index(0, 0).data(ModeloLista::PapelOrdem).toInt(), 3);
        caso.depois(f);
        // In the second case nothing has run the event loop, so linhas() itself must read the
        // missing pages before it counts.
        EXPECT_EQ(f.linhas(), 7);
        EXPECT_EQ(f.valor(0, QStringLiteral("PES_CODIGO")), QStringLiteral("7"));
        // Code 1 is now in the last row, behind the six higher codes.
        EXPECT_TRUE(f.localiza(1));
        // A narrower search replaces the pages still to come.
        f.CbFiltro->setCurrentIndex(1);
        f.Cbparamconsulta->setCurrentIndex(Contenha);
        f.EdConteudo->setText(QStringLiteral("silva"));
        f.Pesquisa();
        // Gives a page read left over from the full list the chance to arrive; if it did, names
        // without SILVA would appear below.
        QApplication::processEvents();
        EXPECT_EQ(nomes(f), (QStringList{QStringLiteral("JOSE DA SILVA"), QStringLiteral("JOSEFA SILVANA"),
                                         QStringLiteral("SILVA JOSE")}));
    }
}

TEST_F(ListaPadrao, CadaModoDePesquisa)
{
    TFrmPessoaTeste f(nullptr);
    // The parts must occur in the order typed: JOSE DA SILVA and JOSEFA SILVANA match "jose
    // silva", but SILVA JOSE does not. Lower case finds the upper-case names.
    EXPECT_EQ(pesquisa(f, Partes, QStringLiteral("jose silva")),
              (QStringList{QStringLiteral("JOSE DA SILVA"), QStringLiteral("JOSEFA SILVANA")}));
    EXPECT_EQ(pesquisa(f, Igual, QStringLiteral("silva jose")), QStringList{QStringLiteral("SILVA JOSE")});
    EXPECT_EQ(pesquisa(f, IniciadoPor, QStringLiteral("jose")),
              (QStringList{QStringLiteral("JOSE DA SILVA"), QStringLiteral("JOSEFA SILVANA")}));
    // JOSEFA SILVANA and JOSE DA SILVA contain "jose" but do not end with it.
    EXPECT_EQ(pesquisa(f, TerminadoEm, QStringLiteral("jose")), QStringList{QStringLiteral("SILVA JOSE")});
    EXPECT_EQ(pesquisa(f, Contenha, QStringLiteral("souza")), QStringList{QStringLiteral("MARIA SOUZA")});
    // An empty text is no restriction and lists all four people.
    EXPECT_EQ(pesquisa(f, Contenha, QString()).size(), 4);
}

TEST_F(ListaPadrao, TextoMaliciosoNaoEncontraNemMudaNada)
{
    TFrmPessoaTeste f(nullptr);
    // Text with quotes, a wildcard or SQL must be searched for literally. Were the third one read
    // as SQL, its condition would be true for every row and the list would not be empty.
    for (const QString &texto : {QStringLiteral("'"), QStringLiteral("%'; delete from pessoa"),
                                 QStringLiteral("' or '1'='1"), QStringLiteral("x'); drop table pessoa; --")}) {
        // Covers the modes by counting from Igual to Partes, so it relies on these being the first
        // and last enum values.
        for (int modo = Igual; modo <= Partes; ++modo) EXPECT_TRUE(pesquisa(f, modo, texto).isEmpty()) << texto.toStdString();
    }
    QSqlQuery q = dm().executa(QStringLiteral("select count(*) from pessoa"));
    ASSERT_TRUE(q.next());
    // The four people of the fixture are still there after all the searches.
    EXPECT_EQ(q.value(0).toInt(), 4);
}

TEST_F(ListaPadrao, CampoNumericoAceitaNoveDigitos)
{
    TFrmPessoaTeste f(nullptr);
    f.CbFiltro->setCurrentIndex(0);
    f.EdConteudo->clear();
    // The letter is dropped and the field stops at nine digits, so the final 0 is lost:
    // 12a34567890 becomes 123456789.
    QTest::keyClicks(f.EdConteudo, QStringLiteral("12a34567890"));
    EXPECT_EQ(f.EdConteudo->text(), QStringLiteral("123456789"));
    f.EdConteudo->setText(QStringLiteral("2"));
    f.Cbparamconsulta->setCurrentIndex(Igual);
    f.Pesquisa();
    EXPECT_EQ(nomes(f), QStringList{QStringLiteral("SILVA JOSE")});
}

TEST_F(ListaPadrao, TextoNumCampoNumericoERecusado)
{
    TFrmPessoaTeste f(nullptr);
    // Starts from a list of one row, a count that neither an empty result nor the full list of
    // four would give.
    pesquisa(f, Contenha, QStringLiteral("SOUZA"));
    ASSERT_EQ(f.linhas(), 1);
    f.CbFiltro->setCurrentIndex(0);  // Código
    f.Cbparamconsulta->setCurrentIndex(Igual);
    f.EdConteudo->setText(QStringLiteral("abc"));  // pasted past the digits-only check
    f.Pesquisa();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Para pesquisar por Código digite somente números."));
    EXPECT_EQ(f.linhas(), 1) << "nothing searched: the list is as it was";
}

TEST_F(ListaPadrao, TextoLongoDemaisERecusado)
{
    TFrmPessoaTeste f(nullptr);
    pesquisa(f, Contenha, QStringLiteral("SOUZA"));
    ASSERT_EQ(f.linhas(), 1);
    // The refused search must keep the previous row, as with the numeric field. The message gives
    // both the length, 9000, and the limit, 4000, with a dot for the thousands.
    pesquisa(f, Contenha, QString(9000, u'A'));  // pasted
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first,
              QStringLiteral("O texto da pesquisa tem 9.000 caracteres: a pesquisa aceita no máximo 4.000."));
    EXPECT_EQ(f.linhas(), 1) << "nothing searched: the list is as it was";
}

// The first form changes the layout and is closed; the second must come up the same way. The inner
// scope destroys the first form before the profile is loaded again.
TEST_F(ListaPadrao, PerfilSobreviveAReabertura)
{
    {
        TFrmPessoaTeste f(nullptr);
        f.show();
        f.Pesquisa();
        QHeaderView *h = f.dbResultado->horizontalHeader();
        // Moves the third column to the front, so Código, Nome, CPF becomes CPF, Código, Nome.
        h->moveSection(2, 0);  // CPF first
        // resizeSection() takes the logical index, which moving does not change, so 1 is still
        // Nome.
        h->resizeSection(1, 230);
        // The list starts in descending order. The first call changes the column and keeps that
        // direction, the second turns it to ascending, hence sDirecao 1 and the upward arrow after
        // reopening.
        f.OrdenacaoTitulo(1);  // sort by name, keeping the direction
        f.OrdenacaoTitulo(1);  // again: toggles
        f.CbFiltro->setCurrentIndex(2);
        f.Cbparamconsulta->setCurrentIndex(Partes);
        f.reject();
    }
    // Applying the profiles and opening them again makes the second form depend on what was
    // stored, not on what the first one left in memory.
    AplicaCfgLista();
    AbreCfgLista(3);
    TFrmPessoaTeste f(nullptr);
    f.show();
    EXPECT_EQ(f.CbFiltro->currentIndex(), 2);
    EXPECT_EQ(f.Cbparamconsulta->currentIndex(), int(Partes));
    EXPECT_EQ(f.campoOrdem(), QStringLiteral("PES_NOME"));
    EXPECT_EQ(f.sDirecao, 1);
    const auto *m = f.dbResultado->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("CPF"));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Nome ▲"));
    // The reopened grid builds its columns in the saved order, so the width given to Nome is now
    // found at index 2.
    EXPECT_EQ(f.dbResultado->columnWidth(2), 230);
    f.EdConteudo->clear();
    f.Pesquisa();
    EXPECT_EQ(f.valor(0, QStringLiteral("PES_NOME")), QStringLiteral("JOSE DA SILVA"));
}

// Closing a list normally saves its layout, which would undo the reset. The sort is changed first
// so that there is something to lose, and the stored profile must still hold order 0 and an empty
// grid after reject().
TEST_F(ListaPadrao, LimparPerfilNaoGravaAoFechar)
{
    respostaPergunta = BotaoSim;
    {
        TFrmPessoaTeste f(nullptr);
        f.OrdenacaoTitulo(1);
        f.SpeedButton1Click();
        EXPECT_EQ(mensagens.back().first, QStringLiteral("Perfil restaurado com sucesso."));
        f.reject();
    }
    const auto p = FiltraCfgLista(QStringLiteral("FrmPessoaTeste"));
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->ordem, 0);
    EXPECT_TRUE(p->grid.isEmpty());
}

TEST_F(ListaPadrao, ModoSelecaoDevolveOCodigo)
{
    // A code left by an earlier selection. Constructing the list must clear it, or a selection
    // given up could return 99.
    sessao().CodigoSelecionado = 99;
    TFrmPessoaTeste f(nullptr);
    EXPECT_EQ(sessao().CodigoSelecionado, 0);
    // Tag 100 puts the list in selection mode, where a double click returns the row's code and
    // accepts the dialog instead of opening the editor.
    DefineTag(&f, 100);
    EXPECT_TRUE(f.modoSelecao());
    pesquisa(f, Igual, QStringLiteral("MARIA SOUZA"));
    f.dbResultadoDblClick();
    EXPECT_EQ(sessao().CodigoSelecionado, 3);
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_F(ListaPadrao, DuploCliqueForaDaSelecaoAbreOCadastro)
{
    TFrmPessoaTeste f(nullptr);
    f.show();
    pesquisa(f, Igual, QStringLiteral("SILVA JOSE"));
    // The double click opens a modal editor and does not return until it closes. The timer fires
    // inside the editor's event loop and saves; without it the test would hang.
    QTimer::singleShot(0, [] {
        if (auto *cad = dynamic_cast<TFrmCadPessoaTeste *>(QApplication::activeModalWidget())) cad->btGravarClick();
    });
    f.dbResultadoDblClick();
    // The mode and key are static members of the editor class, so they can be read after the
    // editor is gone.
    EXPECT_EQ(TFrmCadPessoaTeste::modoVisto, ModoCadastro::Alteracao);
    EXPECT_EQ(TFrmCadPessoaTeste::chaveVista, 2);
    EXPECT_EQ(f.codigoAtual(), 2);  // found again after the refresh
}

// Covers the four combinations of the two buttons. Editing wins when both are enabled, reading is
// used when it is the only one, and with neither nothing opens. Return on the grid must behave as
// the double click does.
TEST_F(ListaPadrao, DuploCliqueSoAbreOQueUmBotaoPermitidoAbriria)
{
    struct Caso {
        bool alterar, leitura;
        ModoCadastro aberto;
    } casos[] = {
        {true, true, ModoCadastro::Alteracao},
        {true, false, ModoCadastro::Alteracao},
        {false, true, ModoCadastro::Leitura},
        {false, false, ModoCadastro::Nenhum},
    };
    for (const Caso &c : casos) {
        TFrmPessoaTeste f(nullptr);
        f.show();
        pesquisa(f, Igual, QStringLiteral("SILVA JOSE"));
        f.btAlterar->setEnabled(c.alterar);
        f.btLeitura->setEnabled(c.leitura);
        for (bool pelaTecla : {false, true}) {
            // Static, so it still holds the mode of the previous pass; reset to Nenhum, it shows
            // whether an editor was opened this time.
            TFrmCadPessoaTeste::modoVisto = ModoCadastro::Nenhum;
            // When no editor opens there is no active modal widget, the cast gives null and the
            // timer does nothing.
            QTimer::singleShot(0, [] {
                if (auto *cad = dynamic_cast<TFrmCadPessoaTeste *>(QApplication::activeModalWidget())) cad->btGravarClick();
            });
            if (pelaTecla) {
                QApplication::setActiveWindow(&f);
                f.dbResultado->setFocus();
                QTest::keyClick(f.dbResultado, Qt::Key_Return);
            } else {
                f.dbResultadoDblClick();
            }
            QApplication::processEvents();  // the closing timer does not outlive the case
            EXPECT_EQ(TFrmCadPessoaTeste::modoVisto, c.aberto) << c.alterar << c.leitura << pelaTecla;
            EXPECT_EQ(f.btAlterar->isEnabled(), c.alterar) << "each button stays as the permissions set it";
            EXPECT_EQ(f.btLeitura->isEnabled(), c.leitura) << c.alterar << c.leitura << pelaTecla;
        }
    }
}

TEST_F(ListaPadrao, ConsultaF2DevolveOCodigoAoCampo)
{
    // Ties kind 90 to a function that builds the list, so ConsultaF2() can open it without knowing
    // the class.
    RegistraConsultaF2(90, [](QWidget *owner) -> QDialog * { return new TFrmPessoaTeste(owner); });
    const teste::JanelaCampos janela;
    QLineEdit *codigo = janela[0];
    QLineEdit *proximo = janela[1];

    // Keeps -1 if the lookup never opens; otherwise it proves that the list was put in selection
    // mode.
    int tag = -1;
    // Capturing by reference is possible because ConsultaF2() blocks until the lookup closes, so
    // the locals are still alive when the timer fires.
    QTimer::singleShot(0, [&] {
        auto *lista = dynamic_cast<TFrmPessoaTeste *>(QApplication::activeModalWidget());
        if (!lista) return;
        tag = Tag(lista);
        lista->EdConteudo->setText(QStringLiteral("MARIA"));
        lista->Pesquisa();
        lista->dbResultadoDblClick();
    });
    // MARIA SOUZA is the third person inserted. Her code is returned and written to the field, and
    // the focus moves to the next one.
    EXPECT_EQ(ConsultaF2(90, codigo), 3);
    EXPECT_EQ(tag, 100);
    EXPECT_EQ(codigo->text(), QStringLiteral("3"));
    EXPECT_TRUE(proximo->hasFocus());

    // Esc in the lookup leaves the field as it was
    QTimer::singleShot(0, [] {
        if (auto *lista = dynamic_cast<TFrmPessoaTeste *>(QApplication::activeModalWidget()))
            QTest::keyClick(lista->EdConteudo, Qt::Key_Escape);
    });
    // Zero means nothing was chosen, and the 3 from the first lookup stays in the field.
    EXPECT_EQ(ConsultaF2(90, codigo), 0);
    EXPECT_EQ(codigo->text(), QStringLiteral("3"));

    // a kind whose screen is not built yet: nothing opens and the user is told why
    EXPECT_EQ(ConsultaF2(77, codigo), 0);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Consulta não disponível."));
    EXPECT_EQ(mensagens[0].second, int(MsgInformacao));
    EXPECT_EQ(codigo->text(), QStringLiteral("3"));
}

TEST_F(ListaPadrao, TeclasDaLista)
{
    TFrmPessoaTeste f(nullptr);
    f.show();
    QApplication::setActiveWindow(&f);
    f.EdConteudo->setFocus();
    f.EdConteudo->setText(QStringLiteral("JOSE"));
    QTest::keyClick(f.EdConteudo, Qt::Key_Return);
    EXPECT_EQ(f.linhas(), 3);
    EXPECT_TRUE(f.dbResultado->hasFocus());
    // A letter typed on the grid starts a new search: it replaces JOSE in the search field and
    // does not add to it, and the focus follows.
    QTest::keyClick(f.dbResultado, Qt::Key_M);
    EXPECT_EQ(f.EdConteudo->text(), QStringLiteral("M"));
    EXPECT_TRUE(f.EdConteudo->hasFocus());
    QTest::keyClick(f.EdConteudo, Qt::Key_F6);
    EXPECT_TRUE(f.CbFiltro->hasFocus());
    QTest::keyClick(f.CbFiltro, Qt::Key_F7);
    EXPECT_TRUE(f.Cbparamconsulta->hasFocus());
    QTest::keyClick(f.Cbparamconsulta, Qt::Key_F4);
    EXPECT_TRUE(f.EdConteudo->hasFocus());
    QTest::keyClick(f.EdConteudo, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(ListaPadrao, ExcluirSemReautenticacaoNaoExclui)
{
    TFrmPessoaTeste f(nullptr);
    pesquisa(f, Contenha, QString());
    // With no Reautentica function set, the deletion counts as not confirmed. excluidos stays at 0
    // and the button remains enabled for another try.
    f.tbexcluirClick();
    EXPECT_EQ(f.excluidos, 0);
    EXPECT_TRUE(f.tbexcluir->isEnabled());
    ganchosFormularios().Reautentica = [](QWidget *) { return true; };
    f.tbexcluirClick();
    EXPECT_EQ(f.excluidos, 1);
    // A list that has not been searched has no rows, so even with the hook granting access there
    // is nothing to delete.
    TFrmPessoaTeste vazia(nullptr);
    vazia.tbexcluirClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Não existe registro para ser excluído."));
}

TEST_F(ListaPadrao, RodaDoMouseMoveALinhaDaGrade)
{
    TFrmPessoaTeste f(nullptr);
    f.show();
    QApplication::setActiveWindow(&f);
    pesquisa(f, Contenha, QString());
    // The search leaves the focus on the grid with the first row current, which is where the wheel
    // has to start from.
    ASSERT_TRUE(f.dbResultado->hasFocus());
    ASSERT_EQ(f.dbResultado->currentIndex().row(), 0);
    const QPointF centro = f.dbResultado->viewport()->rect().center();
    // An angle delta of 120 is one notch of an ordinary wheel, negative towards the user. One
    // notch must move the current row by one, not merely scroll the view.
    QWheelEvent abaixo(centro, f.dbResultado->viewport()->mapToGlobal(centro), QPoint(), QPoint(0, -120), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
    // Goes to the viewport, the widget of a scroll area that receives wheel events from the mouse.
    QApplication::sendEvent(f.dbResultado->viewport(), &abaixo);
    EXPECT_EQ(f.dbResultado->currentIndex().row(), 1);
    QWheelEvent acima(centro, f.dbResultado->viewport()->mapToGlobal(centro), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.dbResultado->viewport(), &acima);
    EXPECT_EQ(f.dbResultado->currentIndex().row(), 0);
}

namespace {
ConfiguracaoLista movimentoTeste()
{
    ConfiguracaoLista c;
    // The profile is stored under this name, which the last test uses to read it back.
    c.nome = QStringLiteral("FrmMovTeste");
    c.titulo = QStringLiteral("Movimento");
    c.campos = {Campo(QStringLiteral("PES_CODIGO"), QStringLiteral("Código"), 1),
                Campo(QStringLiteral("PES_NOME"), QStringLiteral("Nome"), 2)};
    c.chave = QStringLiteral("PES_CODIGO");
    c.permissao = 1;  // ignored by the movement lists
    return c;
}

class TFrmMovTeste : public TFrmPadraoMov {
public:
    explicit TFrmMovTeste(QWidget *owner) : TFrmPadraoMov(owner, movimentoTeste()) {}
    QString nome;
    int alteracoes = 0;
    int leituras = 0;
    void Pesquisa() override
    {
        // The criterion comes from the member nome, as this list has no search row. An empty nome
        // gives %% and so matches every non-null name.
        CarregaConsulta(QStringLiteral("select pes_codigo, pes_nome from pessoa where pes_nome like ?"),
                        {QStringLiteral("%") + nome + QStringLiteral("%")});
        // Follows the load because it sorts the rows just read; its text is shown when there are
        // none.
        AplicaOrdenacao(QStringLiteral("Nenhum registro encontrado."));
    }

protected:
    // Counting the calls instead of opening an editor keeps the double clicks below from blocking
    // on a modal window.
    void Alterar() override { ++alteracoes; }
    void SomenteLeitura() override { ++leituras; }
};
}  // namespace

TEST_F(ListaPadrao, ListaDeMovimentoSemLinhaDePesquisa)
{
    {
        TFrmMovTeste f(nullptr);
        EXPECT_FALSE(f.pnFiltros->isVisibleTo(&f));
        EXPECT_FALSE(f.btDetalhe->isHidden());
        // No search has run yet, so there is no row to act on and both buttons answer with a
        // message.
        f.btAlterarClick();
        EXPECT_EQ(mensagens.back().first, QStringLiteral("Selecione um registro para alterar."));
        f.btLeituraClick();
        EXPECT_EQ(mensagens.back().first, QStringLiteral("Selecione um registro para leitura."));
        f.nome = QStringLiteral("NINGUEM");
        f.Pesquisa();
        EXPECT_EQ(mensagens.back().first, QStringLiteral("Nenhum registro encontrado."));
        f.nome = QStringLiteral("JOSE");
        f.Pesquisa();
        EXPECT_EQ(f.linhas(), 3);
        EXPECT_EQ(f.valor(0, QStringLiteral("PES_CODIGO")), QStringLiteral("4"));  // descending by the first column
        // With both buttons enabled the double click alters, as in the search lists.
        f.dbResultadoDblClick();
        EXPECT_EQ(f.alteracoes, 1);
        // "Alterar" and "Leitura" denied: a double click opens nothing and
        // leaves both off.
        f.btAlterar->setEnabled(false);
        f.btLeitura->setEnabled(false);
        f.dbResultadoDblClick();
        EXPECT_EQ(f.alteracoes, 1);
        EXPECT_EQ(f.leituras, 0);
        EXPECT_FALSE(f.btLeitura->isEnabled());
        // With reading alone enabled, the double click falls back to it and leaves "Alterar"
        // disabled.
        f.btLeitura->setEnabled(true);
        f.dbResultadoDblClick();
        EXPECT_EQ(f.leituras, 1);
        EXPECT_FALSE(f.btAlterar->isEnabled());
        f.btAlterar->setEnabled(true);
        // Changes the hidden search row just before closing. The saved profile must still hold 0
        // for the filter and the parameter, so a movement list does not store them.
        f.CbFiltro->setCurrentIndex(1);
        f.reject();
    }
    const auto p = FiltraCfgLista(QStringLiteral("FrmMovTeste"));
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->filtro, 0);
    EXPECT_EQ(p->parametro, 0);
}
