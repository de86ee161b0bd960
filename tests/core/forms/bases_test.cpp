/*
 * Drives the base forms with a real database and simulated keys and clicks: the record editor, the
 * list, the process dialog, the lookup field, the table binding controls to a record, and the
 * readers of typed amounts. Small subclasses act as screens, with flags that make a load fail, a
 * save fail or a save ask first. Messages are collected in mensagens and questions are answered
 * from respostaPergunta, so a test sets the answer before the click and reads the messages after
 * it. Tests of the focus show and activate the window first, since a field cannot hold it
 * otherwise.
 */
#include "bancoteste.h"
#include "cliqueusuario.h"
#include "listateste.h"

#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/base/sqlliterals.h"
#include "core/components/data.h"
#include "core/components/editnumerico.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/database/cfglista.h"
#include "core/database/gravacao.h"
#include "core/forms/apresenta.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/frmauxpadrao.h"
#include "core/forms/frmprocessopadrao.h"
#include "core/forms/ganchosformularios.h"
#include "core/forms/modelolista.h"
#include "core/forms/vinculos.h"
#include "core/shell/teclado.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSortFilterProxyModel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest/QTest>

using namespace velkor;
using velkor::teste::ComBanco;
using velkor::teste::TFrmPessoaTeste;

namespace {

// Reads the first column of the first row as a number. A query without rows gives -1, which keeps
// "no row" apart from a count of 0; a null value reads as 0.
qint64 conta(TDm &dm, const QString &sql)
{
    const Linhas l = LeLinhas(dm, sql);
    return l.vazio() ? -1 : l.valores[0].value(0).toLongLong();
}

// An editor of people: a name (mandatory), a city looked up on the second tab,
// and a save that writes the row and may fail or ask first.
class TFrmCadPessoaBase : public TFrmCadPadrao {
public:
    // Builds the two tabs in corpo, with the city on the second one, so that a test can tell
    // whether the form brings a hidden field's tab forward.
    explicit TFrmCadPessoaBase(QWidget *owner) : TFrmCadPadrao(owner)
    {
        setObjectName(QStringLiteral("FrmCadPessoaBase"));
        auto *abas = new QTabWidget(corpo);
        auto *geral = new QWidget(abas);
        auto *endereco = new QWidget(abas);
        abas->addTab(geral, QStringLiteral("Geral"));
        abas->addTab(endereco, QStringLiteral("Endereço"));
        edNome = new TZNEdit(geral);
        auto *lbNome = new QLabel(QStringLiteral("Nome"), geral);
        lbNome->setBuddy(edNome);
        DefineTag(lbNome, 1);
        (new QFormLayout(geral))->addRow(lbNome, edNome);
        edCidade = new TCampoConsulta(endereco, QStringLiteral("edCidade"), QStringLiteral("Cidade"), 1);
        (new QFormLayout(endereco))->addRow(QStringLiteral("Cidade"), edCidade);
        (new QVBoxLayout(corpo))->addWidget(abas);
        // The local variable hides the member of the same name, so without this line the member
        // would stay unset and the tests would read a wild pointer.
        this->abas = abas;
    }
    TZNEdit *edNome;
    TCampoConsulta *edCidade;
    QTabWidget *abas;
    bool falha = false;         // the save throws after writing the row
    QString pergunta;           // the save asks this first
    bool carregaFalha = false;  // the load throws
    int gravacoes = 0;

protected:
    void Carrega() override
    {
        // Throwing before the name is filled imitates a failed read. Otherwise the fixed text
        // "CARREGADO" shows a test that the load ran.
        if (carregaFalha) throw ErroBanco(QStringLiteral("falha ao ler"), QStringLiteral("select"));
        edNome->setText(QStringLiteral("CARREGADO"));
    }
    // Returns the question before touching the database, so a refused save has nothing to undo.
    // Once confirmado() is true, the same method runs through to the insert.
    Desfecho Grava() override
    {
        if (!pergunta.isEmpty() && !confirmado()) return Desfecho::confirmar(pergunta);
        // Codes start at 700 and follow the count of finished saves. The first save writes 700 +
        // 0, raises the count to 1 and then reports 699 + 1, the same 700. A city code of zero or
        // less is stored as null.
        Dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome, cid_codigo) values (?, 1, ?, ?)"),
                     {700 + gravacoes, edNome->text(), edCidade->codigo() > 0 ? QVariant(edCidade->codigo()) : QVariant()});
        // The throw comes after the insert on purpose: only then does an empty table prove that
        // the transaction was rolled back.
        if (falha) throw ErroBanco(QStringLiteral("falha forjada"), QStringLiteral("insert into pessoa"));
        ++gravacoes;
        DefineCodigo(699 + gravacoes);
        return Desfecho::feito();
    }
};

// Gives each test clean form hooks, user 3 with the list settings opened for that user, and city
// 12, the one city the lookups here can find. Code 99 therefore serves as the unknown city.
class Bases : public ComBanco {
protected:
    void SetUp() override
    {
        ComBanco::SetUp();
        // The hooks are shared by the whole program, so they are reset here and again in TearDown;
        // otherwise a hook set by one test would still act in the next.
        ganchosFormularios() = GanchosFormularios{};
        sessao().InfoUsuario.Usr_Codigo = 3;
        // Uses the same user code as the session line above; the two must stay equal.
        AbreCfgLista(3);
        dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (12, 'MARINGA', 'PR')"));
    }
    void TearDown() override
    {
        ganchosFormularios() = GanchosFormularios{};
        ComBanco::TearDown();
    }
    qint64 pessoas() { return conta(dm(), QStringLiteral("select count(*) from pessoa")); }
};

}  // namespace

TEST_F(Bases, CodigoDesconhecidoNaoEGravadoEOCampoRecebeOFoco)
{
    TFrmCadPessoaBase f(nullptr);
    f.DefineModo(ModoCadastro::Inclusao, 0);
    f.show();
    // The offscreen window must be the active one, or hasFocus() below would be false whatever the
    // form did.
    QApplication::setActiveWindow(&f);
    f.edNome->setText(QStringLiteral("ANA"));
    f.edCidade->edCodigo->setText(QStringLiteral("99"));
    // The slot is called directly, so no press moves the focus and the field's exit check does not
    // run first. The message must come from the save's own check of the codes.
    f.btGravarClick();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Cidade não encontrada."));
    EXPECT_EQ(f.abas->currentIndex(), 1) << "the tab of the field comes forward";
    EXPECT_TRUE(f.edCidade->edCodigo->hasFocus());
    EXPECT_EQ(pessoas(), 0);
    EXPECT_FALSE(f.bConfirmou);

    // The form is still open after the refusal, so correcting the code and saving again must work
    // on the same instance.
    f.edCidade->edCodigo->setText(QStringLiteral("12"));
    f.btGravarClick();
    EXPECT_TRUE(f.bConfirmou);
    EXPECT_EQ(conta(dm(), QStringLiteral("select cid_codigo from pessoa")), 12);
}

TEST_F(Bases, CodigoDesconhecidoAvisaUmaVezAoSair)
{
    TFrmCadPessoaBase f(nullptr);
    f.DefineModo(ModoCadastro::Inclusao, 0);
    f.show();
    QApplication::setActiveWindow(&f);
    // The field sits on the second tab, and a widget on a hidden tab cannot take the keyboard
    // focus.
    f.abas->setCurrentIndex(1);
    f.edCidade->edCodigo->setFocus();
    QTest::keyClicks(f.edCidade->edCodigo, QStringLiteral("99"));
    QTest::keyClick(f.edCidade->edCodigo, Qt::Key_Return);  // leaves the field
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Cidade não encontrada."));
    EXPECT_TRUE(f.edCidade->edCodigo->hasFocus()) << "the focus stays on the unknown code";
    // The code 99 has already been reported, so this second Return must pass without another
    // message; the count stays at 1.
    QTest::keyClick(f.edCidade->edCodigo, Qt::Key_Return);  // leaves it again, unchanged
    EXPECT_EQ(mensagens.size(), 1u) << "the same code is not told twice";

    f.edCidade->edCodigo->setFocus();
    // Clearing first matters, because typed keys would otherwise be added to the 99 still in the
    // field.
    f.edCidade->edCodigo->clear();
    QTest::keyClicks(f.edCidade->edCodigo, QStringLiteral("12"));
    QTest::keyClick(f.edCidade->edCodigo, Qt::Key_Return);
    EXPECT_EQ(f.edCidade->edDescricao->text(), QStringLiteral("MARINGA - PR"));
    EXPECT_EQ(mensagens.size(), 1u);

    // Emptied by the program (a refused member, a reset): the same code typed
    // again is the user's change, looked up as he leaves it.
    f.edCidade->limpa();
    // limpa() also has to forget the last code looked up. If it did not, typing 12 again would
    // count as unchanged and the description would stay empty.
    f.edCidade->edCodigo->setFocus();
    QTest::keyClicks(f.edCidade->edCodigo, QStringLiteral("12"));
    QTest::keyClick(f.edCidade->edCodigo, Qt::Key_Return);
    EXPECT_EQ(f.edCidade->edDescricao->text(), QStringLiteral("MARINGA - PR"));
}

// A click on Gravar straight from an unknown code: the press's leave tells
// it, and the save's own check of the codes stops without telling it again;
// F5 afterwards tells it once.
TEST_F(Bases, CliqueEmGravarComCodigoDesconhecidoAvisaUmaVez)
{
    TFrmCadPessoaBase f(nullptr);
    f.DefineModo(ModoCadastro::Inclusao, 0);
    ASSERT_TRUE(teste::MostraAtiva(&f));
    f.edNome->setText(QStringLiteral("ANA"));
    f.abas->setCurrentIndex(1);
    f.edCidade->edCodigo->setFocus();
    QTest::keyClicks(f.edCidade->edCodigo, QStringLiteral("99"));
    // Unlike a direct call of the slot, this goes through press and release, so the field loses
    // the focus before the button's click is handled. Two checks thus meet the same bad code, and
    // only one may speak.
    teste::CliqueDoUsuario(f.btGravar);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Cidade não encontrada."));
    EXPECT_TRUE(f.edCidade->edCodigo->hasFocus());
    EXPECT_EQ(pessoas(), 0);
    // Emptied so that the count after F5 covers that key alone.
    mensagens.clear();
    QTest::keyClick(f.edCidade->edCodigo, Qt::Key_F5);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Cidade não encontrada."));
    EXPECT_EQ(pessoas(), 0);
}

// "Unchanged" is a code whose lookup's filling the screen still shows: a
// screen that empties it as the code is typed over (a list of the member's
// dependants, the description) gets the code looked up again on the next
// leave, even the code it held; a code left as it was, with its filling
// shown, is not; a leave for the window's cancel looks up nothing.
TEST_F(Bases, CodigoRedigitadoBuscaDeNovoQuandoATelaLimpouOQueABuscaPreencheu)
{
    // Each case wires the screen to wipe one thing the lookup filled while the user types: first a
    // list kept outside the field, through aoDigitar, then the field's own description. Both must
    // lead to the same number of lookups.
    const struct {
        const char *nome;
        std::function<void(TCampoConsulta *, QStringList &)> liga;
    } casos[] = {
        {"lista limpa ao digitar",
         [](TCampoConsulta *c, QStringList &lista) { c->aoDigitar([&lista] { lista.clear(); }); }},
        {"descrição limpa pela tela",
         [](TCampoConsulta *c, QStringList &) {
             // textEdited fires for the user's typing but not for setText(), so the description is
             // wiped by keys alone and not when the program fills the code.
             QObject::connect(c->edCodigo, &QLineEdit::textEdited, c, [c] { c->edDescricao->clear(); });
         }},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        mensagens.clear();
        // Used further down, where the cancel asks its question: No keeps the window open so the
        // test can go on in the same field.
        respostaPergunta = BotaoNao;
        TFrmCadPessoaBase f(nullptr);
        f.DefineModo(ModoCadastro::Inclusao, 0);
        ASSERT_TRUE(teste::MostraAtiva(&f));
        f.abas->setCurrentIndex(1);
        QStringList lista;  // what the screen fills from the lookup
        int buscas = 0;
        // conferido marks the end of a lookup, so counting it counts the lookups. An unknown code
        // empties the list, as a real screen would do.
        QObject::connect(f.edCidade, &TCampoConsulta::conferido, &f, [&](bool achou) {
            ++buscas;
            lista = achou ? QStringList{QStringLiteral("preenchida")} : QStringList{};
        });
        caso.liga(f.edCidade, lista);
        QLineEdit *codigo = f.edCidade->edCodigo;
        // Selecting the whole text makes the typed keys replace the old code instead of extending
        // it; Return then leaves the field.
        const auto digitaESai = [&](const QString &texto) {
            codigo->setFocus();
            codigo->selectAll();
            QTest::keyClicks(codigo, texto);
            QTest::keyClick(codigo, Qt::Key_Return);
        };
        digitaESai(QStringLiteral("12"));
        EXPECT_EQ(buscas, 1);
        EXPECT_EQ(lista, QStringList{QStringLiteral("preenchida")});
        // A typo corrected back to the same code: looked up and filled again.
        codigo->setFocus();
        // End drops any selection made when the field took the focus, so Backspace removes just
        // the last digit: "12" becomes "1", and typing 2 restores "12".
        QTest::keyClick(codigo, Qt::Key_End);
        QTest::keyClick(codigo, Qt::Key_Backspace);
        QTest::keyClicks(codigo, QStringLiteral("2"));
        QTest::keyClick(codigo, Qt::Key_Return);
        EXPECT_EQ(codigo->text(), QStringLiteral("12"));
        EXPECT_EQ(buscas, 2);
        EXPECT_EQ(lista, QStringList{QStringLiteral("preenchida")});
        EXPECT_EQ(f.edCidade->edDescricao->text(), QStringLiteral("MARINGA - PR"));
        // Holds 2 at this point. The checks below compare with it to show that neither an
        // unchanged leave nor the cancel adds a lookup.
        const int antes = buscas;
        // Crossed without a change, its filling shown: nothing to look up.
        codigo->setFocus();
        QTest::keyClick(codigo, Qt::Key_Return);
        EXPECT_EQ(buscas, antes);
        // An unknown code left for the cancel: no lookup, no message but the question.
        codigo->setFocus();
        codigo->selectAll();
        QTest::keyClicks(codigo, QStringLiteral("99"));
        // The press moves the focus off a changed, unknown code, which would normally start a
        // lookup. The one message expected is the cancel question.
        teste::CliqueDoUsuario(f.btCancelar);
        EXPECT_EQ(buscas, antes);
        EXPECT_EQ(mensagens.size(), 1u);
        EXPECT_EQ(mensagens.back().first, QStringLiteral("Deseja cancelar a operação "));
        EXPECT_TRUE(f.isVisible());
        // The cancel taken back: the user is in the code again, checked as he leaves it.
        EXPECT_EQ(QApplication::focusWidget(), codigo);
        // The lookup skipped for the cancel was only put off: leaving the field in the ordinary
        // way now runs it and reports the unknown city.
        QTest::keyClick(codigo, Qt::Key_Return);
        EXPECT_EQ(buscas, antes + 1);
        EXPECT_EQ(mensagens.back().first, QStringLiteral("Cidade não encontrada."));
    }
}

TEST_F(Bases, FalhaAoGravarDesfazTudoERegistraOErro)
{
    errosEsperados = true;
    TFrmCadPessoaBase f(nullptr);
    f.DefineModo(ModoCadastro::Inclusao, 0);
    f.show();
    f.edNome->setText(QStringLiteral("ANA"));
    // The name is valid and no city is given, so the save passes its checks and reaches the insert
    // before it throws.
    f.falha = true;
    f.btGravarClick();  // the watch fails the test if the box shows inside the transaction
    ASSERT_EQ(mensagens.size(), 1u);
    // The general text, and after it what the database refused.
    EXPECT_TRUE(mensagens[0].first.startsWith(QStringLiteral("Erro ao concluir essa operação:\n"))) << mensagens[0].first.toStdString();
    // The prefix alone would tell the user nothing about the cause, so the message must be longer
    // than it.
    EXPECT_GT(mensagens[0].first.size(), QStringLiteral("Erro ao concluir essa operação:\n").size());
    EXPECT_EQ(mensagens[0].second, int(MsgErro));
    EXPECT_EQ(pessoas(), 0) << "the row written before the failure is undone";
    EXPECT_FALSE(dm().emTransacao());
    // The log entry needs both the form's object name and the database text, so that a failure can
    // be traced to its screen.
    EXPECT_TRUE(logErro().contains(QStringLiteral("FrmCadPessoaBase")));
    EXPECT_TRUE(logErro().contains(QStringLiteral("falha forjada")));
    EXPECT_FALSE(f.bConfirmou);
    // The button must come back after a failure, or the user could not try the save again.
    EXPECT_TRUE(f.btGravar->isEnabled());
}

TEST_F(Bases, GravacaoQuePerguntaSoGravaComOSim)
{
    TFrmCadPessoaBase f(nullptr);
    f.DefineModo(ModoCadastro::Inclusao, 0);
    f.show();
    f.edNome->setText(QStringLiteral("ANA"));
    f.pergunta = QStringLiteral("Confirma ?");
    // With No, Grava runs once, returns its question and is not called again, so no row is written
    // and the form stays unconfirmed.
    respostaPergunta = QMessageBox::No;
    f.btGravarClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Confirma ?"));
    EXPECT_EQ(pessoas(), 0);
    EXPECT_FALSE(f.bConfirmou);
    respostaPergunta = BotaoSim;
    f.btGravarClick();
    EXPECT_EQ(pessoas(), 1);
    EXPECT_TRUE(f.bConfirmou);
    // The refused attempt did not raise gravacoes, so the first row written still gets 700.
    EXPECT_EQ(f.codigo(), 700);
}

TEST_F(Bases, FalhaAoCarregarFechaOCadastro)
{
    errosEsperados = true;
    TFrmCadPessoaBase f(nullptr);
    f.DefineModo(ModoCadastro::Alteracao, 5);
    // Must be set before show(), because showing the form is what triggers the load.
    f.carregaFalha = true;
    f.show();
    // Lets pending events run, so that a close queued during the show has happened before
    // visibility is checked.
    QCoreApplication::processEvents();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Erro ao abrir o formulario de cadastro."));
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(logErro().contains(QStringLiteral("falha ao ler")));

    // The counterpart without the failure: the name is read right after show(), with no events
    // processed, so the load has to finish inside that call.
    TFrmCadPessoaBase ok(nullptr);
    ok.DefineModo(ModoCadastro::Leitura, 5);
    ok.show();
    EXPECT_EQ(ok.edNome->text(), QStringLiteral("CARREGADO"));
    EXPECT_FALSE(ok.edNome->isEnabled()) << "read-only look";
}

TEST_F(Bases, ListaExcluiPelaRegraEPesquisaDeNovo)
{
    for (int i = 1; i <= 2; ++i)
        dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (?, 1, ?)"),
                     {i, QStringLiteral("PESSOA %1").arg(i)});
    // Answers true at once in place of the hook's usual work, so the deletion can proceed without
    // a user.
    ganchosFormularios().Reautentica = [](QWidget *) { return true; };
    ConfiguracaoLista c = teste::ListaPessoasTeste(0);
    c.perguntaExclusao = QStringLiteral("Deseja excluir essa pessoa ?");
    int chamadas = 0;
    // Person 2 is refused before any transaction starts, while any other code is deleted through
    // ExecutaGravacao. The counter shows whether the list called the rule at all, which its
    // message alone would not.
    c.exclui = [&chamadas](TDm &dm, qint64 codigo, const QString &tela) {
        ++chamadas;
        EXPECT_EQ(tela, QStringLiteral("Pessoa"));
        if (codigo == 2) return Desfecho::recusado(QStringLiteral("Em uso."), MsgAlerta);
        return ExecutaGravacao(dm, QStringLiteral("FrmPessoa"), [&] {
            dm.executa(QStringLiteral("delete from pessoa where pes_codigo = ?"), {codigo});
            return Desfecho::feito(ExclusaoEfetuada);
        });
    };
    TFrmPadrao lista(nullptr, c);
    // The rows must be loaded before localiza() can make one of them current.
    lista.Pesquisa();
    ASSERT_EQ(lista.linhas(), 2);

    ASSERT_TRUE(lista.localiza(1));
    respostaPergunta = QMessageBox::No;
    lista.tbexcluirClick();
    EXPECT_EQ(chamadas, 0) << "No to the question: the rule does not run";
    respostaPergunta = BotaoSim;
    ASSERT_TRUE(lista.localiza(1));
    lista.tbexcluirClick();
    EXPECT_EQ(mensagens.back().first, ExclusaoEfetuada);
    EXPECT_EQ(lista.linhas(), 1) << "searched again";

    ASSERT_TRUE(lista.localiza(2));
    lista.tbexcluirClick();
    // The refusal's own text and message type reach the user unchanged, and person 2, the one row
    // left, stays listed.
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Em uso."));
    EXPECT_EQ(mensagens.back().second, int(MsgAlerta));
    EXPECT_EQ(lista.linhas(), 1);
}

TEST_F(Bases, IncluidoForaDaPesquisaApareceNaLista)
{
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (1, 1, 'BRUNO')"));
    ConfiguracaoLista c = teste::ListaPessoasTeste(0);
    c.editor = [](QWidget *owner) -> TFrmCadPadrao * { return new TFrmCadPessoaBase(owner); };
    TFrmPadrao lista(nullptr, c);
    lista.show();
    lista.EdConteudo->setText(QStringLiteral("BRU"));
    lista.Pesquisa();
    ASSERT_EQ(lista.linhas(), 1);
    // Armed before the click because btIncluirClick() blocks while the modal editor is open. The
    // timer fires inside the editor's event loop, fills in the name and saves, which lets the
    // click return. The cast gives null if another window, or none, is modal.
    QTimer::singleShot(0, [] {
        if (auto *cad = dynamic_cast<TFrmCadPessoaBase *>(QApplication::activeModalWidget())) {
            cad->edNome->setText(QStringLiteral("CARLA"));
            cad->btGravarClick();
        }
    });
    lista.btIncluirClick();
    // "CARLA" does not match the search text "BRU", so repeating the search as it was would hide
    // the new row. The list empties the text instead, which brings up both people.
    EXPECT_EQ(lista.codigoAtual(), 700) << "the saved row is listed and current";
    EXPECT_EQ(lista.linhas(), 2);
    EXPECT_TRUE(lista.EdConteudo->text().isEmpty());
}

TEST_F(Bases, GradeOrdenaPeloValorGuardado)
{
    // The three codes have different lengths so that text and number order differ. The birth day
    // is codigo % 28 + 1, always a valid January day: 9 gives the 10th, 10 the 11th and 100 the
    // 17th.
    for (int codigo : {9, 10, 100})
        dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_dtnascimento) "
                                    "values (?, 1, 'P', ?)"),
                     {codigo, QDate(2000, 1, codigo % 28 + 1)});
    ModeloLista m;
    m.defineColunas({Campo(QStringLiteral("PES_CODIGO"), QStringLiteral("Código"), 1),
                     Campo(QStringLiteral("PES_DTNASCIMENTO"), QStringLiteral("Nascimento"), 0)},
                    {QStringLiteral("PES_CODIGO"), QStringLiteral("PES_DTNASCIMENTO")});
    m.defineLinhas(LeLinhas(dm(), QStringLiteral("select pes_codigo, pes_dtnascimento from pessoa order by pes_codigo")));
    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.data(m.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("10/01/2000"));
    EXPECT_EQ(m.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Código"));
    m.marcaOrdem(QStringLiteral("PES_CODIGO"), true);
    EXPECT_EQ(m.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Código ▲"));
    // 9 < 10 < 100 as numbers, not as texts
    QSortFilterProxyModel ordem;
    ordem.setSourceModel(&m);
    // The default sort role would compare the displayed texts and order them 10, 100, 9.
    // PapelOrdem hands the proxy the stored value instead.
    ordem.setSortRole(ModeloLista::PapelOrdem);
    ordem.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(ordem.index(0, 0).data().toString(), QStringLiteral("9"));
    EXPECT_EQ(ordem.index(2, 0).data().toString(), QStringLiteral("100"));
}

namespace {
// One field for each kind of control the bindings handle. The defaults matter too: an empty Ficha
// is shown below to check how zero and a null date appear.
struct Ficha {
    QString nome;
    int tipo = 0;
    qint64 cidade = 0;
    bool ativo = false;
    Money valor;
    QDate data;
    QString obs;
};
}  // namespace

TEST_F(Bases, TabelaDeVinculosMostraELeCadaTipoDeControle)
{
    QWidget tela;
    auto *nome = new QLineEdit(&tela);
    auto *tipo = new QComboBox(&tela);
    tipo->addItems({QStringLiteral("A"), QStringLiteral("B")});
    auto *cidade = new TCampoConsulta(&tela, QStringLiteral("edCidade"), QStringLiteral("Cidade"), 1);
    auto *ativo = new QCheckBox(&tela);
    auto *valor = new TeditNumerico(&tela);
    auto *data = new TData(&tela);
    auto *obs = new QPlainTextEdit(&tela);
    // Each liga() pairs a control with a member pointer, so mostra() and le() can walk the same
    // table in opposite directions.
    Vinculos<Ficha> v;
    v.liga(nome, &Ficha::nome);
    v.liga(tipo, &Ficha::tipo);
    v.liga(cidade, &Ficha::cidade);
    v.liga(ativo, &Ficha::ativo);
    v.liga(valor, &Ficha::valor);
    v.liga(data, &Ficha::data);
    v.liga(obs, &Ficha::obs);

    const Ficha r{QStringLiteral("ANA"), 1, 12, true, *Money::fromBr(u"1.234,56"), QDate(2026, 3, 4),
                     QStringLiteral("linha 1\nlinha 2")};
    // Showing the record also looks the city up: code 12 alone is stored in it, yet the
    // description appears without any key or focus change.
    v.mostra(r);
    EXPECT_EQ(tipo->currentIndex(), 1);
    EXPECT_EQ(cidade->edDescricao->text(), QStringLiteral("MARINGA - PR"));
    EXPECT_EQ(valor->text(), QStringLiteral("1.234,56"));
    EXPECT_EQ(data->data(), QDate(2026, 3, 4));
    // A fresh record, so whatever it holds after le() can have come only from the controls.
    Ficha lido;
    v.le(lido);
    EXPECT_EQ(lido.nome, r.nome);
    EXPECT_EQ(lido.tipo, 1);
    EXPECT_EQ(lido.cidade, 12);
    EXPECT_TRUE(lido.ativo);
    EXPECT_EQ(lido.valor, r.valor);
    EXPECT_EQ(lido.data, r.data);
    EXPECT_EQ(lido.obs, r.obs);

    // lido still holds city 12 and a date from the first reading, so the checks below prove that
    // le() overwrites old values with empty ones.
    v.mostra(Ficha{});
    EXPECT_TRUE(cidade->edCodigo->text().isEmpty()) << "code 0 is an empty field";
    v.le(lido);
    EXPECT_EQ(lido.cidade, 0);
    EXPECT_FALSE(lido.data.isValid());
}

// The one reader of typed amounts: blank is zero; a text that is no amount,
// or has more decimals than kept (never rounded), gives nothing, never zero;
// the typed dot the number fields turn into a comma is a thousands mark. A
// dot pasted as it stands is a thousands mark only between whole groups of
// three digits: any other ("150.50", "1.5") is no amount, never 15.050,00.
TEST_F(Bases, ValorDigitadoSoValeQuandoELegivel)
{
    struct Caso {
        const char16_t *texto;
        std::optional<Money> esperado;
    };
    // In "1,234,56" the first comma is taken for a thousands mark, giving 1234,56, while "1,2,50"
    // fails because its group has one digit. "10,550" passes since dropping the last zero loses
    // nothing, but "10,5550" is refused although it ends in zero as well.
    const Caso casos[] = {
        {u"", Money()},
        {u"  ", Money()},
        {u"10,00", Money::fromInt(10)},
        {u"1.234,50", Money::fromBr(u"1234,50")},
        {u"1,234,56", Money::fromBr(u"1234,56")},
        {u"abc", std::nullopt},
        {u"10,,5", std::nullopt},
        {u"1,2,50", std::nullopt},
        {u"12.34", std::nullopt},
        {u"150.50", std::nullopt},
        {u"1.5", std::nullopt},
        {u"1.23456", std::nullopt},
        {u".5", std::nullopt},
        {u"5.", std::nullopt},
        {u"1.234.5", std::nullopt},
        {u"1,234.56", std::nullopt},
        {u"12.345", Money::fromInt(12345)},
        {u"1.234.567,89", Money::fromBr(u"1234567,89")},
        {u"-1.234,5", Money::fromBr(u"-1234,50")},
        {u"-", std::nullopt},
        {u"10,555", std::nullopt},  // never rounded to 10,56
        {u"10,5550", std::nullopt},
        {u"10,550", Money::fromBr(u"10,55")},
    };
    QLineEdit campo;
    for (const Caso &c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.texto).toStdString());
        campo.setText(QString::fromUtf16(c.texto));
        // The two readers must agree on every text: LeValor returns an empty optional where
        // LeValorConferido throws, and otherwise both give the same amount.
        EXPECT_EQ(LeValor(&campo), c.esperado);
        if (c.esperado)
            EXPECT_EQ(LeValorConferido(&campo), *c.esperado);
        else
            EXPECT_THROW(LeValorConferido(&campo), ErroConversao);
    }
}

TEST_F(Bases, RegraQuePerguntaSoSegueComOSim)
{
    int confirmadas = 0;
    // The rule is called first with false and returns its question. ExecutaRegra asks it and calls
    // the rule again with true only after a Yes, so the counter tells how often the real work ran.
    const auto regra = [&confirmadas](bool confirmado) {
        if (!confirmado) return Desfecho::confirmar(QStringLiteral("Prossegue ?"));
        ++confirmadas;
        return Desfecho::feito(QStringLiteral("Feito."));
    };
    respostaPergunta = QMessageBox::No;
    EXPECT_FALSE(ExecutaRegra(regra));
    EXPECT_EQ(confirmadas, 0);
    // After a No the question is the one message shown; the refusal adds none of its own.
    EXPECT_EQ(mensagens.size(), 1u);
    respostaPergunta = BotaoSim;
    EXPECT_TRUE(ExecutaRegra(regra));
    EXPECT_EQ(confirmadas, 1);
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Feito."));
}

namespace {
// A process without real work: it counts its runs and notes the state of the exit button while
// running, which cannot be seen from outside once click() has returned.
class TFrmProcessoTeste : public TFrmProcessoPadrao {
public:
    TFrmProcessoTeste() : TFrmProcessoPadrao(nullptr, QStringLiteral("Teste"), QStringLiteral("Aguardando"))
    {
        perguntaInicio = QStringLiteral("Inicia ?");
    }
    int execucoes = 0;
    // Starts as true, so the test passes only if Executa really found the button disabled.
    bool sairHabilitadoDurante = true;

protected:
    void Executa(const Progresso &p) override
    {
        ++execucoes;
        sairHabilitadoDurante = btSair->isEnabled();
        // The phase goes first and the step after it; both write to the status line, where the
        // test expects the later text.
        p.mostraFase(QStringLiteral("Fase 1"));
        p.mostraPasso(QStringLiteral("Passo 3 de 4"), 3, 4);
    }
};
}  // namespace

TEST_F(Bases, ProcessoPerguntaETravaOsBotoesEnquantoRoda)
{
    TFrmProcessoTeste f;
    EXPECT_EQ(f.lbStatus->text(), QStringLiteral("Aguardando"));
    respostaPergunta = QMessageBox::No;
    // A No to perguntaInicio must stop the click before Executa, so the run count stays at 0.
    f.btIniciar->click();
    EXPECT_EQ(f.execucoes, 0);
    respostaPergunta = BotaoSim;
    f.btIniciar->click();
    EXPECT_EQ(f.execucoes, 1);
    EXPECT_FALSE(f.sairHabilitadoDurante);
    // Text, value and maximum keep the last step reported, 3 of 4, after the run ends; the dialog
    // does not reset them.
    EXPECT_EQ(f.lbStatus->text(), QStringLiteral("Passo 3 de 4"));
    EXPECT_EQ(f.pbProgresso->value(), 3);
    EXPECT_EQ(f.pbProgresso->maximum(), 4);
    EXPECT_TRUE(f.btIniciar->isEnabled());
    EXPECT_TRUE(f.btSair->isEnabled());
}

namespace {
// A process dialog with a code field; "Gravar" counts its clicks.
class TFrmProcessoComCodigo : public TFrmAuxPadrao {
public:
    // The second field gives the focus somewhere to go after the city, which the case of the
    // picked code needs.
    explicit TFrmProcessoComCodigo(QWidget *owner) : TFrmAuxPadrao(owner)
    {
        edCidade = new TCampoConsulta(corpo, QStringLiteral("edCidade"), QStringLiteral("Cidade"), 1);
        edObs = new TZNEdit(corpo);
        auto *l = new QVBoxLayout(corpo);
        l->addWidget(edCidade);
        l->addWidget(edObs);
        connect(btGravar, &QPushButton::clicked, this, [this] { ++cliques; });
    }
    TCampoConsulta *edCidade;
    TZNEdit *edObs;
    int cliques = 0;
};

// The two ways a code gets into the field. Typing leaves the focus there, so the press itself
// triggers the lookup; a pick sets the text and moves on before the press.
enum class Entrada { Digitada, EscolhidaNaConsulta };
}  // namespace

// The press on "Gravar" takes the focus from the code: the field's exit check
// and the hint line it clears run before the release, and the click still acts.
TEST_F(Bases, GravarAtendeOPrimeiroCliqueDepoisDoCodigo)
{
    // Runs all four pairs of entry and dialog, with new dialogs in each round so that no focus or
    // code carries over.
    for (const Entrada entrada : {Entrada::Digitada, Entrada::EscolhidaNaConsulta})
        for (const bool cadastro : {true, false}) {
            SCOPED_TRACE(testing::Message() << (cadastro ? "cadastro" : "processo") << " "
                                            << (entrada == Entrada::Digitada ? "digitado" : "escolhido"));
            TFrmCadPessoaBase editor(nullptr);
            TFrmProcessoComCodigo processo(nullptr);
            // The cast gives both branches of the conditional a common type; two sibling classes
            // would not convert to one another.
            QDialog &tela = cadastro ? static_cast<QDialog &>(editor) : processo;
            TCampoConsulta *campo = cadastro ? editor.edCidade : processo.edCidade;
            QPushButton *gravar = cadastro ? editor.btGravar : processo.btGravar;
            if (cadastro) {
                editor.DefineModo(ModoCadastro::Inclusao, 0);
                editor.edNome->setText(QStringLiteral("ANA"));
                editor.abas->setCurrentIndex(1);
            }
            tela.show();
            QApplication::setActiveWindow(&tela);
            campo->edCodigo->setFocus();
            if (entrada == Entrada::Digitada) {
                QTest::keyClicks(campo->edCodigo, QStringLiteral("12"));
            } else {
                // What a pick in the lookup does: the code, then the next control.
                campo->edCodigo->setText(QStringLiteral("12"));
                // Moving on matters because setText() looks like no typing to the field: the code
                // still has to be resolved when the focus leaves it.
                ProximoControle(&tela, campo->edCodigo);
            }
            teste::CliqueDoUsuario(gravar);
            EXPECT_EQ(campo->edDescricao->text(), QStringLiteral("MARINGA - PR"));
            if (cadastro) {
                EXPECT_TRUE(editor.bConfirmou);
                EXPECT_EQ(conta(dm(), QStringLiteral("select count(*) from pessoa where cid_codigo = 12")), 1);
                // Both editor rounds share one database, and each new editor starts again at code
                // 700. Without the delete, the second round would find the first round's row.
                dm().executa(QStringLiteral("delete from pessoa"));
            } else {
                EXPECT_EQ(processo.cliques, 1);
            }
        }
}
