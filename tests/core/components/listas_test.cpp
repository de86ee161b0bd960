/*
 * Exercises the combo, required-field and grid helpers on a real, active window. The tests build
 * on JanelaTeste: monta adds the control, shows the window and waits until it is active, so
 * colours can be read from grabbed pixels. Where a test needs several controls, it puts the
 * earlier ones into the layout itself and calls monta last. Message boxes end up in mensagens,
 * where their text is checked.
 */
#include "core/components/criacampos.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/memoformatado.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/znhora.h"
#include "core/components/znstg.h"
#include "core/base/sessao.h"
#include "janelateste.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>

using namespace velkor;
using velkor::teste::JanelaTeste;

namespace {
// Fills the items and Vetor in parallel, so the code at index i belongs to item i. The combo is
// owned by pai, and the tests don't delete it.
TZNCombo *comboCom(QWidget *pai, const QStringList &itens, const QStringList &codigos)
{
    auto *c = new TZNCombo(pai);
    c->addItems(itens);
    c->Vetor = codigos;
    return c;
}

// Reads the background of a cell from a grab of the viewport, since visualRect gives viewport
// coordinates. The sample is at mid height but only 3 pixels from the left edge. It assumes a
// device pixel ratio of 1, where widget coordinates and image pixels coincide.
QColor corNoCentro(QAbstractItemView &v, int linha, int coluna)
{
    const QImage img = v.viewport()->grab().toImage();
    const QRect r = v.visualRect(v.model()->index(linha, coluna));
    return img.pixelColor(r.left() + 3, r.center().y());
}
}  // namespace

class Combos : public JanelaTeste {};

TEST_F(Combos, CheckboxMontaVetSelNaOrdemDosItens)
{
    auto *c = monta(comboCom(janela.get(), {"A", "B", "C"}, {"10", "20", "30"}));
    c->setMostraCheckbox(true);
    QStringList vistoPeloHandler;
    // Records VetSel as a Change handler finds it: empty at the first tick, "30" at the second. A
    // handler can't read the new selection from VetSel at that point.
    QObject::connect(c, &TZNCombo::Change, [&](int) { vistoPeloHandler << c->VetSel; });
    // Each activated toggles the check of its item. Ticking 2 and then 0 gives "10,30", because
    // VetSel follows the item order and not the click order; activating 2 again takes 30 out.
    emit c->activated(2);
    emit c->activated(0);
    EXPECT_EQ(c->VetSel, QStringLiteral("10,30"));
    EXPECT_EQ(vistoPeloHandler, (QStringList{QString(), QStringLiteral("30")}));  // the previous value
    emit c->activated(2);
    EXPECT_EQ(c->VetSel, QStringLiteral("10"));

    // The opposite direction: MarcaSelecionados rebuilds Selected, one bool per item, from the
    // codes in VetSel, and ignores blanks around them. Further down, "1" ticks nothing although
    // "10" starts with it.
    c->VetSel = QStringLiteral(" 10, 30");
    c->MarcaSelecionados();
    EXPECT_EQ(c->Selected, (QList<bool>{true, false, true}));
    c->VetSel = QStringLiteral("1");  // exact codes only
    c->MarcaSelecionados();
    EXPECT_EQ(c->Selected, (QList<bool>{false, false, false}));
}

TEST_F(Combos, CheckboxMarcadoSeDistingueDoDesmarcado)
{
    auto *c = monta(comboCom(janela.get(), {"MATRIZ", "FILIAL", "LOJA"}, {"1", "2", "3"}));
    c->setMostraCheckbox(true);
    EXPECT_EQ(c->TextoExibido(), QString());
    const QImage fechadoSemMarca = c->grab().toImage();
    c->VetSel = QStringLiteral("2,3");
    c->MarcaSelecionados();
    EXPECT_EQ(c->TextoExibido(), QStringLiteral("FILIAL, LOJA")) << "fechado, mostra as marcadas";
    EXPECT_NE(c->grab().toImage(), fechadoSemMarca);

    // In the open list, with no item current: FILIAL ticked, MATRIZ and LOJA not.
    c->VetSel = QStringLiteral("2");
    c->MarcaSelecionados();
    // A current row could be drawn highlighted, and the rows would then differ for a reason other
    // than their check boxes.
    c->setCurrentIndex(-1);
    c->showPopup();
    QCoreApplication::processEvents();
    QAbstractItemView *v = c->view();
    const QImage lista = v->viewport()->grab().toImage();
    // Cuts a strip 14 pixels wide from the left of a row, meant to hold the check box without the
    // item's text. Rows with different texts can then be compared pixel by pixel.
    const auto caixa = [&](int linha) {
        const QRect r = v->visualRect(v->model()->index(linha, 0));
        return lista.copy(QRect(r.left() + 1, r.top(), 14, r.height()));
    };
    EXPECT_NE(caixa(1), caixa(2)) << "marcada e desmarcada";
    EXPECT_EQ(caixa(0), caixa(2)) << "duas desmarcadas";
    int desenhados = 0;  // an unticked box still shows its frame
    const QImage desmarcada = caixa(2);
    for (int y = 0; y < desmarcada.height(); ++y)
        for (int x = 0; x < desmarcada.width(); ++x)
            if (desmarcada.pixelColor(x, y) != v->palette().color(QPalette::Base)) ++desenhados;
    EXPECT_GT(desenhados, 20);
    c->hidePopup();
}

TEST_F(Combos, SemCheckboxSelecionaOUltimoComOCodigo)
{
    // Code "5" belongs to items 0 and 2, and both lookups settle on the last one, index 2. An
    // unknown code such as "99" gives 0, which a caller can't tell from a match on the first item.
    auto *c = monta(comboCom(janela.get(), {"A", "B", "C"}, {"5", "7", "5"}));
    c->VetSel = QStringLiteral("5");
    c->MarcaSelecionados();
    EXPECT_EQ(c->currentIndex(), 2);
    EXPECT_EQ(IndiceComboValor(c, QStringLiteral("7")), 1);
    EXPECT_EQ(IndiceComboValor(c, QStringLiteral("5")), 2);
    EXPECT_EQ(IndiceComboValor(c, QStringLiteral("99")), 0);

    c->VetorAux = {"x", "y", "z"};
    // clearCombo empties the items and both code lists but leaves VetSel alone, so the wanted code
    // outlives a reload of the combo.
    c->clearCombo();
    EXPECT_EQ(c->count(), 0);
    EXPECT_TRUE(c->Vetor.isEmpty());
    EXPECT_TRUE(c->VetorAux.isEmpty());
    EXPECT_EQ(c->currentText(), QString());
    EXPECT_EQ(c->VetSel, QStringLiteral("5"));
}

TEST_F(Combos, Obrigatorios)
{
    // The label, not the field, carries the requirement: tag 1 makes its buddy required, tag 0
    // leaves it optional, and the label's text in brackets is the name reported. That is why the
    // empty Apelido is absent from the expected list.
    auto rotulo = [&](const QString &texto, QWidget *buddy, int tag = 1) {
        auto *l = new QLabel(texto, janela.get());
        l->setBuddy(buddy);
        DefineTag(l, tag);
        layout->addWidget(l);
        layout->addWidget(buddy);
    };
    auto *memo = new TMemoFormatado(janela.get());
    rotulo(QStringLiteral("Observação"), memo);
    auto *combo = comboCom(janela.get(), {}, {});
    rotulo(QStringLiteral("Plano"), combo);
    auto *hora = new TZNHora(janela.get());  // still its empty mask
    rotulo(QStringLiteral("Horário"), hora);
    auto *nome = new TZNEdit(janela.get());
    nome->setText(QStringLiteral("JOSÉ"));
    rotulo(QStringLiteral("Nome"), nome);
    auto *opcional = new TZNEdit(janela.get());
    rotulo(QStringLiteral("Apelido"), opcional, 0);
    auto *empresas = comboCom(janela.get(), {"A", "B"}, {"1", "2"});
    empresas->setMostraCheckbox(true);
    empresas->setCurrentIndex(-1);
    empresas->VetSel = QStringLiteral("1");  // codes checked, but no current item
    rotulo(QStringLiteral("Empresas"), empresas);
    auto *grade = new TZNStg(janela.get());
    grade->setColumnCount(3);
    grade->setRowCount(1);
    // The grid has no label. With this tag and no text in its row, it adds the sentence about the
    // region instead of a field name; a city in cell (0, 1) is enough to remove it later.
    DefineTag(grade, 12);
    layout->addWidget(grade);
    // The plain widget is only there so that monta can be called, which shows the window with the
    // controls already laid out.
    monta(new QWidget(janela.get()));

    EXPECT_EQ(CamposObrigatoriosVazios(janela.get()),
              (QStringList{QStringLiteral("[Observação]"), QStringLiteral("[Plano]"), QStringLiteral("[Horário]"),
                           QStringLiteral("[Empresas]"), QStringLiteral("[ Não é possível cadastrar uma região sem cidade ]")}));
    // True means that something is missing and the record must not be saved; false, with no
    // message, means that it may be.
    EXPECT_TRUE(VerificaObrigatorios(janela.get()));
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens[0].first.startsWith(
        QStringLiteral("Este registro não pode ser gravado.\nOs seguintes campos devem conter dados:\n \n[Observação]\n")));
    EXPECT_TRUE(mensagens[0].first.endsWith(
        QStringLiteral("região sem cidade ].\n \nPreencha os campos corretamente e click \nno botão gravar para encerrar este processo.")));

    // A single blank is enough for the memo to count as filled.
    memo->setPlainText(QStringLiteral(" "));
    // Qt makes the first item added to an empty combo current, so this one needs no
    // setCurrentIndex, unlike empresas below.
    combo->addItem(QStringLiteral("OURO"));
    hora->setText(QStringLiteral("00:00"));  // midnight is a time like any other
    empresas->setCurrentIndex(0);
    grade->setItem(0, 1, new QTableWidgetItem(QStringLiteral("CAMPINAS")));
    mensagens.clear();
    EXPECT_FALSE(VerificaObrigatorios(janela.get()));
    EXPECT_TRUE(mensagens.empty());
}

class Grades : public JanelaTeste {};

TEST_F(Grades, ZNStgZebrado)
{
    auto *g = monta(new TZNStg(janela.get()));
    g->setColumnCount(2);
    g->setRowCount(3);
    g->setZebrado(true);
    // Keeps the focus off the grid, so that the colour of a focused cell can't enter the samples.
    antes->setFocus();
    const QColor sombra(238, 242, 254);
    EXPECT_EQ(corNoCentro(*g, 0, 1), QColor(Qt::white));
    EXPECT_EQ(corNoCentro(*g, 1, 1), sombra);
    EXPECT_EQ(corNoCentro(*g, 2, 1), QColor(Qt::white));

    // Rules by row number (the title row counts as 0).
    struct {
        // With the title counted, grid row 1 is linha 2, and even lines get the shade. An invalid
        // QColor means that corFundo imposes no colour: this happens for a selected cell with
        // focus, and for an unselected one without stripes. A selected cell without focus falls
        // back to its stripe, or to white when stripes are off.
        bool zebrado;
        int linha;
        bool selecionada, focada;
        QColor cor;
    } casos[] = {
        {true, 1, false, true, Qt::white}, {true, 2, false, true, sombra}, {true, 2, true, true, QColor()},
        {false, 2, false, true, QColor()}, {false, 2, true, false, Qt::white}, {true, 2, true, false, sombra},
    };
    for (const auto &c : casos) {
        g->setZebrado(c.zebrado);
        EXPECT_EQ(g->corFundo(c.linha, c.selecionada, c.focada), c.cor) << c.zebrado << " " << c.linha;
    }
}

TEST_F(Grades, ZNDBGridSempreSombreado)
{
    // The model is destroyed at the end of the test, before TearDown deletes the grid. Qt's views
    // let go of a destroyed model by themselves.
    QStandardItemModel modelo(3, 2);
    auto *g = monta(new TZNDBGrid(janela.get()));
    // Has no effect on the shading here: row 1 is still shaded, whereas TZNStg follows its
    // setZebrado.
    g->Zebrado = false;
    g->setModel(&modelo);
    EXPECT_FALSE(g->verticalHeader()->isVisible());
    EXPECT_EQ(g->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(corNoCentro(*g, 0, 0), QColor(Qt::white));
    EXPECT_EQ(corNoCentro(*g, 1, 0), QColor(238, 242, 254));
    EXPECT_EQ(corNoCentro(*g, 2, 0), QColor(Qt::white));
}

TEST_F(Grades, ColunasSemLarguraEscolhidaCabemNoConteudo)
{
    const QString titulo = QStringLiteral("Razão social do associado");
    const QString longo = QStringLiteral("ASSOCIAÇÃO BENEFICENTE DE SÃO JOSÉ DOS CAMPOS");
    QStandardItemModel modelo(0, 3);
    modelo.setHorizontalHeaderLabels({QStringLiteral("Código"), titulo, QStringLiteral("UF")});
    auto *lista = new TZNDBGrid(janela.get());
    lista->setModel(&modelo);
    auto *edicao = new TZNStg(janela.get());
    edicao->setColumnCount(3);
    edicao->setHorizontalHeaderLabels({QStringLiteral("Código"), titulo, QStringLiteral("UF")});
    edicao->setRowCount(1);
    layout->addWidget(lista);
    monta(edicao);
    // Gives both grids the same text. The model gains a row, while the editing grid fills its last
    // row and then gets a new blank one. The events are processed so that widths are read after
    // any deferred fitting.
    const auto acrescenta = [&](const QString &texto) {
        modelo.appendRow({new QStandardItem(QStringLiteral("1")), new QStandardItem(texto),
                          new QStandardItem(QStringLiteral("SP"))});
        edicao->setItem(edicao->rowCount() - 1, 1, new QTableWidgetItem(texto));
        edicao->setRowCount(edicao->rowCount() + 1);
        QCoreApplication::processEvents();
    };
    // A width set from code counts as chosen, so column 2 must stay at 60 throughout, while column
    // 1 remains free to fit its title and contents.
    for (QTableView *g : {static_cast<QTableView *>(lista), static_cast<QTableView *>(edicao)})
        g->setColumnWidth(2, 60);  // the screen's width, or one restored from the user's profile
    QCoreApplication::processEvents();

    for (QTableView *g : {static_cast<QTableView *>(lista), static_cast<QTableView *>(edicao)}) {
        SCOPED_TRACE(g->metaObject()->className());
        const QHeaderView *h = g->horizontalHeader();
        EXPECT_GE(h->sectionSize(1), h->fontMetrics().horizontalAdvance(titulo)) << "título inteiro, sem corte";
        EXPECT_EQ(h->sectionSize(2), 60);
    }
    acrescenta(longo);
    for (QTableView *g : {static_cast<QTableView *>(lista), static_cast<QTableView *>(edicao)}) {
        SCOPED_TRACE(g->metaObject()->className());
        EXPECT_GE(g->columnWidth(1), g->fontMetrics().horizontalAdvance(longo));
        EXPECT_EQ(g->columnWidth(2), 60);
        // A width the user drags is kept when more rows come.
        g->horizontalHeader()->resizeSection(1, 90);
    }
    acrescenta(longo + QStringLiteral(" E REGIÃO"));
    for (QTableView *g : {static_cast<QTableView *>(lista), static_cast<QTableView *>(edicao)})
        EXPECT_EQ(g->columnWidth(1), 90) << g->metaObject()->className();
}

TEST_F(Grades, ExcluiLinhaGridMantemUmaLinha)
{
    auto *g = monta(new TZNStg(janela.get()));
    g->setColumnCount(2);
    g->setRowCount(1);
    g->setItem(0, 0, new QTableWidgetItem(QStringLiteral("X")));
    g->setCurrentCell(0, 0);
    // Works on the current row, hence the setCurrentCell before it. The only row is blanked
    // instead of removed, and its item still exists, so item(0, 0) can be read.
    ExcluiLinhaGrid(g);
    EXPECT_EQ(g->rowCount(), 1);
    EXPECT_EQ(g->item(0, 0)->text(), QString());

    // Beyond 255 rows (row numbers used to wrap at 8 bits).
    g->setRowCount(300);
    for (int l = 0; l < 300; ++l) g->setItem(l, 1, new QTableWidgetItem(QString::number(l)));
    // Cut to 8 bits, 280 would be 24 (280 - 256), so row 24 is checked as well. After the removal,
    // row 279 is unchanged and the old 281 has moved up to 280.
    g->setCurrentCell(280, 1);
    ExcluiLinhaGrid(g);
    EXPECT_EQ(g->rowCount(), 299);
    EXPECT_EQ(g->item(279, 1)->text(), QStringLiteral("279"));
    EXPECT_EQ(g->item(280, 1)->text(), QStringLiteral("281"));
    EXPECT_EQ(g->item(24, 1)->text(), QStringLiteral("24"));

    // Blanks row 0 without removing it: row 1 still holds "1".
    LimpaPrimeiraLinhaGrid(g);
    EXPECT_EQ(g->item(0, 1)->text(), QString());
    EXPECT_EQ(g->item(1, 1)->text(), QStringLiteral("1"));
}

TEST_F(Grades, FormataFormulario)
{
    auto *painel = new QWidget(janela.get());
    // FormataFormulario receives only the window and has to find the panel and the title through
    // it, so they are named and in place before the call.
    painel->setObjectName(QStringLiteral("pnTopoCaption"));
    auto *titulo = new QLabel(QStringLiteral("Cidades"), painel);
    titulo->setObjectName(QStringLiteral("lbTopoCaption"));
    layout->addWidget(painel);
    auto *g = monta(new TZNStg(janela.get()));
    FormataFormulario(janela.get());
    EXPECT_EQ(g->verticalHeader()->defaultSectionSize(), 19);
    EXPECT_EQ(painel->palette().color(QPalette::Window), QColor(102, 60, 129));
    EXPECT_EQ(titulo->palette().color(QPalette::WindowText), QColor(Qt::white));
}

// The widths a screen's design gives its grid are floors: a value wider than
// its column widens it (the desk's totals, the return's amounts), a narrow
// one leaves the design's width.
TEST_F(Grades, LargurasDoDesenhoCrescemComOConteudo)
{
    // "CX" fits, so column 0 stays at exactly 80; the amount pushes column 1 beyond 40. A width of
    // 0 is not a floor but hides the column.
    auto *g = monta(CriaGrade(janela.get(), QStringLiteral("stValores"),
                              {QStringLiteral("Conta"), QStringLiteral("Valor"), QStringLiteral("Oculta")}, {80, 40, 0}));
    const QString valor = QStringLiteral("1.234.567.890,12");
    g->setRowCount(1);
    g->setItem(0, 0, CelulaGrade(QStringLiteral("CX"), false));
    g->setItem(0, 1, CelulaGrade(valor, true));
    QCoreApplication::processEvents();
    EXPECT_EQ(g->columnWidth(0), 80);
    EXPECT_GE(g->columnWidth(1), g->fontMetrics().horizontalAdvance(valor)) << "valor inteiro, sem corte";
    EXPECT_TRUE(g->isColumnHidden(2));
}
