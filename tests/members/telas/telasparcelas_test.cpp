// The instalment screens offscreen: the generation dialog's button and its
// run, the renegotiation from search to save with the preview thrown away
// by any change, and the screens reachable by name.

#include "cliqueusuario.h"
#include "digitacao.h"
#include "fixtureparcelas.h"
#include "gravacaoemcurso.h"

#include "core/base/mensagem.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/forms/apresenta.h"
#include "core/shell/visualizacao.h"
#include "members/parcelas.h"
#include "core/shell/acoesmenu.h"
#include "members/telas/frmajustesparcelas.h"
#include "members/telas/frmgerarparcela.h"
#include "members/telas/frmrenegociacaotitulos.h"
#include "members/telas/telasparcelas.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <stdexcept>

using namespace velkor;
using velkor::teste::FixtureParcelas;

namespace {
// Fixture for the screen tests. The screens are driven through their own fields and handlers, and
// what they tell the user is read back from mensagens as pairs of text and kind. Questions are
// answered Yes unless a test changes respostaPergunta, so a test about refusing a question has to
// set that itself.
class TelasParcelas : public FixtureParcelas {
protected:
    void SetUp() override
    {
        // The base runs first, so the answer set on the next line has the last word.
        FixtureParcelas::SetUp();
        respostaPergunta = BotaoSim;
    }
    // The member's titles searched and both marked, for two instalments from 31/01/2027.
    void marcaOsDoisTitulos(TFrmRenegociacaoTitulos &f) const
    {
        // The number typed is Membro + 1000, not Membro itself. setText moves no focus, so the
        // exit handler that looks the person up is called by hand, and it has to come before the
        // search.
        f.edPessoa->setText(QString::number(Membro + 1000));
        f.edPessoaExit();
        f.btBuscarClick();
        // A fatal failure here returns from this helper alone. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE, otherwise their test would go on with rows that were not found
        // and marked.
        ASSERT_EQ(f.stTitulos->rowCount(), 2);
        f.alterna(0);
        f.alterna(1);
        f.edParcela->setText(QStringLiteral("2"));
        f.edVencimento->setText(QStringLiteral("31/01/2027"));
    }
};
}  // namespace

// Each condition of the button is broken on its own while the other field holds a good value, so a
// failure points at one field. The run then checks the rows written, not just the message.
TEST_F(TelasParcelas, GerarSoComQuantidadeEDataEGeraComATaxa)
{
    TFrmGerarParcela f(nullptr, Membro);
    EXPECT_EQ(f.Label1->text(), QStringLiteral("Gerar mensalidade para JOSE DA SILVA"));
    EXPECT_EQ(f.edQtdePcl->text(), QStringLiteral("12"));
    EXPECT_EQ(f.edBase->data(), QDate(2026, 1, 10));
    EXPECT_EQ(f.Label8->text(), QStringLiteral("O valor da taxa de adesão é de 25,00"));
    EXPECT_TRUE(f.btGravar->isEnabled());
    // Zero is a readable number and still disables the button; the date is valid at this point.
    f.edQtdePcl->setText(QStringLiteral("0"));
    EXPECT_FALSE(f.btGravar->isEnabled());
    f.edQtdePcl->setText(QStringLiteral("3"));
    // The quantity is back to 3, so the blank date is the one thing that can disable the button
    // here.
    f.edBase->clear();
    EXPECT_FALSE(f.btGravar->isEnabled());
    f.edBase->setText(QStringLiteral("31/01/2026"));
    ASSERT_TRUE(f.btGravar->isEnabled());
    // Index 1 bills the joining fee along with the instalments; index 0 leaves it out.
    f.cbTxAdesao->setCurrentIndex(1);
    f.btGravar->click();
    // Three instalments plus one title for the fee make 4 rows.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where pes_codigo = ?"), {Membro}), 4);
    // The fee is a single title of nature 3 at 25,00, which leaves three of the four rows for the
    // instalments.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_natureza = 3 and rpg_valor = 25")), 1);
    ASSERT_FALSE(mensagens.empty());
    EXPECT_EQ(mensagens.back().first, MensalidadeGerada);
}

// A receipt at another desk is committing the member's automatic booklet
// for the months the screen proposes when "Gerar" is pressed: the screen
// waits for it and then refuses, its message shown once its transaction is
// over, and every month is billed once.
TEST_F(TelasParcelas, GerarDuranteOCarneAutomaticoDeOutraMesaRecusaDepoisDaTransacao)
{
    // The last title falls due on 10/12/2025 and is paid, so January 2026 is the next month to
    // bill, both for the screen and for the automatic booklet.
    titulo(10, 1, 1, 1, QDate(2025, 12, 10));
    paga(10, 1);
    TFrmGerarParcela f(nullptr, Membro);
    // A precondition of the test: if the screen proposed other months, the two runs would not
    // overlap and the refusal below would prove nothing.
    ASSERT_EQ(f.edBase->data(), QDate(2026, 1, 10));
    // The booklet is written through its own data module, outra, and not through the screen's
    // dm(). ParcelamentoAutomatico reports a failure in the Desfecho it returns, so the throw is
    // what keeps a failed booklet from passing as a committed one.
    teste::GravacaoEmCurso recebimento(banco(), dm(), [](TDm &outra) {
        const Desfecho d = ParcelamentoAutomatico(outra, Membro);
        if (!d.ok()) throw std::runtime_error(d.texto.toStdString());
    });
    ASSERT_TRUE(recebimento.segura()) << recebimento.erro().toStdString();
    // click() comes back when the handler has finished, so the whole wait for the other desk
    // happens inside this line.
    f.btGravar->click();
    EXPECT_TRUE(recebimento.libera()) << "the screen did not wait for the booklet: " << recebimento.erro().toStdString();
    ASSERT_FALSE(mensagens.empty());
    EXPECT_EQ(mensagens.back().first, ParcelasSobrepostas);
    // The refusal must also close the screen's transaction; left open, a second try on the same
    // dm() would start inside it.
    EXPECT_FALSE(dm().emTransacao());
    EXPECT_TRUE(f.btGravar->isEnabled()) << "the screen stays for another try";
    // Each month of 2026 once, all of the automatic booklet.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where pes_codigo = ? and rpg_natureza = 1 "
                                   "and rpg_dtvencimento between '2026-01-01' and '2026-12-31'"),
                    {Membro}),
              12);
    // Twelve rows alone could hide one month billed twice and another missed. Twelve distinct
    // months of origin 30, against twelve fees in the year, show that each month has one fee and
    // that it came from the booklet.
    EXPECT_EQ(conta(QStringLiteral("select count(distinct extract(month from rpg_dtvencimento)) from recpag "
                                   "where pes_codigo = ? and rpg_origem = 30 "
                                   "and rpg_dtvencimento between '2026-01-01' and '2026-12-31'"),
                    {Membro}),
              12);
}

// A blank or unreadable fee and a plan without value give no title of 0,00.
TEST_F(TelasParcelas, GerarRecusaTaxaIlegivelEPlanoSemValor)
{
    // One screen serves all four refusals, so the test also shows that a refusal leaves it usable
    // for the next attempt.
    TFrmGerarParcela f(nullptr, Membro);
    f.edQtdePcl->setText(QStringLiteral("3"));
    f.edBase->setText(QStringLiteral("31/01/2026"));
    f.cbTxAdesao->setCurrentIndex(1);
    // Three ways to have no fee: nothing typed, text that is no number, and a number that reads
    // well but is zero.
    for (const char *taxa : {"", "1,2,3", "0,00"}) {
        SCOPED_TRACE(taxa);
        // Without this, the message of the previous pass would satisfy the check of the next one.
        mensagens.clear();
        f.edVlrTxAdesao->setText(QString::fromLatin1(taxa));
        // The fee does not take part in enabling the button; it is judged when the button is
        // pressed.
        ASSERT_TRUE(f.btGravar->isEnabled());
        f.btGravar->click();
        ASSERT_FALSE(mensagens.empty());
        EXPECT_EQ(mensagens.back().first, TaxaAdesaoInvalida);
    }
    // The screen was opened while the plan still had a value, so the refusal below shows that the
    // value is read again at the click.
    executa("update plano set pla_valor = 0");
    // With the fee left out, the "0,00" still standing in its field no longer stops the run, and
    // the check of the plan is reached.
    f.cbTxAdesao->setCurrentIndex(0);
    mensagens.clear();
    f.btGravar->click();
    ASSERT_FALSE(mensagens.empty());
    EXPECT_EQ(mensagens.back().first,
              QStringLiteral("O plano FAMILIA está sem valor de mensalidade.\n") + NenhumaMensalidadeGerada);
    EXPECT_TRUE(f.btGravar->isEnabled()) << "the screen stays for another try";
    // The test creates no title of its own, so an empty table covers the three fee refusals and
    // the plan's at once.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag")), 0);
}

// The plan's value is null here and 0 in the generation test; both count as a plan without value.
// The refusal has to come before the confirmation, since the answer prepared by SetUp is Yes and
// would let the update go ahead.
TEST_F(TelasParcelas, ReajusteDePlanoSemValorRecusadoAntesDaPergunta)
{
    titulo(10, 1, 1, 1, QDate(2025, 1, 10));
    executa("update plano set pla_valor = null");
    TFrmAtVlrMensalidade f(nullptr);
    ASSERT_EQ(f.cbPlano->currentText(), QStringLiteral("FAMILIA"));
    f.btGravarClick();
    // The number of messages matters as much as the text: a question asked before the refusal
    // would make it two.
    ASSERT_EQ(mensagens.size(), 1u) << "no question about an update that cannot be done";
    EXPECT_EQ(mensagens.back().first, QStringLiteral("O plano FAMILIA está sem valor de mensalidade.\n"
                                                     "Nenhuma mensalidade foi alterada."));
    EXPECT_TRUE(f.btGravar->isEnabled());
    EXPECT_TRUE(f.cbPlano->isEnabled());
    // Both the value and the pending amount keep the 89,90 the title was created with.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_valor = 89.90 and rpg_vlrpendente = 89.90")),
              1);
}

TEST_F(TelasParcelas, RenegociacaoDaBuscaAGravacaoComPreviaInvalidadaPorMudanca)
{
    // Three instalments of 50,00 due in January, February and March of 2025.
    for (int i = 1; i <= 3; ++i) titulo(40, i, 1, 1, QDate(2025, i, 10), 50.00);
    TFrmRenegociacaoTitulos f(nullptr);
    f.edPessoa->setText(QString::number(Membro + 1000));
    f.edPessoaExit();
    EXPECT_EQ(f.edPessoaDesc->text(), QStringLiteral("JOSE DA SILVA"));
    f.btBuscarClick();
    ASSERT_EQ(f.stTitulos->rowCount(), 3);
    f.alterna(0);
    f.alterna(1);
    // Two marked titles of 50,00.
    EXPECT_EQ(f.edTotSel->text(), QStringLiteral("100,00"));
    f.edDesconto->setText(QStringLiteral("10,00"));
    // setText does not emit textEdited, which Qt keeps for typing, so the test emits it to have
    // the total worked out again: 100,00 less 10,00 is 90,00.
    emit f.edDesconto->textEdited(f.edDesconto->text());
    EXPECT_EQ(f.edTotGeral->text(), QStringLiteral("90,00"));
    f.edParcela->setText(QStringLiteral("3"));
    f.edVencimento->setText(QStringLiteral("31/01/2027"));
    f.BitBtn1Click();
    ASSERT_EQ(f.dbgDesmembramento->rowCount(), 3);
    // Column 1 holds the amount: 90,00 split in three gives 30,00 for the last row too.
    EXPECT_EQ(f.dbgDesmembramento->item(2, 1)->text(), QStringLiteral("30,00"));
    // A third title marked afterwards: the preview is gone and the discount with it.
    f.alterna(2);
    EXPECT_EQ(f.dbgDesmembramento->rowCount(), 0);
    // Three titles of 50,00 with no discount. Had the 10,00 survived the new mark, the total would
    // be 140,00.
    EXPECT_EQ(f.edTotGeral->text(), QStringLiteral("150,00"));
    f.BitBtn1Click();
    // The new preview splits 150,00 in three of 50,00. With the first at 60,00 the sum is 160,00,
    // and the preview is refused as different from the total.
    f.dbgDesmembramento->item(0, 1)->setText(QStringLiteral("60,00"));  // edited: no longer adds up
    f.Button1Click();
    EXPECT_EQ(mensagens.back().first, PreviaDiferente);
    // Taking 10,00 from the second row brings the sum back: 60,00 + 40,00 + 50,00 = 150,00.
    f.dbgDesmembramento->item(1, 1)->setText(QStringLiteral("40,00"));
    f.Button1Click();
    EXPECT_FALSE(f.pnPrevia->isVisible());
    f.btGravarClick();
    // The three original titles turn to type 3 and three new ones of nature 8 take their place.
    // The one at 60 shows that the edited amounts are saved, not an even split worked out again.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_tipo = 3")), 3);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_natureza = 8")), 3);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_natureza = 8 and rpg_valor = 60")), 1);
    EXPECT_EQ(f.stTitulos->rowCount(), 3);  // searched again: the new instalments
}

// A fee an agreement closing bills is not marked: the message names the closing.
TEST_F(TelasParcelas, RenegociacaoNaoMarcaTituloDeFechamento)
{
    // Two instalments, of which one goes into a closing and the other stays free to show that the
    // refusal is for the title and not for the whole member.
    for (int i = 1; i <= 2; ++i) titulo(40, i, 1, 1, QDate(2025, i, 10), 50.00);
    executa("insert into convenio (cvo_codigo, cvo_nome) values (1, 'EMPRESA')");
    executa("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (901, 'BANCO', 1)");
    // The closing names the agreement and the account, so it is inserted after both.
    executa("insert into fechamentoconvenio (fcv_codigo, cvo_codigo, fcv_refente, cta_codigo) "
            "values (12, 1, '01/2025', 901)");
    executa("update recpag set fcv_codigo = 12 where rpg_codigo = 40 and rpg_parcela = 1");
    TFrmRenegociacaoTitulos f(nullptr);
    f.edPessoa->setText(QString::number(Membro + 1000));
    f.edPessoaExit();
    f.btBuscarClick();
    ASSERT_EQ(f.stTitulos->rowCount(), 2);
    // Messages of the search are dropped, so the size checked below counts those of the mark
    // alone.
    mensagens.clear();
    f.alterna(0);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens.back().first, RenegociacaoRecusada + QStringLiteral(": a parcela 1 do título 40 está no "
                                                                             "fechamento de convênio nº 12."));
    EXPECT_EQ(mensagens.back().second, MsgAlerta);
    // The refused title must not enter the count either; a mark undone on the row but kept in the
    // totals would show here.
    EXPECT_EQ(f.edQtdeSel->text(), QStringLiteral("0"));
    f.alterna(1);
    EXPECT_EQ(f.edQtdeSel->text(), QStringLiteral("1"));
    EXPECT_EQ(f.edTotSel->text(), QStringLiteral("50,00"));
}

// However many fees the re-pricing kept or re-priced with a slip to print
// again, the box says how many and the whole list opens in the preview,
// where it is read and printed.
TEST_F(TelasParcelas, ReajusteListaAsMensalidadesNaPreviaENaoNaCaixa)
{
    // Sixty monthly fees, from 10/01/2025 to 10/12/2029, enough for the list to run over one page.
    for (int i = 1; i <= 60; ++i) titulo(10, i, 1, 1, QDate(2025, 1, 10).addMonths(i - 1));
    // Every fee gets a slip number of its own, '51' to '560'. Instalments 1 to 30 also get
    // remittance 7, which makes the re-pricing keep them as they are; 31 to 60 have none, so they
    // are re-priced and need their slip printed again.
    executa("update recpag set rpg_nossonumero = '5' || rpg_parcela, "
            "rem_codigo = iif(rpg_parcela <= 30, 7, null) where rpg_codigo = 10");
    executa("update plano set pla_valor = 95");
    TFrmAtVlrMensalidade f(nullptr);
    relatorio::Documento doc;
    // The preview is modal and holds btGravarClick until it closes. The timer fires inside the
    // dialog's own event loop, takes the document and closes the dialog; without it the test would
    // hang. It is declared after doc, so it is destroyed first and its lambda cannot outlive the
    // variable it writes to.
    QTimer vigia;
    vigia.setInterval(10);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (auto *dlg = qobject_cast<relatorio::DlgVisualizacao *>(QApplication::activeModalWidget())) {
            // The document is taken before reject(), while the dialog that shows it is still open.
            doc = dlg->documento();
            dlg->reject();
        }
    });
    vigia.start();
    f.btGravarClick();
    vigia.stop();
    ASSERT_FALSE(mensagens.empty());
    // The whole list of lines is compared, so a single fee named in the box would fail the test:
    // success, 30 kept, 30 slips to print again, and the pointer to the list.
    EXPECT_EQ(mensagens.back().first.split(u'\n'),
              QStringList({QStringLiteral("Mensalidades Atualizadas com sucesso"),
                           MensalidadesMantidasNoReajuste.arg(QStringLiteral("95,00")).arg(30),
                           BoletosAReimprimirNoReajuste.arg(30), ListaDoReajuste}));
    ASSERT_GT(doc.quantidadePaginas(), 1);
    // The first and the last of the re-priced fees, to show that the list is not cut short along
    // the way.
    EXPECT_GT(doc.paginaCom(QStringLiteral("31 do título 10")), 0);
    EXPECT_GT(doc.paginaCom(QStringLiteral("60 do título 10")), 0);
    EXPECT_GT(doc.paginaCom(QStringLiteral("enviado na remessa nº 7")), 0);
    EXPECT_GT(doc.paginaCom(QStringLiteral("IMPRIMIR BOLETO DE NOVO")), 0);
    EXPECT_GT(doc.paginaCom(QStringLiteral("Total de mensalidades : ")), 0);
    // Instalments 31 to 60 and no others carry the new value.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_valor = 95")), 30);
}

// A value typed into the preview and saved with F5 ("Gerar") while its cell
// is still open is the one renegotiated; one that is no amount ("150.50")
// is refused naming its instalment, never read as zero, and nothing changes.
TEST_F(TelasParcelas, RenegociacaoComACelulaDaPreviaAberta)
{
    for (int i = 1; i <= 2; ++i) titulo(40, i, 1, 1, QDate(2025, i, 10), 50.00);
    // The refused case comes first because it leaves both titles as they were; the accepted one
    // renegotiates them and would leave nothing for a case after it.
    const struct {
        const char *digitado;
        bool gravado;
    } casos[] = {{"150.50", false}, {"40,00", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        mensagens.clear();
        TFrmRenegociacaoTitulos f(nullptr);
        // The screen is really shown, since the cell editor and the keys below depend on keyboard
        // focus.
        f.show();
        ASSERT_NO_FATAL_FAILURE(marcaOsDoisTitulos(f));
        f.BitBtn1Click();
        ASSERT_EQ(f.dbgDesmembramento->rowCount(), 2);
        // The total is 100,00, so with 60,00 in the first row the preview adds up when the second
        // becomes 40,00.
        f.dbgDesmembramento->item(0, 1)->setText(QStringLiteral("60,00"));
        f.activateWindow();  // after the search's wait window
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.dbgDesmembramento->setFocus(Qt::TabFocusReason);
        f.dbgDesmembramento->setCurrentCell(1, 1);
        // F2 opens the editor on the current cell. Focus then goes to the editor, and the check
        // below makes sure the keys reach the table and not another field of the screen.
        QTest::keyClick(f.dbgDesmembramento, Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(editor && f.dbgDesmembramento->isAncestorOf(editor)) << "the cell is being edited";
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(c.digitado));
        // The instalment's label is read before F5, while its row is sure to be there.
        const QString parcela = f.dbgDesmembramento->item(1, 0)->text();
        // The key goes to the open editor, so the screen has to take the typed text into the cell
        // before it saves. Saved without it, the second row would still be 50,00 and the sum
        // 110,00, not 100,00.
        QTest::keyClick(editor, Qt::Key_F5);
        if (!c.gravado) {
            ASSERT_FALSE(mensagens.empty());
            EXPECT_EQ(mensagens.back().first,
                      QStringLiteral("\"150.50\" na parcela %1 da prévia não é um valor válido.\nDigite somente "
                                     "números, com a vírgula antes das casas decimais.")
                          .arg(parcela));
            // No original marked as renegotiated and no new instalment: the refusal comes before
            // anything is written.
            EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_tipo = 3 or rpg_natureza = 8")), 0);
            continue;
        }
        EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_natureza = 8")), 2);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_natureza = 8 and rpg_valor = 40")), 1);
    }
}

TEST_F(TelasParcelas, RenegociacaoComDescontoIlegivelNaoMontaPrevia)
{
    for (int i = 1; i <= 2; ++i) titulo(40, i, 1, 1, QDate(2025, i, 10), 50.00);
    // The same screen and the same two marks go through all the texts, so each refusal must leave
    // the marks usable.
    TFrmRenegociacaoTitulos f(nullptr);
    ASSERT_NO_FATAL_FAILURE(marcaOsDoisTitulos(f));
    for (const char *texto : {"10,,5", "abc", "1,2,3"}) {
        SCOPED_TRACE(texto);
        mensagens.clear();
        f.edDesconto->setText(QString::fromLatin1(texto));
        emit f.edDesconto->textEdited(f.edDesconto->text());
        // The total is blanked, not shown as 100,00, which would read as if the discount had been
        // taken for zero.
        EXPECT_TRUE(f.edTotGeral->text().isEmpty()) << "no total without a readable discount";
        f.BitBtn1Click();
        EXPECT_EQ(f.dbgDesmembramento->rowCount(), 0);
        EXPECT_TRUE(f.pnPrevia->isHidden());
        ASSERT_FALSE(mensagens.empty());
        EXPECT_EQ(mensagens.back().first, DescontoInvalido);
    }
    // Saving with no preview built must write nothing either.
    f.btGravarClick();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_tipo = 3 or rpg_natureza = 8")), 0);
}

TEST_F(TelasParcelas, TelasAlcancadasPeloNome)
{
    const char *const nomes[] = {"TFrmRenegociacaoTitulos", "TFrmAtVlrMensalidade", "TFrmGerarParcela",
                                 "TFrmAbonarParcelas",      "TFrmTrocaDiaCobranca", "TFrmReagendamentoPeriodo",
                                 "TFrmTrocaValorMensalidade"};
    // The names go into a registry shared by the whole process, which is why they are taken out
    // again at the end.
    RegistraTelasParcelas();
    // Other tests of this process see the registry as it was.
    struct Remove {
        // The destructor takes the names out on every way out of the test. The struct holds a bare
        // pointer, which has lost the length of the array, so the 7 in the loop must change along
        // with nomes.
        const char *const *nomes;
        ~Remove()
        {
            for (int i = 0; i < 7; ++i) RemoveAcao(QString::fromLatin1(nomes[i]));
        }
    } remove{nomes};
    for (const char *nome : nomes) EXPECT_TRUE(AcaoDisponivel(QString::fromLatin1(nome))) << nome;
    // A member who is not there opens nothing.
    EXPECT_TRUE(ExecutaAcao(QStringLiteral("TFrmAbonarParcelas"), nullptr, qint64(999999)));
    // ExecutaAcao returns true even so: the result says that the name was found and handled, not
    // that a screen opened.
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Associado não encontrado."));
    // The member list's map of arguments.
    respostaPergunta = BotaoNao;
    // Series 60 has instalment 1 alone, so the 9 asked for below cannot be found.
    titulo(60, 1, 1, 1, QDate(2025, 1, 10));
    const QVariantMap valor = {{QStringLiteral("pes_codigo"), Membro}, {QStringLiteral("rpg_codigo"), 60},
                               {QStringLiteral("rpg_parcela"), 9}};
    EXPECT_TRUE(ExecutaAcao(QStringLiteral("TFrmTrocaValorMensalidade"), nullptr, valor));
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Parcela não encontrada."));
}

// "Trocar dia" as the desk uses it: the day typed, Tab, a space on each box
// left out, then "OK". The member's own day moves only with his fees; with
// removals or the funeral alone the message and the event say which titles
// moved and that his day stayed.
TEST_F(TelasParcelas, TrocaDeDiaSoDasRemocoesOuDoFuneralMantemODiaDoMembro)
{
    // Three titles due on the same day, one of each kind the boxes choose between, so the ones
    // left out can be seen to stay on the 10th.
    titulo(10, 1, 1, 1, QDate(2026, 2, 10));
    titulo(11, 1, 2, 3, QDate(2026, 2, 10), 150.00);  // a removal
    titulo(12, 1, 4, 4, QDate(2026, 2, 10), 300.00);  // a funeral instalment
    // What is ticked, then what is expected: the member's day, the three due dates and the texts.
    // funeral_ has its underscore because funeral is already the flag of the box.
    struct Caso {
        const char *nome;
        bool mensalidades, remocoes, funeral;
        int diaMembro;
        QDate mensalidade, remocao, funeral_;
        const char *mensagem, *evento, *textoEvento;
    };
    const Caso casos[] = {
        {"removals only", false, true, false, 10, {2026, 2, 10}, {2026, 2, 20}, {2026, 2, 10},
         "Foram atualizadas 1 parcelas de remoção para o dia 20. O dia de cobrança do associado continua 10.",
         "TROCADO DIA DAS PARCELAS", "PARCELAS DE REMOÇÃO PARA O DIA 20. O DIA DE COBRANÇA DO ASSOCIADO CONTINUA 10."},
        {"funeral only", false, false, true, 10, {2026, 2, 10}, {2026, 2, 10}, {2026, 2, 20},
         "Foram atualizadas 1 parcelas de funeral para o dia 20. O dia de cobrança do associado continua 10.",
         "TROCADO DIA DAS PARCELAS", "PARCELAS DE FUNERAL PARA O DIA 20. O DIA DE COBRANÇA DO ASSOCIADO CONTINUA 10."},
        {"removals and funeral", false, true, true, 10, {2026, 2, 10}, {2026, 2, 20}, {2026, 2, 20},
         "Foram atualizadas 2 parcelas de remoção e de funeral para o dia 20. O dia de cobrança do associado continua "
         "10.",
         "TROCADO DIA DAS PARCELAS",
         "PARCELAS DE REMOÇÃO E DE FUNERAL PARA O DIA 20. O DIA DE COBRANÇA DO ASSOCIADO CONTINUA 10."},
        {"fees only", true, false, false, 20, {2026, 2, 20}, {2026, 2, 10}, {2026, 2, 10},
         "Foram atualizadas 1 parcelas, com dia 20 como novo dia de cobrança.", "TROCADO DIA DE COBRANÇA",
         "DE 10 PARA 20"},
    };
    // The series code is enough to find a title, since each of the three has one instalment.
    const auto vencimento = [this](int serie) {
        return campo(QStringLiteral("select rpg_dtvencimento from recpag where rpg_codigo = ?"), {serie}).toDate();
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from the same state: titles and member back on day 10, and no event, so
        // the one read below was written by this case.
        executa("update recpag set rpg_dtvencimento = '2026-02-10', rpg_dtcobranca = '2026-02-10'");
        executa("update pessoa set pes_diacobranca = 10, pes_dtvencimento = '2026-01-10' where pes_codigo = 500");
        executa("delete from pessoaevento");
        mensagens.clear();
        TFrmTrocaDiaCobranca f(nullptr, 10, QStringLiteral("JOSE DA SILVA"), Membro);
        ASSERT_TRUE(teste::MostraAtiva(&f));
        f.meNovoVencimento->setFocus();
        teste::DigitaNoFoco(QStringLiteral("20"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The boxes are visited in the order Tab reaches them, and the focus is asserted at each
        // stop. They start ticked, so a space on a box unticks it: "removals only" presses it on
        // the first and the third.
        for (const auto &[caixa, marcada] : {std::pair{f.CheckBox1, c.mensalidades}, std::pair{f.CheckBox2, c.remocoes},
                                             std::pair{f.CheckBox3, c.funeral}}) {
            ASSERT_EQ(QApplication::focusWidget(), caixa) << caixa->text().toStdString();
            if (!marcada) QTest::keyClick(caixa, Qt::Key_Space);
            QTest::keyClick(caixa, Qt::Key_Tab);
        }
        teste::CliqueDoUsuario(f.btGravar);
        EXPECT_EQ(f.result(), QDialog::Accepted);
        ASSERT_FALSE(mensagens.empty());
        EXPECT_EQ(mensagens.back().first, QString::fromUtf8(c.mensagem));
        const QVariantMap evento = umaLinha(QStringLiteral("select pev_evento, pev_texto from pessoaevento "
                                                           "where pes_codigo = 500"));
        EXPECT_EQ(evento.value(QStringLiteral("PEV_EVENTO")).toString(), QString::fromUtf8(c.evento));
        EXPECT_EQ(evento.value(QStringLiteral("PEV_TEXTO")).toString(), QString::fromUtf8(c.textoEvento));
        EXPECT_EQ(conta(QStringLiteral("select pes_diacobranca from pessoa where pes_codigo = 500")), c.diaMembro);
        // The day moves and the month stays: 10/01/2026 becomes 20/01/2026 when the fees are
        // included and remains as it was otherwise.
        EXPECT_EQ(campo(QStringLiteral("select pes_dtvencimento from pessoa where pes_codigo = 500")).toDate(),
                  QDate(2026, 1, c.diaMembro));
        EXPECT_EQ(vencimento(10), c.mensalidade);
        EXPECT_EQ(vencimento(11), c.remocao);
        EXPECT_EQ(vencimento(12), c.funeral_);
    }
}

TEST_F(TelasParcelas, AbonoMarcaTodasENenhumaEHabilitaAbonar)
{
    titulo(50, 1, 1, 1, QDate(2025, 1, 10));
    titulo(50, 2, 1, 1, QDate(2025, 2, 10));
    TFrmAbonarParcelas f(nullptr, QStringLiteral("JOSE"), Membro);
    EXPECT_FALSE(f.btGravar->isEnabled());
    f.marcaTodas(true);
    // Two fees of 89,90.
    EXPECT_EQ(f.Label12->text(), QStringLiteral("179,80"));
    f.marcaTodas(false);
    EXPECT_FALSE(f.btGravar->isEnabled());
    // Row 1 is instalment 2, the one looked for in baixa below.
    f.alterna(1);
    // click() on a disabled button does nothing, so the state is asserted first to tell that
    // failure from a failed write-off.
    ASSERT_TRUE(f.btGravar->isEnabled());
    f.btGravar->click();
    EXPECT_TRUE(f.bconfirmou);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from baixa where rpg_codigo = 50 and rpg_parcela = 2")), 1);
}

// The fee receipt goes on after a failed automatic booklet and shows it in its error box.
TEST_F(TelasParcelas, ParcelamentoAutomaticoQueFalhaApareceNaCaixaDeErro)
{
    titulo(101, 20, 1, 1, QDate(2025, 8, 31));
    paga(101, 20);
    // With the sequence gone the booklet runs into a real database error, which is a failure and
    // not a refusal by a rule.
    dm().executa(QStringLiteral("drop sequence gen_tarefa"));
    errosEsperados = true;
    EXPECT_FALSE(Apresenta(ParcelamentoAutomatico(dm(), Membro)));
    // No title of the booklet may remain from the attempt that broke.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_origem = 30")), 0);
    ASSERT_FALSE(mensagens.empty());
    EXPECT_EQ(mensagens.back().first, ErroParcelamentoAutomatico);
    EXPECT_EQ(mensagens.back().second, MsgErro);
}
