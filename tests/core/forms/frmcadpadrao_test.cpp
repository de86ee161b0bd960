/*
 * Drives the record editors, the filter dialog and the process, report and chart screens as a user
 * would, with focus changes, key presses and button handlers, then reads the widgets back. Local
 * subclasses of TFrmCadPadrao replace Grava() with one that counts or records, so a refused save
 * can be told from one that went through. The boxes a form raises end up in mensagens, and
 * respostaPergunta holds the answer a question will get, so both are prepared before the action
 * under test. Focus decides much of the behaviour, so a form is shown and made active before keys
 * are sent to it.
 */
#include "bancoteste.h"
#include "cliqueusuario.h"
#include "digitacao.h"
#include "core/base/mensagem.h"
#include "listateste.h"

#include "core/components/criacampos.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/components/znhora.h"
#include "core/components/znstg.h"
#include "core/forms/abreformulario.h"
#include "core/forms/frmauxpadrao.h"
#include "core/forms/frmfiltro.h"
#include "core/forms/frmgraficopadrao.h"
#include "core/forms/frmrelatoriopadrao.h"
#include "core/forms/vinculos.h"
#include "core/base/sessao.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidgetItem>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>

using namespace velkor;
using velkor::teste::ComBanco;
using velkor::teste::DigitaNoFoco;
using velkor::teste::TFrmCadPessoaTeste;

namespace {
// An editor with two mandatory fields, a lookup field and a counter of saves.
class TFrmCadObrigatorios : public TFrmCadPadrao {
public:
    explicit TFrmCadObrigatorios(QWidget *owner) : TFrmCadPadrao(owner)
    {
        setWindowTitle(QStringLiteral("Cadastro de teste"));
        // The widgets are created with corpo, the body the base class provides, as their parent,
        // so Qt deletes them with it and the form keeps plain pointers.
        auto *form = new QFormLayout(corpo);
        edNome = new TZNEdit(corpo);
        edCidade = new TZNEdit(corpo);
        // On a field, tag 1 marks a lookup: TeclasDoCadastro expects the F2 hint while this one
        // has the focus and not on edObs.
        DefineTag(edCidade, 1);
        edObs = new QLineEdit(corpo);
        edValor = new TZNEdit(corpo);
        edValor->SomenteNumero = edValor->FormataDec = true;
        edValor->QtdeCasaDec = 2;
        // Lets the amount stay empty, so a test that never touches it can still save.
        edValor->AceitaVazio = true;
        auto *lbNome = new QLabel(QStringLiteral("Nome"), corpo);
        // The ampersand is Qt's shortcut marker. The message for a missing field is expected to
        // say [Cidade], so the marker has to be dropped from the caption.
        auto *lbCidade = new QLabel(QStringLiteral("&Cidade"), corpo);
        // addRow() sets a buddy by itself only when it builds the label from a text, as for Obs
        // and Valor. These two labels are made by hand, so they are tied to their fields here.
        lbNome->setBuddy(edNome);
        lbCidade->setBuddy(edCidade);
        // On a label, the same tag 1 marks its field as mandatory. Obs has no tagged label and is
        // therefore left out of the list of missing fields.
        DefineTag(lbNome, 1);
        DefineTag(lbCidade, 1);
        form->addRow(lbNome, edNome);
        form->addRow(lbCidade, edCidade);
        form->addRow(QStringLiteral("Obs"), edObs);
        form->addRow(QStringLiteral("Valor"), edValor);
    }
    TZNEdit *edNome;
    TZNEdit *edCidade;
    QLineEdit *edObs;
    TZNEdit *edValor;
    // Stays at 0 while the base stops the save in its own checks, because Grava() is not reached
    // then.
    int gravacoes = 0;

protected:
    // Returning feito() reports success, after which the base sets bConfirmou and closes the form.
    Desfecho Grava() override
    {
        ++gravacoes;
        return Desfecho::feito();
    }
};

// An editor with an editable grid, an amount and a field whose exit sends
// the focus on (as a code found sends it to its include button); the save
// records what it read from the grid.
class TFrmCadGrade : public TFrmCadPadrao {
public:
    explicit TFrmCadGrade(QWidget *owner) : TFrmCadPadrao(owner)
    {
        auto *form = new QFormLayout(corpo);
        stItens = new TZNStg(corpo);
        stItens->setColumnCount(1);
        stItens->setRowCount(1);
        // Starts with a value other than the 95,00 typed later: a save that read the grid before
        // the open cell was written back would record 80,00 and fail the test.
        stItens->setItem(0, 0, new QTableWidgetItem(QStringLiteral("80,00")));
        // AnyKeyPressed lets the first character typed on the current cell open its editor, so the
        // cases below need no explicit call to start editing.
        stItens->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
        edValor = new TZNEdit(corpo);
        edValor->SomenteNumero = edValor->FormataDec = true;
        edValor->QtdeCasaDec = 2;
        edValor->AceitaVazio = true;
        edSegue = new QLineEdit(corpo);
        btMais = new QPushButton(QStringLiteral("+"), corpo);
        // QLineEdit emits editingFinished on losing the focus as well as on Return, so ending this
        // field at the save moves the focus to btMais. Passing btMais as the context object drops
        // the connection when the button is destroyed.
        QObject::connect(edSegue, &QLineEdit::editingFinished, btMais, [this] { btMais->setFocus(); });
        form->addRow(QStringLiteral("Itens"), stItens);
        form->addRow(QStringLiteral("Valor"), edValor);
        form->addRow(QStringLiteral("Segue"), edSegue);
        form->addRow(btMais);
    }
    TZNStg *stItens;
    TZNEdit *edValor;
    QLineEdit *edSegue;
    QPushButton *btMais;
    // Gets one entry per save, so an empty list means Grava() never ran.
    QStringList lidos;

protected:
    Desfecho Grava() override
    {
        // Reads the item and not the cell's editor, so text still being typed is seen here only if
        // the base has already written it back to the grid.
        lidos << stItens->item(0, 0)->text();
        return Desfecho::feito();
    }
};

// Adds nothing to ComBanco; it gives these tests a suite name of their own.
class FormulariosBase : public ComBanco {};
}  // namespace

// DefineModo() takes the mode and the key separately, and each must come back unchanged. Alteracao
// with 15 gives the title "Cadastro de pessoa - modo de alteração" and codigo() 15, while Nenhum
// leaves the title without a suffix.
TEST_F(FormulariosBase, ModoEChaveComoDoisValores)
{
    struct Caso {
        ModoCadastro modo;
        qint64 chave;
        const char *sufixo;
    };
    using M = ModoCadastro;
    // The key 9876543210 is above 4294967295, the largest 32-bit value, so narrowing it to an int
    // anywhere on the way would change what codigo() returns.
    for (const Caso &c : {Caso{M::Inclusao, 0, " - modo de inclusão"}, Caso{M::Alteracao, 15, " - modo de alteração"},
                          Caso{M::Leitura, 123, " - modo somente leitura"},
                          Caso{M::Alteracao, 9876543210LL, " - modo de alteração"}, Caso{M::Nenhum, 0, ""}}) {
        TFrmCadPessoaTeste f(nullptr);
        f.DefineModo(c.modo, c.chave);
        f.show();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Cadastro de pessoa") + QString::fromUtf8(c.sufixo));
        EXPECT_EQ(f.modo(), c.modo);
        EXPECT_EQ(f.codigo(), c.chave);  // a key of ten digits does not overflow
    }
}

// Takes one form from two missing fields to a completed save. The steps build on each other: each
// attempt finds the form as the previous refusal left it.
TEST_F(FormulariosBase, ObrigatoriosListadosNumaMensagem)
{
    TFrmCadObrigatorios f(nullptr);
    f.DefineModo(ModoCadastro::Inclusao, 0);
    f.show();
    // Qt reports hasFocus() only within the active window, so the focus checks below depend on
    // this call.
    QApplication::setActiveWindow(&f);
    // Starts on a field that is not mandatory, so finding the focus on edNome afterwards proves
    // that the refused save moved it.
    f.edObs->setFocus();
    f.btGravarClick();
    // An ASSERT, because the checks that follow index mensagens[0] and must not run on an empty
    // list.
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens[0].first.contains(QStringLiteral("[Nome]\n[Cidade]")));
    EXPECT_FALSE(mensagens[0].first.contains(QStringLiteral("Obs")));
    EXPECT_TRUE(f.edNome->hasFocus()) << "the first missing field takes the focus";
    EXPECT_EQ(f.gravacoes, 0);
    f.edNome->setText(QStringLiteral("X"));
    f.btGravarClick();
    // With Nome filled, Cidade is now the first field missing, so the focus goes there and the
    // save is still refused.
    EXPECT_TRUE(f.edCidade->hasFocus());
    EXPECT_EQ(f.gravacoes, 0);
    f.edCidade->setText(QStringLiteral("1"));
    // An amount still being typed when Gravar is pressed is refused, not saved as 0,00.
    f.edValor->setText(QStringLiteral("12,3x"));
    // The second refusal also left a box in the list; without clearing it the count of one below
    // would be wrong.
    mensagens.clear();
    f.btGravarClick();
    EXPECT_EQ(f.gravacoes, 0);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens[0].first.contains(QStringLiteral("não é um valor válido")));
    // The focus was on edCidade, so this shows the save taking the user to the refused amount.
    EXPECT_TRUE(f.edValor->hasFocus());
    f.edValor->setText(QStringLiteral("12,30"));
    f.btGravarClick();
    EXPECT_EQ(f.gravacoes, 1);
    EXPECT_TRUE(f.bConfirmou);
}

// Follows the keyboard route through an editor: Return advances, the hint comes and goes with the
// lookup field, Esc asks and F5 saves. Esc is answered No so that the form is still open for F5.
TEST_F(FormulariosBase, TeclasDoCadastro)
{
    TFrmCadObrigatorios f(nullptr);
    f.DefineModo(ModoCadastro::Inclusao, 0);
    f.show();
    QApplication::setActiveWindow(&f);
    f.edNome->setFocus();
    f.edNome->setText(QStringLiteral("JOSE"));
    QTest::keyClick(f.edNome, Qt::Key_Return);
    EXPECT_TRUE(f.edCidade->hasFocus());
    EXPECT_TRUE(f.lbAviso->isVisibleTo(&f));
    EXPECT_EQ(f.lbAviso->text(), QStringLiteral("Pressione F2 para efetuar a consulta."));
    // Cidade is mandatory and still empty, yet Return leaves it. The only box counted below is the
    // one from Esc, so mandatory fields are checked at the save and not on the way through.
    QTest::keyClick(f.edCidade, Qt::Key_Return);
    EXPECT_FALSE(f.lbAviso->isVisibleTo(&f));
    QTest::keyClick(f.edObs, Qt::Key_F4);  // swallowed
    // Esc asks; No keeps every field as typed
    respostaPergunta = QMessageBox::No;
    QTest::keyClick(f.edObs, Qt::Key_Escape);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Deseja cancelar a operação "));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.edNome->text(), QStringLiteral("JOSE"));
    // F5 saves exactly as Gravar
    f.edCidade->setText(QStringLiteral("1"));
    QTest::keyClick(f.edObs, Qt::Key_F5);
    EXPECT_EQ(f.gravacoes, 1);
    // A successful save also closes the form.
    EXPECT_FALSE(f.isVisible());
}

// F5 (or the button pressed without taking the focus) first ends what is
// still being typed, as leaving it would: an open cell is written into its
// grid before the save reads it, a field is left and its exit checks run; a
// field that refuses its text stops the save, naming itself; a field whose
// exit merely sends the focus on lets the save go on.
TEST_F(FormulariosBase, SalvarConcluiOQueAindaEstaSendoDigitado)
{
    // In each case digita leaves something unfinished, salva asks for the save without leaving the
    // field first, and lido is the grid text the save must have recorded.
    const struct {
        const char *nome;
        std::function<void(TFrmCadGrade &)> digita;
        std::function<void(TFrmCadGrade &)> salva;
        const char *lido;  // nullptr: not saved
    } casos[] = {
        {"F5 com a célula aberta",
         [](TFrmCadGrade &f) {
             f.stItens->setFocus();
             f.stItens->setCurrentCell(0, 0);
             DigitaNoFoco(QStringLiteral("95,00"));
         },
         [](TFrmCadGrade &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5); }, "95,00"},
        {"botão sem foco com a célula aberta",
         [](TFrmCadGrade &f) {
             // The case calls btGravarClick() directly, so the cell's editor gets no focus-out
             // event that would write its text back; the save has to do it.
             f.stItens->setFocus();
             f.stItens->setCurrentCell(0, 0);
             DigitaNoFoco(QStringLiteral("95,00"));
         },
         [](TFrmCadGrade &f) { f.btGravarClick(); }, "95,00"},
        {"valor recusado no campo",
         [](TFrmCadGrade &f) {
             f.edValor->setFocus();
             // Amounts here use a decimal comma, so the point makes this text invalid. setText()
             // sends no key events, so filtering by key has no chance to drop the character.
             f.edValor->setText(QStringLiteral("150.50"));
         },
         [](TFrmCadGrade &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5); }, nullptr},
        {"campo que manda o foco adiante",
         [](TFrmCadGrade &f) {
             // Nothing touches the grid in this case, so the save must record the original 80,00.
             f.edSegue->setFocus();
             QTest::keyClicks(f.edSegue, QStringLiteral("12"));
         },
         [](TFrmCadGrade &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5); }, "80,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // The list of boxes outlives the form of each round, so it is emptied before the next case
        // counts.
        mensagens.clear();
        TFrmCadGrade f(nullptr);
        f.DefineModo(ModoCadastro::Inclusao, 0);
        ASSERT_TRUE(teste::MostraAtiva(&f));
        c.digita(f);
        // Taken after digita() and before the save: with an open cell this is its editor, not the
        // table. A refusal must leave the focus on this same widget.
        QWidget *digitando = QApplication::focusWidget();
        c.salva(f);
        if (!c.lido) {
            EXPECT_TRUE(f.lidos.isEmpty());
            EXPECT_FALSE(f.bConfirmou);
            ASSERT_EQ(mensagens.size(), 1u);
            EXPECT_TRUE(mensagens[0].first.startsWith(QStringLiteral("\"150.50\" em \"Valor\" não é um valor válido.")))
                << mensagens[0].first.toStdString();
            EXPECT_EQ(QApplication::focusWidget(), digitando);
            // The refused text stays as typed, so the user can correct it.
            EXPECT_EQ(f.edValor->text(), QStringLiteral("150.50"));
            continue;
        }
        // Comparing the whole list also proves that the save ran exactly once.
        EXPECT_EQ(f.lidos, QStringList{QString::fromLatin1(c.lido)});
        EXPECT_TRUE(f.bConfirmou);
        // The streamed part is evaluated only when the check fails, that is when the list has a
        // box, so front() is never called on an empty one.
        EXPECT_TRUE(mensagens.empty()) << mensagens.front().first.toStdString();
    }
}

namespace {
// An editor with an amount of its own and an entry row that only adds a
// line to a list (a value the row proposes as it is entered, as the
// instalment entries do).
class TFrmCadComEntrada : public TFrmCadPadrao {
public:
    explicit TFrmCadComEntrada(QWidget *owner) : TFrmCadPadrao(owner)
    {
        auto *form = new QFormLayout(corpo);
        edValor = CriaEditDecimal(corpo, QStringLiteral("edValor"));
        // The record's own amount starts valid, so a case that alters only the entry row cannot be
        // refused because of this field.
        edValor->setText(QStringLiteral("10,00"));
        edEntrada = CriaEditDecimal(corpo, QStringLiteral("edEntrada"));
        // Both amounts come from CriaEditDecimal(); this mark is what sets them apart at the save.
        // Emptied, edValor stops the save and edEntrada does not.
        DefineEntradaDeLinha(edEntrada);
        form->addRow(QStringLiteral("Valor"), edValor);
        form->addRow(QStringLiteral("Valor da parcela"), edEntrada);
        // Routes the field's events to the override below. Qt keeps one entry per filter object,
        // so installing the form again does not make it run twice.
        edEntrada->installEventFilter(this);
    }
    TZNEdit *edValor;
    TZNEdit *edEntrada;
    int gravacoes = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Proposes 0,00 only while the field reads as a default Money, so entering the row again
        // keeps an amount such as 25,00.
        if (o == edEntrada && e->type() == QEvent::FocusIn && LeValor(edEntrada) == Money())
            edEntrada->setText(QStringLiteral("0,00"));
        // The event goes on to the base whether or not a value was proposed; returning early would
        // take the base's own handling away from this field.
        return TFrmCadPadrao::eventFilter(o, e);
    }
    Desfecho Grava() override
    {
        ++gravacoes;
        return Desfecho::feito();
    }
};
}  // namespace

// Cancelling never runs a field's check; an entry row never stops the
// record's save; the record's own field refused at the save is named once,
// before the focus moves (what entering a field does cannot hide it).
TEST_F(FormulariosBase, CancelarEEntradaDeLinhaNaoConferemOCampo)
{
    // acao is what the user does after digita. A null mensagem means no box at all may appear, and
    // fechou tells whether the form must be closed at the end.
    const struct {
        const char *nome;
        std::function<void(TFrmCadComEntrada &)> digita;
        std::function<void(TFrmCadComEntrada &)> acao;
        int gravacoes;
        const char *mensagem;  // the one box shown
        bool fechou;
    } casos[] = {
        {"Cancelar depois de um valor colado com sinal",
         [](TFrmCadComEntrada &f) {
             f.edValor->setFocus();
             // If cancelling ran the field's check, its message would join the cancel question and
             // break the count of one box.
             f.edValor->setText(QStringLiteral("-300,00"));
         },
         [](TFrmCadComEntrada &f) { teste::CliqueDoUsuario(f.btCancelar); }, 0, "Deseja cancelar a operação ", true},
        {"F5 com o valor do registro esvaziado",
         [](TFrmCadComEntrada &f) {
             f.edValor->setFocus();
             f.edValor->clear();
         },
         [](TFrmCadComEntrada &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5); }, 0,
         "Informe o valor em \"Valor\": o campo não pode ficar vazio.\nDigite 0,00 para um valor zero.", false},
        {"F5 com a entrada esvaziada",
         [](TFrmCadComEntrada &f) {
             // Entering the row first makes the event filter write 0,00, and clear() then removes
             // it, so F5 meets an entry that is focused and empty.
             f.edEntrada->setFocus();
             f.edEntrada->clear();
         },
         [](TFrmCadComEntrada &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5); }, 1, nullptr, true},
        {"F5 com a entrada recusada",
         [](TFrmCadComEntrada &f) {
             f.edEntrada->setFocus();
             f.edEntrada->setText(QStringLiteral("-100,00"));
         },
         [](TFrmCadComEntrada &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5); }, 1, nullptr, true},
        {"Gravar com a entrada esvaziada fora do foco",
         [](TFrmCadComEntrada &f) { f.edEntrada->clear(); },
         [](TFrmCadComEntrada &f) { teste::CliqueDoUsuario(f.btGravar); }, 1, nullptr, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens.clear();
        // Only the first case asks a question; the Yes lets its cancel close the form.
        respostaPergunta = BotaoSim;
        TFrmCadComEntrada f(nullptr);
        f.DefineModo(ModoCadastro::Inclusao, 0);
        ASSERT_TRUE(teste::MostraAtiva(&f));
        c.digita(f);
        c.acao(f);
        EXPECT_EQ(f.gravacoes, c.gravacoes);
        EXPECT_EQ(!f.isVisible(), c.fechou);
        if (c.mensagem) {
            ASSERT_EQ(mensagens.size(), 1u);
            EXPECT_EQ(mensagens[0].first, QString::fromUtf8(c.mensagem));
            if (!c.fechou) {
                // Among the cases that show a box, only the refusal of the emptied edValor leaves
                // the form open, so the focus must be back on that field.
                EXPECT_EQ(QApplication::focusWidget(), f.edValor);
            }
        } else {
            EXPECT_TRUE(mensagens.empty()) << mensagens.front().first.toStdString();
        }
    }
}

// In read-only mode there is nothing to lose, so Esc closes at once, and the empty mandatory
// fields raise no message. bConfirmou stays false because nothing was saved.
TEST_F(FormulariosBase, SomenteLeituraFechaSemPerguntar)
{
    TFrmCadObrigatorios f(nullptr);
    f.DefineModo(ModoCadastro::Leitura, 7);
    f.show();
    QApplication::setActiveWindow(&f);
    f.edObs->setFocus();
    QTest::keyClick(f.edObs, Qt::Key_Escape);
    EXPECT_TRUE(mensagens.empty());
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.bConfirmou);
}

TEST_F(FormulariosBase, CancelarSoPerguntaAoEditar)
{
    respostaPergunta = QMessageBox::No;
    for (ModoCadastro modo : {ModoCadastro::Inclusao, ModoCadastro::Alteracao}) {
        TFrmCadObrigatorios f(nullptr);
        f.DefineModo(modo, 1);
        f.show();
        // Nothing has been typed, yet the question is asked: the mode decides it, not whether a
        // field changed.
        f.btCancelarClick();
        EXPECT_TRUE(f.isVisible());
    }
    // One question for each of the two editing modes.
    EXPECT_EQ(mensagens.size(), 2u);
    respostaPergunta = BotaoSim;
    TFrmCadObrigatorios alterando(nullptr);
    alterando.DefineModo(ModoCadastro::Alteracao, 1);
    alterando.show();
    alterando.btCancelarClick();
    EXPECT_FALSE(alterando.isVisible());
    // Drops the boxes from the editing forms, so the last check speaks for the read-only form
    // alone.
    mensagens.clear();
    TFrmCadObrigatorios lendo(nullptr);
    lendo.DefineModo(ModoCadastro::Leitura, 1);
    lendo.show();
    lendo.btCancelarClick();
    EXPECT_FALSE(lendo.isVisible());
    EXPECT_TRUE(mensagens.empty());
}

// Entering a field never fills it: an hour never typed stays empty, so a
// save cannot take a 00:00 nobody typed for a time.
TEST_F(FormulariosBase, HoraVaziaFicaVaziaAoEntrar)
{
    TFrmCadObrigatorios f(nullptr);
    // A bare QLineEdit with a mask stands beside the field from CriaHora(), so the rule is checked
    // on the form's handling of focus as well as on the ready-made hour field.
    auto *mascara = new QLineEdit(f.corpo);
    mascara->setInputMask(QStringLiteral("99:99"));
    QLineEdit *hora = CriaHora(f.corpo, QStringLiteral("edHora"));
    f.corpo->layout()->addWidget(mascara);
    f.corpo->layout()->addWidget(hora);
    f.show();
    QApplication::setActiveWindow(&f);
    for (QLineEdit *e : {mascara, hora}) {
        e->setFocus();
        // displayText() shows the mask with its blanks; text() would leave them out and return
        // just the colon.
        EXPECT_EQ(e->displayText(), QStringLiteral("  :  "));
    }
}

TEST_F(FormulariosBase, DialogoDeProcessoRelatorioEGrafico)
{
    TFrmAuxPadrao aux(nullptr);
    auto *edit = new QLineEdit(aux.corpo);
    // Tag 1 marks a lookup here as in the editors, but this dialog has its own wording for the
    // hint.
    DefineTag(edit, 1);
    int gravou = 0;
    // Counting the button's clicked signal shows that F5 goes through btGravar, so whatever is
    // connected to the button runs for the key too.
    QObject::connect(aux.btGravar, &QPushButton::clicked, [&] { ++gravou; });
    aux.show();
    QApplication::setActiveWindow(&aux);
    edit->setFocus();
    EXPECT_EQ(aux.lbAviso->text(), QStringLiteral("Pressione F2 para abrir a tela de consulta."));
    QTest::keyClick(edit, Qt::Key_F5);
    EXPECT_EQ(gravou, 1);

    // Created with new because a report screen deletes itself when closed; an object on the stack
    // would then be destroyed twice.
    auto *rel = new TFrmRelatorioPadrao(nullptr);
    rel->setWindowTitle(QStringLiteral("Relação de cidades"));
    // QPointer turns null when its object is destroyed, so it can be asked after the report is
    // gone, when rel must no longer be used.
    QPointer<TFrmRelatorioPadrao> vivo(rel);
    rel->show();
    EXPECT_EQ(rel->lbTitulo->text(), QStringLiteral("Relação de cidades"));
    rel->btGerarClick();
    EXPECT_TRUE(rel->btGerar->isEnabled()) << "the generation's end enables it again";
    rel->btSair->click();
    // deleteLater() waits for an event loop, which the test does not run, so the pending deletion
    // is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vivo.isNull());  // report screens free themselves

    TFrmGraficoPadrao grafico(nullptr);
    // The chart form is never shown: both texts must be in place as soon as it is constructed.
    EXPECT_EQ(grafico.windowTitle(), constantes::TituloSistema);
    EXPECT_EQ(grafico.lbTopoCaption->text(), QStringLiteral("Graficos"));
}

// Builds a filter from two conditions and then runs it. Person 1 alone meets both: person 2 is a
// JOSE but of city 13, and person 3 is of city 12 but is MARIA.
TEST_F(FormulariosBase, FiltroPersonalizadoVaiParaASessaoEFiltraDeVerdade)
{
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome, cid_codigo) values (1, 1, 'JOSE A', 12)"));
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome, cid_codigo) values (2, 1, 'JOSE B', 13)"));
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome, cid_codigo) values (3, 1, 'MARIA', 12)"));
    TFrmFiltro f(nullptr);
    f.show();
    // Saving before a condition exists is refused with a message, and the same form can then go on
    // building the filter.
    f.btGravarClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Filtro inválido por favor verifique."));
    // The handlers work on the current row, so each pick selects a row and then calls the
    // double-click handler. The row numbers depend on the order of the entries in the lists.
    f.LbCampo->setCurrentRow(6);  // Nome
    f.LbCampoDblClick();
    f.LbCondicao->setCurrentRow(0);  // Contem
    f.LbCondicaoDblClick();
    f.EdConteudo->setText(QStringLiteral("JOSE"));
    // Takes the typed content as the value that completes the condition; an operator can follow
    // only after that.
    f.EdConteudoEnter();
    f.LbOperador->setCurrentRow(1);  // E
    f.LbOperadorDblClick();
    f.LbCampo->setCurrentRow(3);  // Cód.Cidade
    f.LbCampoDblClick();
    f.LbCondicao->setCurrentRow(3);  // Igual a
    f.LbCondicaoDblClick();
    f.EdConteudo->setText(QStringLiteral("12"));
    f.EdConteudoEnter();
    f.btGravarClick();
    ASSERT_TRUE(f.bConfirmou);
    const TFiltroAdicional &filtro = sessao().FiltroAdicional;
    EXPECT_EQ(filtro.texto, QStringLiteral("Nome Contem JOSE E Cód.Cidade Igual a 12"));
    EXPECT_EQ(f.MmMostra->toPlainText(), filtro.texto);
    // condicao is appended straight after an existing where clause, so it has to bring its own
    // leading "and". Its values travel apart in filtro.valores, in the order of the placeholders.
    QSqlQuery q = dm().executa(QStringLiteral("select pes_codigo from pessoa where pes_natureza = 1") + filtro.condicao,
                               filtro.valores);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_FALSE(q.next());
}

TEST_F(FormulariosBase, EscNoFiltroNaoTocaNoFiltroAdicional)
{
    // Seeds the session with a recognisable filter, so an Esc that cleared or replaced it would
    // show.
    sessao().FiltroAdicional = {QStringLiteral("antes"), QStringLiteral(" and 1 = 1"), {}};
    TFrmFiltro f(nullptr);
    f.show();
    QApplication::setActiveWindow(&f);
    f.LbCampo->setFocus();
    QTest::keyClick(f.LbCampo, Qt::Key_Escape);
    EXPECT_FALSE(f.bConfirmou);
    EXPECT_EQ(sessao().FiltroAdicional.texto, QStringLiteral("antes"));
}
