// The account screens offscreen: menu names, the statement's search, include
// and delete, read-only payments, the cheque transfer's marks, the simple
// desk, the person lookup after the chart account, and the statement grid
// as drawn.

#include "cliqueusuario.h"
#include "colavalor.h"
#include "contacorrenteteste.h"
#include "relatorioerro.h"
#include "telasteste.h"
#include "textoscolados.h"

#include "core/base/locale.h"
#include "core/base/sqlliterals.h"
#include "core/base/sessao.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/pesquisa.h"
#include "core/forms/abreformulario.h"
#include "core/forms/campoconsulta.h"
#include "core/shell/acoesmenu.h"
#include "finance/extratoconta.h"
#include "finance/lancamentoconta.h"
#include "finance/telas/frmcadmovcontacorrente.h"
#include "finance/telas/frmmovcontacorrente.h"
#include "finance/telas/frmtransfcontacorrente.h"
#include "finance/telas/telasfinanceiro.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace velkor;
using namespace velkor::financeiro;
using velkor::teste::mt;

namespace {

// Drives the account screens over the account data of the base fixtures. The helpers fill an entry
// or open a screen ready for its amount, so the tests on typed, pasted and F5 values differ in the
// amount and the way of saving alone. What was written is then read back from bancocaixa and
// recpag.
class TelasContaCorrente : public teste::ComTelas<teste::ComContaCorrente> {
protected:
    void SetUp() override
    {
        ComTelas::SetUp();
        exec("update conta set cta_disponiveluso = 1");
        // Every position of the statement's permission line.
        sessao().TabelaPermissao.fill(QString(30, QLatin1Char('1')));
    }
    // Empty when no message was shown, so a check on the text fails cleanly instead of reading
    // from an empty container.
    QString ultima() const { return mensagens.empty() ? QString() : mensagens.back().first; }
    // A bank fee typed on the entry screen, all but its value.
    void preencheTarifa(TFrmCadMovContaCorrente &cad) const
    {
        // The codes are written straight into the inner edits, with no focus change, so the screen
        // still has to work them out by the time it saves.
        cad.edPlanoConta->edCodigo->setText(QStringLiteral("50"));
        cad.edPessoa->edCodigo->setText(QStringLiteral("30"));
        cad.edCentroCusto->edCodigo->setText(QStringLiteral("7"));
        cad.edVencimento->setText(formataData(Hoje));
        cad.edHistorico->setPlainText(QStringLiteral("tarifa"));
    }
    // The entry (a bank fee) or the transfer to "BANCO X", typed but for
    // its amount, shown and active.
    struct TelaDeValor {
        // Owns the screen. campo and the pointer held inside confirmou both point into it, so they
        // are good for as long as this object lives.
        std::unique_ptr<TFrmAuxPadrao> tela;
        TZNEdit *campo = nullptr;
        // Reads bConfirmou from the concrete screen, since tela is held by the base type.
        std::function<bool()> confirmou;
    };
    // Any name other than "lançamento" opens the transfer, and contas is used by the transfer
    // alone. The screen comes back shown and active, so keys can be sent to it straight away.
    TelaDeValor abreTelaDeValor(const QByteArray &qual, TZNCombo *contas) const
    {
        TelaDeValor t;
        if (qual == "lançamento") {
            auto cad = std::make_unique<TFrmCadMovContaCorrente>(nullptr, TFrmCadMovContaCorrente::Inclusao, 0, 0,
                                                                 nullptr, 1, 0);
            preencheTarifa(*cad);
            t.campo = cad->edValor;
            // The raw pointer is taken before the move. Moving a unique_ptr changes the owner and
            // not the address, so the lambda stays valid after tela receives the screen.
            t.confirmou = [d = cad.get()] { return d->bConfirmou; };
            t.tela = std::move(cad);
        } else {
            auto transf = std::make_unique<TFrmTransfMovContaCorrente>(nullptr, 0, contas, 1);
            // The destination is found by the text the combo shows; a name that is not there would
            // give -1 and leave it unselected.
            transf->cbDestino->setCurrentIndex(transf->cbDestino->findText(QStringLiteral("BANCO X")));
            transf->edHistorico->setText(QStringLiteral("DEPOSITO"));
            transf->edVencimento->setText(formataData(Hoje));
            t.campo = transf->edValor;
            t.confirmou = [d = transf.get()] { return d->bConfirmou; };
            t.tela = std::move(transf);
        }
        t.tela->show();
        t.tela->activateWindow();
        // An EXPECT, because the fatal ASSERT can be used only in functions that return void.
        EXPECT_TRUE(QTest::qWaitForWindowActive(t.tela.get()));
        return t;
    }
};

// Registers the screens and asks for each by class name, the text a menu entry would carry.
TEST_F(TelasContaCorrente, MenuAlcancaAsTelas)
{
    RegistraTelasFinanceiro();
    for (const char *alvo : {"TFrmMovContaCorrente", "TFrmCadMovContaCorrente", "TFrmTransfMovContaCorrente",
                             "TFrmTransfChequeContaCorrente"})
        EXPECT_TRUE(AcaoDisponivel(QString::fromLatin1(alvo))) << alvo;
}

// Follows one bank fee from entry to deletion. The same statement screen searches before, between
// and after, so each search must show the state of the database at that moment and not what it had
// loaded.
TEST_F(TelasContaCorrente, IncluiBuscaEExclui)
{
    TFrmMovContaCorrente tela(nullptr, 0);
    tela.cbConta->VetSel = QStringLiteral("1");
    // Applies the codes in VetSel to the combo; the assertion that follows makes sure account 1
    // really is the chosen one.
    tela.cbConta->MarcaSelecionados();
    ASSERT_EQ(CodigoCombo(tela.cbConta), 1);
    tela.Buscar();
    EXPECT_EQ(ultima(), ExtratoVazio);
    // The empty search left no row to delete, so the screen asks for one.
    tela.Excluir();
    EXPECT_EQ(ultima(), QStringLiteral("Selecione um registro para excluir."));

    TFrmCadMovContaCorrente cad(nullptr, TFrmCadMovContaCorrente::Inclusao, 0, 0, tela.cbConta, 1, 0);
    preencheTarifa(cad);
    // The first save has no amount and is refused, and the same screen can then be completed and
    // saved.
    cad.btGravar->click();
    EXPECT_EQ(ultima(), ValorLancamentoZero);
    EXPECT_FALSE(cad.bConfirmou);
    cad.edValor->setText(QStringLiteral("20,00"));
    cad.btGravar->click();
    EXPECT_TRUE(cad.bConfirmou);

    tela.Buscar();
    ASSERT_EQ(tela.extrato().linhas.size(), 1u);
    // A single debit of 20,00 gives a balance of -20,00.
    EXPECT_EQ(tela.lbSaldo->text(), QStringLiteral("-20,00"));
    tela.sgMov->setCurrentCell(0, 0);
    tela.Excluir();
    // Done, then the search again finds nothing.
    ASSERT_GE(mensagens.size(), 2u);
    // Deleting shows two messages, its own and that of the search that follows, so the first is
    // read from the last but one place.
    EXPECT_EQ(mensagens[mensagens.size() - 2].first, LancamentoExcluido);
    EXPECT_EQ(ultima(), ExtratoVazio);
    EXPECT_TRUE(tela.extrato().linhas.empty());
    // The title written along with the entry has to go with it.
    EXPECT_EQ(conta("recpag where rpg_origem = 3"), 0);
}

// The statement's history takes a page: "Buscar" says how long a text the
// search takes, with the focus on the history, never the error report; an
// office's chat message or a line break is searched and finds nothing.
TEST_F(TelasContaCorrente, HistoricoColadoNaBuscaRecusadoPeloTamanhoOuNaoAchado)
{
    TFrmMovContaCorrente tela(nullptr, 0);
    // The paste by keyboard and the focus checks need an active window.
    ASSERT_TRUE(teste::MostraAtiva(&tela));
    tela.cbConta->VetSel = QStringLiteral("1");
    tela.cbConta->MarcaSelecionados();
    teste::RelatoriosDeErro relatorios;
    for (const teste::TextoColado &c : teste::TextosColados()) {
        SCOPED_TRACE(c.nome);
        // Cleared on each round so that a message from the text before cannot satisfy the check.
        mensagens.clear();
        teste::ColaComCtrlV(tela.edHistorico, c.texto);
        teste::CliqueDoUsuario(tela.btBuscar);
        // Measured on what the field holds, converted and trimmed, and not on the text that was
        // pasted, because the field may change a paste and the limit applies to what is searched.
        const qsizetype tamanho = TextoPlano(tela.edHistorico->text()).trimmed().size();
        if (tamanho > LimiteTextoPesquisa) {
            // The length is written with Brazilian separators, so 4500 characters would read as
            // 4.500, in the same form as the limit in the text.
            EXPECT_EQ(ultima(), QStringLiteral("O texto da pesquisa tem %1 caracteres: a pesquisa aceita no máximo 4.000.")
                                    .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(qlonglong(tamanho))));
            EXPECT_EQ(tela.focusWidget(), tela.edHistorico);
        } else {
            EXPECT_EQ(ultima(), ExtratoVazio);
        }
    }
    // Collected over all the pasted texts and checked once at the end; a failure prints the last
    // 300 characters.
    EXPECT_TRUE(relatorios.textos.isEmpty()) << relatorios.textos.join(u'\n').right(300).toStdString();
}

// A chart account without a nature is refused at the save in the words of
// the chart's own rule, the focus going to "P.Contas", and nothing is
// written: typed and saved with F5 from inside the field, or looked up with
// its nature and then left without one by another desk before "Gravar".
TEST_F(TelasContaCorrente, PlanoSemNaturezaRecusadoNaGravacaoNomeandoAFalta)
{
    exec("insert into planoconta (plc_codigo, plc_conta, plc_descricao) values (51, '2.01.01.0051', 'SEM NATUREZA')");
    // The two rounds differ in when the nature goes missing: already absent when the account is
    // typed, or removed after the screen was filled in.
    for (const bool f5NoCampo : {true, false}) {
        SCOPED_TRACE(f5NoCampo ? "F5 no campo" : "natureza apagada depois");
        mensagens.clear();
        // The second round clears this nature, so each round first sets it to a known value.
        exec("update planoconta set plc_natureza = 'D' where plc_codigo = 50");
        const int movimentos = conta("bancocaixa");
        TFrmCadMovContaCorrente cad(nullptr, TFrmCadMovContaCorrente::Inclusao, 0, 0, nullptr, 1, 0);
        cad.show();
        QApplication::setActiveWindow(&cad);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&cad));
        preencheTarifa(cad);
        cad.edValor->setText(QStringLiteral("20,00"));
        if (f5NoCampo) {
            // The code is typed over an emptied field and F5 is pressed with the focus still in
            // it, so the save cannot count on the lookup made when the field is left.
            cad.edPlanoConta->edCodigo->clear();
            cad.edPlanoConta->edCodigo->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(cad.edPlanoConta->edCodigo, QStringLiteral("51"));
            QTest::keyClick(cad.edPlanoConta->edCodigo, Qt::Key_F5);
        } else {
            // Changes the table behind the open screen, as another desk would. The save has to
            // read the nature again instead of trusting what was there before.
            exec("update planoconta set plc_natureza = null where plc_codigo = 50");
            QTest::mouseClick(cad.btGravar, Qt::LeftButton);
        }
        EXPECT_FALSE(cad.bConfirmou);
        EXPECT_EQ(ultima(), QStringLiteral("Esse plano de contas está sem a natureza ex. C ou D."));
        // The focus is in an inner edit of the composite field, so the check asks whether the
        // field contains the focused widget.
        EXPECT_TRUE(cad.edPlanoConta->isAncestorOf(QApplication::focusWidget()));
        // Neither the movement nor its title may be left behind by the refusal.
        EXPECT_EQ(conta("bancocaixa"), movimentos);
        EXPECT_EQ(conta("recpag where rpg_origem = 3"), 0);
    }
}

// An amount typed with its thousands dot (which the field turns into a
// comma as it is typed) is stored as typed, the last comma being the decimal
// mark; one with a third decimal is refused on Gravar and nothing is written.
TEST_F(TelasContaCorrente, ValorDigitadoComPontoDeMilhar)
{
    struct Caso {
        const char *digitado;
        const char *gravado;  // nullptr: refused
    };
    // The field shows "1.234,56" as "1,234,56"; the last comma is the decimal mark, so 1.234,56 is
    // stored. "1234,5" gains a zero and becomes 1.234,50. "1,234" has three digits after its last
    // comma and is refused, and so is "1.2,50", whose middle group has one digit.
    const Caso casos[] = {{"1.234,56", "1.234,56"}, {"1234,5", "1.234,50"}, {"1.234.567,89", "1.234.567,89"},
                          {"1,234", nullptr},       {"1.2,50", nullptr}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado);
        const int antes = conta("bancocaixa");
        TFrmCadMovContaCorrente cad(nullptr, TFrmCadMovContaCorrente::Inclusao, 0, 0, nullptr, 1, 0);
        preencheTarifa(cad);
        cad.show();
        cad.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&cad));
        cad.edValor->setFocus();
        // Selects what the field starts with, so that the typed keys replace it.
        cad.edValor->selectAll();
        QTest::keyClicks(cad.edValor, QString::fromLatin1(c.digitado));
        // click() does not move the focus, so the amount is read while the field still has it.
        cad.btGravar->click();
        EXPECT_EQ(cad.bConfirmou, c.gravado != nullptr) << ultima().toStdString();
        if (!c.gravado) {
            EXPECT_EQ(conta("bancocaixa"), antes);
            continue;
        }
        // Codes grow with each insert, so the highest one is the movement just written.
        EXPECT_EQ(Money::fromVariant(valor("select bcx_valor from bancocaixa order by bcx_codigo desc rows 1")),
                  mt(c.gravado));
    }
}

// F5 saves the entry or the transfer from inside the amount, never left: it
// is read as the field shows it, and one the field refuses is named as
// leaving it would, never taken for a zero value.
TEST_F(TelasContaCorrente, F5ComOValorAindaNoCampo)
{
    struct Caso {
        const char *tela;
        const char *digitado;
        const char *gravado;  // nullptr: refused
    };
    // In both screens a typed "1.234" becomes "1,234", three decimals, and is refused instead of
    // being taken as one thousand two hundred and thirty-four.
    const Caso casos[] = {{"lançamento", "1.234", nullptr},
                          {"lançamento", "1.234,56", "1.234,56"},
                          {"transferência", "1.234", nullptr},
                          {"transferência", "1.234,56", "1.234,56"}};
    // Serves just as the source of the account combo that the transfer is opened with.
    TFrmMovContaCorrente mov(nullptr, 0);
    mov.cbConta->VetSel = QStringLiteral("1");
    mov.cbConta->MarcaSelecionados();
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tela) + " " + c.digitado);
        mensagens.clear();
        const int antes = conta("bancocaixa");
        // A new screen for each case, so neither the text nor the confirmation of the one before
        // carries over.
        const TelaDeValor t = abreTelaDeValor(c.tela, mov.cbConta);
        TZNEdit *campo = t.campo;
        const auto &confirmou = t.confirmou;
        campo->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(campo, QString::fromLatin1(c.digitado));
        QTest::keyClick(campo, Qt::Key_F5);
        EXPECT_EQ(confirmou(), c.gravado != nullptr) << ultima().toStdString();
        if (!c.gravado) {
            // The message quotes what the field shows, "1,234", and not the "1.234" that was
            // typed.
            EXPECT_EQ(ultima(), QStringLiteral("\"1,234\" em \"Valor\" tem mais de 2 casas decimais: digite o valor "
                                               "com no máximo 2 casas decimais (ele não é arredondado)."));
            // The focus stays on the amount so that it can be corrected at once.
            EXPECT_EQ(QApplication::focusWidget(), campo);
            EXPECT_EQ(conta("bancocaixa"), antes);
            continue;
        }
        // One query serves both screens, since the newest movement of a transfer carries the
        // amount transferred.
        EXPECT_EQ(Money::fromVariant(valor("select bcx_valor from bancocaixa order by bcx_codigo desc rows 1")),
                  mt(c.gravado));
    }
}

// "Valor" pasted with a dot, saved with F5 or "Gravar": a dot between whole
// groups of thousands is one, any other makes the text no amount, refused
// naming the field with nothing written (never 15.050,00 for "150.50").
TEST_F(TelasContaCorrente, ValorColadoComPontoNoLancamentoENaTransferencia)
{
    // In "12.345" the dot is followed by exactly three digits, so it marks thousands and 12.345,00
    // is stored. After the dot "150.50" has two digits, "1.5" one and "1.23456" five, so none of
    // them is an amount.
    const struct {
        const char *colado;
        const char *gravado;  // nullptr: refused
    } casos[] = {{"150.50", nullptr}, {"1.5", nullptr}, {"1.23456", nullptr}, {"12.345", "12.345,00"},
                 {"1.234,56", "1.234,56"}};
    TFrmMovContaCorrente mov(nullptr, 0);
    mov.cbConta->VetSel = QStringLiteral("1");
    mov.cbConta->MarcaSelecionados();
    // Two screens, two ways of saving and five texts make twenty rounds, each on a new screen.
    for (const char *tela : {"lançamento", "transferência"})
        for (const bool f5 : {true, false})
            for (const auto &c : casos) {
                SCOPED_TRACE(std::string(tela) + (f5 ? " F5 " : " Gravar ") + c.colado);
                mensagens.clear();
                const int antes = conta("bancocaixa");
                const TelaDeValor t = abreTelaDeValor(tela, mov.cbConta);
                t.campo->setFocus(Qt::TabFocusReason);
                // The clipboard is used because a paste does not go through the change of dot into
                // comma made on typed keys; the assertion below checks that the dot is still
                // there.
                QApplication::clipboard()->setText(QString::fromLatin1(c.colado));
                QTest::keyClick(t.campo, Qt::Key_V, Qt::ControlModifier);
                ASSERT_EQ(t.campo->text(), QString::fromLatin1(c.colado));
                // F5 saves with the focus still in the field, while the mouse click on the button
                // may take it away first, so both paths have to read the amount alike.
                if (f5)
                    QTest::keyClick(t.campo, Qt::Key_F5);
                else
                    QTest::mouseClick(t.tela->btGravar, Qt::LeftButton);
                EXPECT_EQ(t.confirmou(), c.gravado != nullptr) << ultima().toStdString();
                if (!c.gravado) {
                    // Just the start of the message is compared; it names the text and the field.
                    EXPECT_TRUE(ultima().startsWith(QStringLiteral("\"%1\" em \"Valor\" não é um valor válido.")
                                                        .arg(QString::fromLatin1(c.colado))))
                        << ultima().toStdString();
                    EXPECT_EQ(QApplication::focusWidget(), t.campo);
                    // The refused text stays as it was pasted, for the user to correct.
                    EXPECT_EQ(t.campo->text(), QString::fromLatin1(c.colado));
                    EXPECT_EQ(conta("bancocaixa"), antes);
                    continue;
                }
                EXPECT_EQ(Money::fromVariant(valor("select bcx_valor from bancocaixa order by bcx_codigo desc rows 1")),
                          mt(c.gravado));
            }
}

// A payment already settled opens for reading: the amount and its title are shown, the amount
// cannot be changed and there is no button to save.
TEST_F(TelasContaCorrente, PagamentoSomenteLeitura)
{
    // The helper builds a receipt for instalment 1 of title 900; changing the origin and the means
    // turns it into a payment of 89,90.
    Liquidacao l = recebimento({{900, 1}});
    l.origem = origem::Pagamento;
    l.meios = {dinheiro(mt("89,90"))};
    std::vector<qint64> movs;
    // Gives back the codes of the movements it wrote; the first is the one opened below.
    ASSERT_TRUE(GravaLiquidacao(dm(), l, nullptr, &movs).ok());
    TFrmCadMovContaCorrente cad(nullptr, TFrmCadMovContaCorrente::Consulta, 0, movs[0], nullptr, 2, 0);
    EXPECT_EQ(cad.edValor->text(), QStringLiteral("89,90"));
    EXPECT_EQ(cad.sgTitulos->rowCount(), 1);
    EXPECT_FALSE(cad.edValor->isEnabled());
    EXPECT_FALSE(cad.btGravar->isVisibleTo(&cad));
}

TEST_F(TelasContaCorrente, ChequesMarcadosHabilitamOk)
{
    // The same status as the chs_codigo of the cheques inserted next, so that the screen lists
    // them.
    sessao().InfoEmp.Chs_padrao = 4;
    for (const char *v : {"10,00", "20,00", "30,00"})
        dm().executa(QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bcx_natureza, bcx_tipo, "
                                    "chs_codigo, bcx_valor, bcx_ncheque, bcx_origem, bcx_caixa) "
                                    "values (gen_id(gen_bancocaixa, 1), 1, 1, 'C', 2, 4, ?, '1', 3, 1)"),
                     {mt(v).toVariant()});
    TFrmTransfChequeContaCorrente tela(nullptr, 0, 1, QStringLiteral("CAIXA ANA"));
    ASSERT_EQ(tela.sgCheques->rowCount(), 3);
    EXPECT_FALSE(tela.btGravar->isEnabled());
    // Rows 0 and 2 are 10,00 and 30,00, which makes 40,00; the row left out shows that the sum
    // follows the marks.
    tela.alterna(0);
    tela.alterna(2);
    EXPECT_TRUE(tela.btGravar->isEnabled());
    EXPECT_EQ(tela.lbTotal->text(), QStringLiteral("Total de selecionados : 40,00"));
    // With the last mark gone the button has to go off again.
    tela.alterna(0);
    tela.alterna(2);
    EXPECT_FALSE(tela.btGravar->isEnabled());
    // All three together: 10,00 + 20,00 + 30,00 = 60,00.
    tela.marcaTodos(true);
    EXPECT_EQ(tela.lbTotal->text(), QStringLiteral("Total de selecionados : 60,00"));
}

// Space on the current row marks a cheque as a double click does, and the
// same key again unmarks it.
TEST_F(TelasContaCorrente, EspacoEDuploCliqueMarcamOCheque)
{
    sessao().InfoEmp.Chs_padrao = 4;
    for (const char *v : {"10,00", "20,00"})
        dm().executa(QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bcx_natureza, bcx_tipo, "
                                    "chs_codigo, bcx_valor, bcx_ncheque, bcx_origem, bcx_caixa) "
                                    "values (gen_id(gen_bancocaixa, 1), 1, 1, 'C', 2, 4, ?, '1', 3, 1)"),
                     {mt(v).toVariant()});
    // Pairs a way of marking with its name, so that one body tests the key and the mouse alike.
    struct Caso {
        const char *nome;
        std::function<void(TFrmTransfChequeContaCorrente &)> marca;
    };
    const Caso casos[] = {
        {"espaço", [](TFrmTransfChequeContaCorrente &t) { QTest::keyClick(t.sgCheques, Qt::Key_Space); }},
        {"duplo clique", [](TFrmTransfChequeContaCorrente &t) { emit t.sgCheques->cellDoubleClicked(1, 2); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new screen for each way, starting with nothing marked.
        TFrmTransfChequeContaCorrente tela(nullptr, 0, 1, QStringLiteral("CAIXA ANA"));
        tela.show();
        tela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
        // The grid needs the focus and a current row, because Space acts on the current row. Row 1
        // is the cheque of 20,00, the same row the double click is sent to.
        tela.sgCheques->setFocus();
        tela.sgCheques->setCurrentCell(1, 2);
        c.marca(tela);
        EXPECT_EQ(tela.lbTotal->text(), QStringLiteral("Total de selecionados : 20,00"));
        EXPECT_TRUE(tela.btGravar->isEnabled());
        c.marca(tela);
        EXPECT_EQ(tela.lbTotal->text(), QStringLiteral("Total de selecionados : 0,00"));
        EXPECT_FALSE(tela.btGravar->isEnabled());
    }
}

// With Usr_TpCaixa at 1 the screens fix what the user would otherwise choose: the transfer's
// origin is locked, and the entry hides its top panel and still writes to account 1.
TEST_F(TelasContaCorrente, CaixaSimplesTransfereDoDia)
{
    sessao().InfoUsuario.Usr_TpCaixa = 1;
    sessao().InfoCfg.Cfg_DtConcTransf = 0;
    TFrmTransfMovContaCorrente tela(nullptr, 0, nullptr, 2);
    EXPECT_FALSE(tela.cbOrigem->isEnabled());
    EXPECT_EQ(tela.edVencimento->data(), Hoje);
    // The two screens differ here: with Cfg_DtConcTransf at 0 the transfer starts without a
    // reconciliation date, while the entry further down starts with today's.
    EXPECT_FALSE(tela.edConciliacao->data().isValid());
    EXPECT_TRUE(tela.edHistorico->text().startsWith(formataData(Hoje) + QStringLiteral(" DEP. EM DIN. DE ")));

    TFrmCadMovContaCorrente cad(nullptr, TFrmCadMovContaCorrente::Inclusao, 0, 0, nullptr, 2, 0);
    EXPECT_FALSE(cad.pnTopo->isVisibleTo(&cad));
    EXPECT_EQ(cad.edConciliacao->data(), Hoje);
    cad.edPlanoConta->edCodigo->setText(QStringLiteral("50"));
    cad.edPessoa->edCodigo->setText(QStringLiteral("30"));
    cad.edCentroCusto->edCodigo->setText(QStringLiteral("7"));
    cad.edHistorico->setPlainText(QStringLiteral("DESPESA"));
    cad.edValor->setText(QStringLiteral("3,00"));
    cad.btGravar->click();
    ASSERT_TRUE(cad.bConfirmou);
    // No account combo was handed to the entry, so the account has to come from the desk itself.
    EXPECT_EQ(valor("select cta_codigo from bancocaixa where bcx_origem = 2").toInt(), 1);
}

// A payment shown read-only: one title fills chart account, person and cost
// centre; two titles show "MULTIPLOS LANÇAMENTOS" for the three.
TEST_F(TelasContaCorrente, PagamentoMostraCentroDeCustoDeUmTituloSo)
{
    // The cost centre is tied to instalment 1 for its full 89,90, so with that instalment alone
    // there is a single centre to show.
    exec("insert into rpgctcusto (rpg_codigo, rpg_parcela, ctc_codigo, rpc_valor) values (900, 1, 7, 89.90)");
    exec("update recpag set plc_codigo = 60 where rpg_codigo = 900");
    struct Caso {
        std::vector<std::pair<qint64, int>> parcelas;
        const char *valor;
        qint64 centro;
        const char *descricao;
    };
    // The second case pays 189,70 in all: 89,90 for instalment 1 and the remaining 99,80 for
    // instalment 2. A centre of 0 means that no single code is shown.
    const Caso casos[] = {{{{900, 1}}, "89,90", 7, "SEDE"},
                          {{{900, 1}, {900, 2}}, "189,70", 0, "MULTIPLOS LANÇAMENTOS"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        Liquidacao l = recebimento(c.parcelas);
        l.origem = origem::Pagamento;
        l.meios = {dinheiro(mt(c.valor))};
        std::vector<qint64> movs;
        ASSERT_TRUE(GravaLiquidacao(dm(), l, nullptr, &movs).ok()) << logErro().toStdString();
        TFrmCadMovContaCorrente cad(nullptr, TFrmCadMovContaCorrente::Consulta, 0, movs[0], nullptr, 2, 0);
        EXPECT_EQ(cad.sgTitulos->rowCount(), int(c.parcelas.size()));
        EXPECT_EQ(cad.edCentroCusto->codigo(), c.centro);
        EXPECT_EQ(cad.edCentroCusto->edDescricao->text(), QString::fromUtf8(c.descricao));
        // With one title the fields carry real codes; with two, the same text stands in for the
        // description of the person as well.
        if (c.centro) {
            EXPECT_EQ(cad.edPlanoConta->codigo(), 60);
            EXPECT_EQ(cad.edPessoa->codigo(), 10);
        } else {
            EXPECT_EQ(cad.edPessoa->edDescricao->text(), QString::fromUtf8(c.descricao));
        }
        // Settled again below: the next case pays both instalments anew.
        exec("delete from bancocaixa");
        exec("delete from baixa");
    }
}

// A credit typed for a supplier whose code member 10 also holds: "Pessoa"
// looks up and names the supplier, the title saved is his, and the entry
// opened read-only names him again on its titles.
TEST_F(TelasContaCorrente, CreditoDigitadoParaFornecedorDeCodigoDeAssociado)
{
    // Shares code 10 with a member and differs from him in pes_natureza, so a lookup by code alone
    // could bring the wrong name.
    exec("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (10, 2, 'DISTRIBUIDORA')");
    TFrmCadMovContaCorrente cad(nullptr, TFrmCadMovContaCorrente::Inclusao, 0, 0, nullptr, 1, 0);
    cad.show();
    QApplication::setActiveWindow(&cad);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&cad));
    // The chart account comes first because the person lookup waits for it. Each Tab leaves the
    // field, which is when its description is looked up.
    for (const auto &[campo, texto] : {std::pair{cad.edPlanoConta, "60"}, std::pair{cad.edPessoa, "10"},
                                       std::pair{cad.edCentroCusto, "7"}}) {
        campo->edCodigo->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(campo->edCodigo, QString::fromLatin1(texto));
        QTest::keyClick(campo->edCodigo, Qt::Key_Tab);
    }
    EXPECT_EQ(cad.edPessoa->edDescricao->text(), QStringLiteral("DISTRIBUIDORA"));
    cad.edVencimento->setText(formataData(Hoje));
    cad.edHistorico->setPlainText(QStringLiteral("devolucao fornecedor"));
    cad.edValor->setText(QStringLiteral("75,00"));
    cad.btGravar->click();
    ASSERT_TRUE(cad.bConfirmou) << ultima().toStdString();
    // The saved title must carry the supplier's nature, not just the code 10, or it would belong
    // to the member.
    EXPECT_EQ(valor("select pes_natureza from recpag where rpg_origem = 3 and pes_codigo = 10").toInt(), 2);

    const qint64 movimento = valor("select max(bcx_codigo) from bancocaixa").toLongLong();
    // A second screen reads the entry from the database, so the name it shows depends on what was
    // saved and not on what was typed.
    TFrmCadMovContaCorrente ver(nullptr, TFrmCadMovContaCorrente::Consulta, 0, movimento, nullptr, 1, 0);
    ASSERT_EQ(ver.sgTitulos->rowCount(), 1);
    EXPECT_EQ(ver.sgTitulos->item(0, 0)->text(), QStringLiteral("DISTRIBUIDORA"));
    EXPECT_EQ(ver.edPessoa->edDescricao->text(), QStringLiteral("DISTRIBUIDORA"));
}

// The person lookup waits for the chart account, by button and by F2.
TEST_F(TelasContaCorrente, PessoaSoDepoisDoPlanoDeContas)
{
    TFrmCadMovContaCorrente cad(nullptr, TFrmCadMovContaCorrente::Inclusao, 0, 0, nullptr, 1, 0);
    cad.show();
    QApplication::setActiveWindow(&cad);
    // The chart account is still empty here, so instead of opening the search the button shows the
    // message and sends the focus there.
    cad.edPessoa->btConsulta->click();
    EXPECT_EQ(ultima(), TFrmCadMovContaCorrente::SelecionePlanoAntes);
    EXPECT_EQ(ultima(), QStringLiteral("Para selecionar uma pessoa primeiro escola o plano de contas."));
    EXPECT_TRUE(cad.edPlanoConta->edCodigo->hasFocus());
    // Cleared so that the F2 key has to bring the message by itself.
    mensagens.clear();
    cad.edPessoa->edCodigo->setFocus();
    QTest::keyClick(cad.edPessoa->edCodigo, Qt::Key_F2);
    EXPECT_EQ(ultima(), TFrmCadMovContaCorrente::SelecionePlanoAntes);
    // The refused lookup leaves the person's field blank.
    EXPECT_EQ(cad.edPessoa->edCodigo->text(), QString());
}

// The grid as drawn offscreen: debit values red, credit values and positive
// balances blue, the selected row without them, and the text 2 pixels in.
TEST_F(TelasContaCorrente, GradeDoExtratoPintaValoresESaldos)
{
    const QDate d(2026, 3, 1);
    // One movement a day, so the running balance goes 50,00, then -30,00, then 60,00, and both
    // signs are there to be drawn.
    mov("C", "50,00", d, d);
    mov("D", "80,00", d.addDays(1), d.addDays(1));
    mov("C", "90,00", d.addDays(2), d.addDays(2));
    TFrmMovContaCorrente tela(nullptr, 0);
    tela.cbConta->VetSel = QStringLiteral("1");
    tela.cbConta->MarcaSelecionados();
    tela.resize(1000, 600);
    tela.show();
    tela.Buscar();
    ASSERT_EQ(tela.extrato().linhas.size(), 3u);
    // The search leaves the last row selected; the colour checks below depend on it.
    ASSERT_EQ(tela.sgMov->currentRow(), 2);
    // The viewport is grabbed, and not the whole grid, so that the rectangles from visualRect
    // match the pixels of the image.
    const QImage img = tela.sgMov->viewport()->grab().toImage();
    // Pixels of the text in a cell: mostly red, mostly blue, or neither.
    enum Tinta { Vermelha, Azul, Outra };
    // Counts the pixels with one strong channel and the other two weak. White has all channels
    // high and black has all low, so background and plain text count for neither. More than 3
    // pixels are needed, so a stray one at the edge of a letter does not decide.
    auto tinta = [&](int linha, int coluna) {
        const QRect r = tela.sgMov->visualRect(tela.sgMov->model()->index(linha, coluna));
        int vermelhos = 0, azuis = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.red() > 150 && c.green() < 90 && c.blue() < 90) ++vermelhos;
                if (c.blue() > 150 && c.red() < 90 && c.green() < 90) ++azuis;
            }
        return vermelhos > 3 ? Vermelha : azuis > 3 ? Azul : Outra;
    };
    EXPECT_EQ(tinta(0, colunaextrato::Valor), Azul);
    EXPECT_EQ(tinta(0, colunaextrato::Saldo), Azul);
    EXPECT_EQ(tinta(1, colunaextrato::Valor), Vermelha);
    EXPECT_EQ(tinta(1, colunaextrato::Saldo), Vermelha);  // -30,00
    EXPECT_EQ(tinta(1, colunaextrato::Historico), Outra);
    // The value here is a credit of 90,00, which would be blue on any row that is not selected.
    EXPECT_EQ(tinta(2, colunaextrato::Valor), Outra) << "the selected row keeps the selection's colours";
    // The text starts 2 pixels in from the cell's left edge.
    const QRect r = tela.sgMov->visualRect(tela.sgMov->model()->index(1, colunaextrato::Valor));
    int primeira = -1;
    // Goes column by column from the left and stops at the first red pixel, which is where the
    // text begins, measured from the edge of the cell.
    for (int x = r.left(); x <= r.right() && primeira < 0; ++x)
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 90 && c.blue() < 90) {
                primeira = x - r.left();
                break;
            }
        }
    // A little room above 2, since a glyph may begin slightly after the point where its text is
    // placed.
    EXPECT_GE(primeira, 2);
    EXPECT_LE(primeira, 4);

    // One row alone is drawn plain.
    exec("delete from bancocaixa where bcx_valor <> 80");
    // Only the debit of 80,00 is left, the value that was red while there were other rows.
    tela.Buscar();
    ASSERT_EQ(tela.extrato().linhas.size(), 1u);
    // The selection is taken off first, otherwise its own colours could explain the missing red.
    tela.sgMov->clearSelection();
    tela.sgMov->setCurrentItem(nullptr);
    const QImage so = tela.sgMov->viewport()->grab().toImage();
    const QRect c = tela.sgMov->visualRect(tela.sgMov->model()->index(0, colunaextrato::Valor));
    int vermelhos = 0;
    for (int y = c.top(); y <= c.bottom(); ++y)
        for (int x = c.left(); x <= c.right(); ++x) {
            const QColor p = so.pixelColor(x, y);
            // The comparison adds 1 for a red pixel and 0 for any other.
            vermelhos += p.red() > 150 && p.green() < 90 && p.blue() < 90;
        }
    EXPECT_EQ(vermelhos, 0);
}

// On show the statement takes the main window's size less 45 by 65.
TEST_F(TelasContaCorrente, ExtratoDimensionadoPelaJanelaPrincipal)
{
    QWidget principal;
    principal.resize(1300, 900);
    // The function returns a reference to the shared pointer, so it can be assigned. It has to be
    // set before show(), when the size is taken.
    JanelaPrincipal() = &principal;
    TFrmMovContaCorrente tela(nullptr, 0);
    tela.show();
    // 1300 - 45 = 1255 and 900 - 65 = 835.
    EXPECT_EQ(tela.size(), QSize(1255, 835));
    // The history column takes the width the others leave.
    int outras = 0;
    for (int c = 0; c < tela.sgMov->columnCount(); ++c)
        if (c != colunaextrato::Historico) outras += tela.sgMov->columnWidth(c);
    // Together the columns fill the viewport exactly, so no width is left over and none has to be
    // scrolled.
    EXPECT_EQ(tela.sgMov->columnWidth(colunaextrato::Historico), tela.sgMov->viewport()->width() - outras);
    // The main window is a local of this test; a pointer left on it would dangle for the next one.
    JanelaPrincipal() = nullptr;
}

}  // namespace
