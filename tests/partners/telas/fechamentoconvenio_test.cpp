// The closing screen offscreen: loads a month, drops a row with the Delete
// key (totals follow, the row turns maroon), adds a title through the
// picker, saves, and loads the stored closing with the filter locked; the
// buttons follow the closing's state.

#include "fixturefechamento.h"

#include "core/base/mensagem.h"
#include "core/components/zncombo.h"
#include "core/components/zncompetencia.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/forms/campoconsulta.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/visualizacao.h"
#include "partners/impressaoconvenio.h"
#include "partners/telas/frmfechamentoconvenio.h"
#include "partners/telas/frmfechamentoconveniosel.h"
#include "partners/telas/telasparceiros.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Plays a month's closing on the real screen and checks both what it shows and what reaches the
// database. A typical test loads an agreement and month with carrega(), changes rows by key or
// through the picker, calls a button's handler, then looks for the message with houve() and reads
// the tables. Questions are answered from respostaPergunta, which SetUp leaves at Yes, so a test
// of a refusal has to set No itself. The screen goes through states that later steps rely on: new,
// stored, closed and re-opened.
class TelaFechamento : public FixtureFechamento {
protected:
    void SetUp() override
    {
        FixtureFechamento::SetUp();
        RegistraTelasParceiros();
        respostaPergunta = BotaoSim;
    }

    // Fills the filter as a user would and loads. Setting the text from code does not count as
    // finishing an edit, so the agreement's lookup is run by hand before the click.
    static void carrega(TFrmFechamentoConvenio &t, qint64 convenio, const char *ref)
    {
        t.edConvenio->edCodigo->setText(QString::number(convenio));
        t.edConvenio->busca();
        t.edRef->setText(QString::fromLatin1(ref));
        t.btCarregar->click();
    }

    // Matches a whole text anywhere in the list, so a message left from an earlier step also
    // counts; clear mensagens first where the same text could come twice.
    bool houve(const QString &texto) const
    {
        for (const auto &[t, tipo] : mensagens)
            if (t == texto) return true;
        return false;
    }

    // The colour in the middle of a cell as drawn.
    static QColor corDaCelula(TZNStg *grade, int linha, int coluna)
    {
        const QImage imagem = grade->viewport()->grab().toImage();
        return imagem.pixelColor(grade->visualRect(grade->model()->index(linha, coluna)).center() +
                                 QPoint(grade->visualRect(grade->model()->index(linha, coluna)).width() / 2 - 2, 0));
    }
};

TEST_F(TelaFechamento, RegistradaNoMenu) { EXPECT_TRUE(AcaoDisponivel(QStringLiteral("TFrmFechamentoConvenio"))); }

TEST_F(TelaFechamento, CarregaRetiraGravaEReabreOGravado)
{
    TFrmFechamentoConvenio tela(nullptr);
    // Children of a window not shown report themselves as not visible, so the later checks for
    // visible buttons need this call.
    tela.show();
    EXPECT_FALSE(tela.btFechar->isVisible());
    EXPECT_FALSE(tela.btExcluir->isVisible());
    EXPECT_FALSE(tela.btReabrir->isVisible());
    EXPECT_FALSE(tela.btImprimir->isVisible());
    EXPECT_EQ(tela.cbConta->currentText(), QStringLiteral("BANCO BOLETO"));
    EXPECT_EQ(tela.edTotal->text(), QStringLiteral("0,00"));

    carrega(tela, Metalurgica, "02/2024");
    ASSERT_EQ(tela.grdTitulos->rowCount(), 3);
    // acao() is 1 for a month with no stored closing and becomes 2 when a stored one is loaded.
    EXPECT_EQ(tela.acao(), 1);
    EXPECT_EQ(tela.grdTitulos->item(0, 0)->text(), QStringLiteral("200"));
    EXPECT_EQ(tela.grdTitulos->item(0, 1)->text(), QStringLiteral("BRUNO"));
    EXPECT_EQ(tela.grdTitulos->item(2, 3)->text(), QStringLiteral("EMPRÉSTIMO"));
    EXPECT_EQ(tela.grdTitulos->item(2, 5)->text(), QStringLiteral("80,00"));
    // The discount applies to the monthly fees and not to the loan: 10% of 300,00 is 30,00, and
    // 300,00 - 30,00 + 80,00 = 350,00.
    EXPECT_EQ(tela.edPercDesconto->text(), QStringLiteral("10,00"));
    EXPECT_EQ(tela.edMensalidades->text(), QStringLiteral("300,00"));
    EXPECT_EQ(tela.edVlrDesconto->text(), QStringLiteral("30,00"));
    EXPECT_EQ(tela.edOutros->text(), QStringLiteral("80,00"));
    EXPECT_EQ(tela.edTotal->text(), QStringLiteral("350,00"));
    EXPECT_EQ(tela.edEmprestimo->text(), QStringLiteral("80,00"));

    // Delete on BRUNO's row asks, drops it: totals at once, drawn maroon.
    tela.grdTitulos->setFocus();
    // The key acts on the current row, so BRUNO's is made current before it is pressed.
    tela.grdTitulos->setCurrentCell(0, 0);
    QTest::keyClick(tela.grdTitulos, Qt::Key_Delete);
    EXPECT_TRUE(houve(PerguntaExcluirLancamento));
    // A dropped row keeps its place in linhas with another state, which is what lets Insert bring
    // it back later.
    EXPECT_EQ(tela.fechamento().linhas[0].situacao, situacao_fechamento::Retirada);
    // One fee of 150,00 is left, with a discount of 15,00: 150,00 - 15,00 + 80,00 = 215,00.
    EXPECT_EQ(tela.edMensalidades->text(), QStringLiteral("150,00"));
    EXPECT_EQ(tela.edTotal->text(), QStringLiteral("215,00"));
    // The current cell moves to row 1 so that its highlight covers neither of the rows sampled
    // next. Row 2, not dropped, is the control that shows maroon is not simply the grid's colour.
    tela.grdTitulos->setCurrentCell(1, 0);
    EXPECT_EQ(corDaCelula(tela.grdTitulos, 0, 1), QColor(128, 0, 0));
    EXPECT_NE(corDaCelula(tela.grdTitulos, 2, 1), QColor(128, 0, 0));

    // The picker adds BRUNO's April fee (a row in state 3 counts in the bill).
    {
        // The picker gets a copy of the rows, so this trial leaves the screen's own closing
        // untouched.
        QList<LinhaFechamento> linhas = tela.fechamento().linhas;
        TFrmFechamentoConvenioSelTitulo seletor(nullptr, linhas, {1, 20}, QStringLiteral("BRUNO"), 102, 0);
        EXPECT_EQ(seletor.lbTitulo->text(), QStringLiteral("Selecionar título para o associado BRUNO"));
        ASSERT_EQ(seletor.grdParcelas->rowCount(), 2);
        EXPECT_EQ(seletor.grdParcelas->item(0, 2)->text(), QStringLiteral("05/02/2024"));
        // The title due 05/02/2024 is the one just dropped on the screen. It is still among the
        // rows, so the picker refuses it and stays unaccepted, with result() at 0.
        seletor.grdParcelas->setCurrentCell(0, 0);
        seletor.OkClick();  // already on the grid, though dropped
        EXPECT_TRUE(houve(ParcelaJaIncluida));
        EXPECT_EQ(seletor.result(), 0);
    }
    mensagens.clear();
    tela.edNfs->setText(QStringLiteral("NF 77"));
    tela.GravarClick();
    EXPECT_TRUE(houve(ConvenioSalvo));
    // A new closing stored, the screen is cleared for the next.
    EXPECT_EQ(tela.grdTitulos->rowCount(), 0);
    EXPECT_TRUE(tela.edConvenio->edCodigo->isEnabled());
    const qint64 codigo = umValor(QStringLiteral("select fcv_codigo from fechamentoconvenio")).toLongLong();
    ASSERT_GT(codigo, 0);
    // Saving links the titles that were kept and leaves the dropped one free: BRUNO's title has no
    // closing, while the other fee carries the new code.
    EXPECT_EQ(vinculo(2000, 1), 0);
    EXPECT_EQ(vinculo(1000, 2), codigo);

    // Loading it again opens the stored closing, the filter locked.
    carrega(tela, Metalurgica, "02/2024");
    // The same filter now finds the stored closing. Agreement, month and load button are locked so
    // the rows on screen cannot be confused with another month's.
    EXPECT_EQ(tela.acao(), 2);
    EXPECT_EQ(tela.fechamento().codigo, codigo);
    EXPECT_FALSE(tela.btCarregar->isEnabled());
    EXPECT_FALSE(tela.edConvenio->edCodigo->isEnabled());
    EXPECT_FALSE(tela.edConvenio->btConsulta->isEnabled());
    EXPECT_FALSE(tela.edRef->isEnabled());
    EXPECT_EQ(tela.edNfs->text(), QStringLiteral("NF 77"));
    // 215,00 and the maroon row show that the drop itself was stored; rebuilding the month from
    // its titles would give 350,00 again.
    EXPECT_EQ(tela.edTotal->text(), QStringLiteral("215,00"));
    EXPECT_TRUE(tela.btFechar->isVisible());
    EXPECT_TRUE(tela.btExcluir->isVisible());
    EXPECT_FALSE(tela.btReabrir->isVisible());
    EXPECT_FALSE(tela.btImprimir->isVisible());
    EXPECT_EQ(corDaCelula(tela.grdTitulos, 0, 1), QColor(128, 0, 0));

    // Insert restores BRUNO's row; "Fechar" stores it and closes in one go.
    tela.grdTitulos->setFocus();
    tela.grdTitulos->setCurrentCell(0, 0);
    QTest::keyClick(tela.grdTitulos, Qt::Key_Insert);
    EXPECT_TRUE(houve(PerguntaReativarLancamento));
    EXPECT_EQ(tela.edTotal->text(), QStringLiteral("350,00"));
    // No save is made before this call, so the link to BRUNO's title and the stored total going
    // from 215,00 to 350,00 prove that closing saves the screen first.
    tela.FecharClick();
    EXPECT_TRUE(houve(ConvenioFechado));
    EXPECT_EQ(vinculo(2000, 1), codigo);
    // Compared as Money so that the form in which the database returns the number does not matter.
    EXPECT_EQ(Money::fromVariant(umValor(QStringLiteral("select fcv_total from fechamentoconvenio"))),
              *Money::fromBr(QStringLiteral("350,00")));

    // A closed closing: only re-open and print.
    carrega(tela, Metalurgica, "02/2024");
    EXPECT_FALSE(tela.btGravar->isEnabled());
    EXPECT_FALSE(tela.btFechar->isVisible());
    EXPECT_FALSE(tela.btExcluir->isVisible());
    EXPECT_TRUE(tela.btReabrir->isVisible());
    EXPECT_TRUE(tela.btImprimir->isVisible());
    // The button is hidden for a closed closing, so the handler is called directly to prove that
    // it refuses on its own as well.
    tela.ExcluirClick();
    EXPECT_TRUE(houve(SoExcluiPendente));
    // "Imprimir": the preview of the closing's bill.
    bool previa = false;
    // Queued before the preview opens: a modal dialog runs its own event loop, the timer fires
    // inside it and rejects the dialog, and only then does Imprime() return. Queued afterwards it
    // would come too late, with the test stuck in the dialog.
    QTimer::singleShot(0, [&] {
        auto *dlg = qobject_cast<relatorio::DlgVisualizacao *>(QApplication::activeModalWidget());
        if (!dlg) return;
        previa = true;
        dlg->reject();
    });
    tela.Imprime(1);
    EXPECT_TRUE(previa);
    tela.ReabrirClick();
    // Re-opening takes effect on the screen as it stands: save and delete come back without a new
    // load.
    EXPECT_TRUE(houve(ConvenioReaberto));
    EXPECT_TRUE(tela.btGravar->isEnabled());
    EXPECT_TRUE(tela.btExcluir->isVisible());
    tela.ExcluirClick();
    EXPECT_TRUE(houve(ConvenioExcluido));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from fechamentoconvenio")), 0);
    // Deleting the closing must also release its titles, or they would go on pointing to a closing
    // that no longer exists.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where fcv_codigo is not null")), 0);
}

// A stored closing whose account stopped issuing slips loads with it in
// "Conta ", shown as such, and the next save keeps it; "Limpar" offers only
// the slip accounts again.
TEST_F(TelaFechamento, ContaGravadaQueDeixouDeEmitirBoletosFicaNaTela)
{
    // Account 7 starts out marked for slips, because the combo offers just those accounts and the
    // first save has to be able to pick it.
    dm().executa(QStringLiteral("insert into conta (cta_codigo, cta_descricao, cta_boleto) values (7, 'BANCO ANTIGO', 1)"));
    {
        // The block destroys this screen before the account changes, so the next one reads the
        // account list afresh.
        TFrmFechamentoConvenio tela(nullptr);
        tela.show();
        carrega(tela, Metalurgica, "02/2024");
        // Vetor holds the account codes as text beside the combo's items, so the position of "7"
        // there is also its index in the combo.
        tela.cbConta->setCurrentIndex(int(tela.cbConta->Vetor.indexOf(QStringLiteral("7"))));
        ASSERT_EQ(tela.cbConta->currentText(), QStringLiteral("BANCO ANTIGO"));
        tela.GravarClick();
        ASSERT_TRUE(houve(ConvenioSalvo));
    }
    dm().executa(QStringLiteral("update conta set cta_boleto = 0 where cta_codigo = 7"));
    TFrmFechamentoConvenio tela(nullptr);
    tela.show();
    EXPECT_EQ(tela.cbConta->count(), 1) << "only the slip accounts to pick";
    carrega(tela, Metalurgica, "02/2024");
    ASSERT_EQ(tela.acao(), 2);
    // The stored account was not among the combo's items, so loading has to add it, with a label
    // saying why it is no longer on offer.
    EXPECT_EQ(tela.cbConta->currentText(), QStringLiteral("BANCO ANTIGO (conta 7, não emite mais boletos)"));
    mensagens.clear();
    tela.edNfs->setText(QStringLiteral("NF 9"));
    // Saved after editing just the invoice note. Reading both columns shows that the update took
    // place and that the account was carried through it unchanged.
    tela.GravarClick();
    EXPECT_TRUE(houve(ConvenioAlterado)) << (mensagens.empty() ? std::string() : mensagens.front().first.toStdString());
    EXPECT_EQ(umValor(QStringLiteral("select cta_codigo from fechamentoconvenio")).toInt(), 7);
    EXPECT_EQ(umValor(QStringLiteral("select fcv_nfs from fechamentoconvenio")).toString(), QStringLiteral("NF 9"));

    TFrmFechamentoConvenio limpa(nullptr);
    limpa.show();
    carrega(limpa, Metalurgica, "02/2024");
    // Clearing takes away the entry added for the stored account: the combo is back to one item,
    // and that one is selected.
    limpa.LimparClick();
    EXPECT_EQ(limpa.cbConta->count(), 1);
    EXPECT_EQ(limpa.cbConta->currentText(), QStringLiteral("BANCO BOLETO"));
}

TEST_F(TelaFechamento, LinhaDoSeletorEntraNosTotaisEDeleteATiraDaGrade)
{
    TFrmFechamentoConvenio tela(nullptr);
    tela.show();
    carrega(tela, Metalurgica, "02/2024");
    ASSERT_EQ(tela.grdTitulos->rowCount(), 3);
    // The popup's action on BRUNO's row opens the picker; its second title is picked.
    QTimer::singleShot(0, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *seletor = qobject_cast<TFrmFechamentoConvenioSelTitulo *>(w); seletor && seletor->isVisible()) {
                seletor->grdParcelas->setCurrentCell(1, 0);
                seletor->OkClick();
            }
    });
    tela.grdTitulos->setCurrentCell(0, 0);
    tela.acIncluirParcelas->trigger();
    EXPECT_TRUE(houve(ParcelaIncluida));
    ASSERT_EQ(tela.grdTitulos->rowCount(), 4);
    // The picked fee is worth 60,00 and takes the discount like the others: 300,00 + 60,00 =
    // 360,00, less 36,00, plus the loan of 80,00, is 404,00.
    EXPECT_EQ(tela.edMensalidades->text(), QStringLiteral("360,00"));
    EXPECT_EQ(tela.edTotal->text(), QStringLiteral("404,00"));
    // Delete on the picked row: asked, and it leaves the grid.
    tela.grdTitulos->setFocus();
    tela.grdTitulos->setCurrentCell(1, 0);
    // The picked title is placed right after BRUNO's row, at index 1, not at the end of the grid.
    ASSERT_EQ(tela.fechamento().linhas[1].situacao, situacao_fechamento::Incluida);
    QTest::keyClick(tela.grdTitulos, Qt::Key_Delete);
    // Unlike a title loaded with the month, which stays on the grid in maroon, a picked one is
    // removed: 4 rows become 3 and the total is back at 350,00.
    EXPECT_EQ(tela.grdTitulos->rowCount(), 3);
    EXPECT_EQ(tela.edTotal->text(), QStringLiteral("350,00"));
}

TEST_F(TelaFechamento, ImprimirPassaOModeloEOFechamentoAoRelatorio)
{
    // Prepares a closed closing without the screen. The order matters: saving needs the account,
    // and closing needs the code that saving puts in f.
    FechamentoConvenio f;
    ASSERT_TRUE(CarregaFechamentoConvenio(dm(), Metalurgica, QStringLiteral("02/2024"), f).ok());
    f.conta = ContaBoleto;
    ASSERT_TRUE(GravaFechamentoConvenio(dm(), f).ok());
    ASSERT_TRUE(FechaConvenio(dm(), f.codigo, QStringLiteral("7 - GERENTE")).ok());
    QVariantList pedidos;
    // The report's action name now leads to a recorder, so triggering the menu keeps the arguments
    // instead of opening a preview.
    RegistraAcao(QStringLiteral("TFrmImpConvenio"), [&](QWidget *, const QVariant &a) { pedidos << a; });
    TFrmFechamentoConvenio tela(nullptr);
    tela.show();
    carrega(tela, Metalurgica, "02/2024");
    ASSERT_TRUE(tela.btImprimir->isVisible());
    const QList<QAction *> modelos = tela.mnImprimir->actions();
    ASSERT_EQ(modelos.size(), 3);
    EXPECT_EQ(modelos[0]->text(), QStringLiteral("Relatório modelo 1 ( Com desconto )"));
    EXPECT_EQ(modelos[1]->text(), QStringLiteral("Relatório modelo 2 ( Sem desconto )"));
    EXPECT_EQ(modelos[2]->text(), QStringLiteral("Relatório modelo 3 ( Por setor )"));
    for (QAction *a : modelos) a->trigger();
    // The recorder holds a reference to the local pedidos, so it must be gone before the test
    // returns.
    RemoveAcao(QStringLiteral("TFrmImpConvenio"));
    ASSERT_EQ(pedidos.size(), 3);
    // Models are numbered from 1 in menu order: the first entry, i = 0, asks for model 1, followed
    // by the closing's code.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pedidos[i].toList(), (QVariantList{i + 1, f.codigo})) << i;
}

// The "Resumos" page has a field for every line of the bill's summary: with
// a clinic consultation (105,00) and a receivable typed by hand (12,34)
// beside CARLA's fee (70,00) and removal (45,50), its fields add up to the
// total, 232,84, and each one shows what the printed bill's summary line of
// the same item shows.
TEST_F(TelaFechamento, ResumosTemCadaLinhaDoResumoDaFatura)
{
    dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, "
                                "rpg_dtvencimento, rpg_valor) values (3002, 1, 1, 5, 201, '2024-02-12', 105.00)"));
    dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, "
                                "rpg_dtvencimento, rpg_valor) values (3003, 1, 1, 7, 201, '2024-02-12', 12.34)"));
    TFrmFechamentoConvenio tela(nullptr);
    tela.show();
    carrega(tela, Comercio, "02/2024");
    ASSERT_EQ(tela.grdTitulos->rowCount(), 4);
    EXPECT_EQ(tela.edTotal->text(), QStringLiteral("232,84"));
    QWidget *resumos = nullptr;
    for (int i = 0; i < tela.pgcInfo->count(); ++i)
        if (tela.pgcInfo->tabText(i) == QStringLiteral("&2 - Resumos")) resumos = tela.pgcInfo->widget(i);
    ASSERT_TRUE(resumos);
    // The page's fields by their captions.
    std::map<QString, QString> campos;
    // A caption is tied to its field through the label's buddy; labels without a line edit as
    // buddy, such as plain text, are skipped. The values are copied as text, so they survive the
    // save below, which clears the screen.
    for (QLabel *l : resumos->findChildren<QLabel *>())
        if (auto *e = qobject_cast<QLineEdit *>(l->buddy())) campos[l->text()] = e->text();
    Money soma;
    // A field that cannot be read as money counts as zero here, which leaves the sum short of the
    // total unless its item really is zero.
    for (const auto &[rotulo, valor] : campos) soma += Money::fromBr(valor).value_or(Money());
    EXPECT_EQ((soma - *Money::fromBr(tela.edVlrDesconto->text())).toBr(), tela.edTotal->text());
    EXPECT_EQ(campos[QStringLiteral("Consulta")], QStringLiteral("105,00"));
    EXPECT_EQ(campos[QStringLiteral("Outros")], QStringLiteral("12,34"));
    // Its last row is on the page, not cut by the page's height.
    tela.pgcInfo->setCurrentWidget(resumos);
    QApplication::processEvents();
    for (QLineEdit *e : resumos->findChildren<QLineEdit *>())
        EXPECT_LE(e->geometry().bottom(), resumos->height()) << e->objectName().toStdString();

    // The bill printed from the closing saved: each summary line as the page.
    tela.GravarClick();
    const qint64 codigo = umValor(QStringLiteral("select fcv_codigo from fechamentoconvenio")).toLongLong();
    const auto dados = CarregaImpressaoConvenio(dm(), codigo);
    ASSERT_TRUE(dados);
    const relatorio::Documento doc = RelatorioConvenio(*dados, ConvenioComDesconto)->gera();
    // Finds the value printed beside a caption: the caption must match exactly, and the value is
    // the first text on the same page that lies to its right with a top less than 0.5 away. An
    // empty string means the line was not found, which cannot equal a field showing an amount.
    const auto valorImpresso = [&doc](const QString &linha) {
        for (const relatorio::Pagina &p : doc.paginas)
            for (const auto &item : p.itens) {
                const auto *rotulo = std::get_if<relatorio::TextoPagina>(&item);
                if (!rotulo || rotulo->texto != linha) continue;
                for (const auto &outro : p.itens)
                    if (const auto *v = std::get_if<relatorio::TextoPagina>(&outro);
                        v && v != rotulo && std::abs(v->caixa.top() - rotulo->caixa.top()) < 0.5 &&
                        v->caixa.left() > rotulo->caixa.left())
                        return v->texto;
            }
        return QString();
    };
    // Pairs each caption on the page with the bill's line for the same item. The texts have
    // accents, hence fromUtf8 below.
    const std::pair<const char *, const char *> itens[] = {
        {"Mensalidades", "TOTAL MENSALIDADE"}, {"Remoção", "TOTAL REMOÇÃO"},
        {"Tx.Adesão", "TOTAL TX. ADESÃO"},     {"Funeral", "TOTAL FUNERAL"},
        {"Renegociação", "TOTAL RENEGOCIAÇÃO"}, {"Empréstimo", "TOTAL EMPRÉSTIMO DE MATERIAIS"},
        {"Consulta", "TOTAL CONSULTA"},        {"Outros", "TOTAL OUTROS RECEBIMENTOS"},
    };
    // As many fields as pairs: a field added to the page without its bill line here stops the
    // test.
    ASSERT_EQ(campos.size(), std::size(itens));
    for (const auto &[rotulo, linha] : itens)
        EXPECT_EQ(campos[QString::fromUtf8(rotulo)], valorImpresso(QString::fromUtf8(linha))) << rotulo;
}

TEST_F(TelaFechamento, LimparESairPerguntamAntes)
{
    TFrmFechamentoConvenio tela(nullptr);
    tela.show();
    carrega(tela, Metalurgica, "02/2024");
    // With No as the answer, clearing keeps the three rows and leaving keeps the window open.
    respostaPergunta = BotaoNao;
    tela.LimparClick();
    EXPECT_TRUE(houve(QStringLiteral("Tem que deseja limpar os dados da tela, prossegue ?")));
    EXPECT_EQ(tela.grdTitulos->rowCount(), 3);
    tela.SairClick();
    EXPECT_TRUE(houve(QStringLiteral("Existe um fechamento aberto deseja sair mesmo assim, lembrando que os dados "
                                     "não gravados serão perdidos ?")));
    EXPECT_TRUE(tela.isVisible());
    respostaPergunta = BotaoSim;
    tela.LimparClick();
    EXPECT_EQ(tela.grdTitulos->rowCount(), 0);
    EXPECT_TRUE(tela.edConvenio->edCodigo->text().isEmpty());
    // A cleared screen goes back to the current month rather than to an empty reference.
    EXPECT_EQ(tela.edRef->text(), QDate::currentDate().toString(QStringLiteral("MM/yyyy")));
    EXPECT_EQ(tela.edTotal->text(), QStringLiteral("0,00"));
    mensagens.clear();
    // With nothing loaded any more, Escape brings the plain cancel question instead of the warning
    // about unsaved data, and Yes closes the screen as rejected.
    QTest::keyClick(&tela, Qt::Key_Escape);
    EXPECT_TRUE(houve(QStringLiteral("Deseja cancelar a operação ")));
    EXPECT_FALSE(tela.isVisible());
    EXPECT_EQ(tela.result(), int(QDialog::Rejected));
}

// Leaving warns of unsaved data only when there is some: not for a closed
// closing, nor for a stored one left as loaded; a note typed on it, yes.
TEST_F(TelaFechamento, SairSoAvisaDoQueNaoFoiGravado)
{
    FechamentoConvenio f;
    ASSERT_TRUE(CarregaFechamentoConvenio(dm(), Metalurgica, QStringLiteral("02/2024"), f).ok());
    f.conta = ContaBoleto;
    ASSERT_TRUE(GravaFechamentoConvenio(dm(), f).ok());
    const QString semGravar = QStringLiteral("Existe um fechamento aberto deseja sair mesmo assim, lembrando que os "
                                             "dados não gravados serão perdidos ?");
    const QString cancela = QStringLiteral("Deseja cancelar a operação ");
    // Answering No keeps the screen open in each case, so the question asked is the single message
    // to compare.
    respostaPergunta = BotaoNao;
    const struct {
        const char *caso;
        bool fecha;
        const char *nota;
        bool avisa;
    } casos[] = {
        {"gravado como carregado", false, "", false},
        {"gravado com uma nota digitada", false, "ligar antes", true},
        {"fechado", true, "", false},
    };
    // The cases share one stored closing. The closed case comes last because closing changes it
    // for the cases that would follow.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.fecha) {
            ASSERT_TRUE(FechaConvenio(dm(), f.codigo, QStringLiteral("7 - GERENTE")).ok());
        }
        TFrmFechamentoConvenio tela(nullptr);
        tela.show();
        carrega(tela, Metalurgica, "02/2024");
        ASSERT_EQ(tela.acao(), 2);
        // The closing was stored without a note, so an empty text leaves it as loaded and "ligar
        // antes" is what makes it differ.
        tela.memObs->setPlainText(QString::fromUtf8(c.nota));
        mensagens.clear();
        tela.SairClick();
        ASSERT_EQ(mensagens.size(), 1u);
        EXPECT_EQ(mensagens.front().first, c.avisa ? semGravar : cancela);
    }
}

TEST_F(TelaFechamento, MesSemTitulosReferenciaRuimESemConta)
{
    TFrmFechamentoConvenio tela(nullptr);
    tela.show();
    tela.btCarregar->click();  // no agreement typed
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens[0].first.contains(QStringLiteral("[Convênio]")));
    carrega(tela, Vazio, "02/2024");
    EXPECT_TRUE(houve(SemTitulosConvenio));
    EXPECT_EQ(tela.grdTitulos->rowCount(), 0);
    // The empty month left nothing to store, and saving it is refused with a message of its own.
    tela.GravarClick();
    EXPECT_TRUE(houve(FechamentoSemParcelas));

    mensagens.clear();
    // Month 13 does not exist. The single message shows that the load stops at the field, without
    // going on to say that no titles were found.
    carrega(tela, Metalurgica, "13/2024");
    ASSERT_EQ(mensagens.size(), 1u);
    // The field's own refusal, as every month field says it.
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Data inválida em \"Ref\": 13/2024."));
    EXPECT_TRUE(tela.btCarregar->isEnabled());

    mensagens.clear();
    carrega(tela, Metalurgica, "02/2024");
    // Index -1 leaves the combo with no account, the one thing missing from an otherwise complete
    // closing.
    tela.cbConta->setCurrentIndex(-1);
    tela.GravarClick();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens[0].first.contains(QStringLiteral("[Conta ]")));
    // The slip accounts are marked in the account registry, not under "Financeiro".
    EXPECT_TRUE(mensagens[0].first.contains(QStringLiteral("Cadastro > Conta corrente / caixa")))
        << mensagens[0].first.toStdString();
    EXPECT_TRUE(mensagens[0].first.contains(QStringLiteral("\"Boleto\"")));
    EXPECT_FALSE(mensagens[0].first.contains(QStringLiteral("Financeiro")));
    EXPECT_GT(tela.grdTitulos->rowCount(), 0) << "the loaded month stays";
    EXPECT_EQ(conta(QStringLiteral("select count(*) from fechamentoconvenio")), 0);
}

}  // namespace
}  // namespace velkor::teste
