// The cash desk's screens offscreen, and the settlement values dialog in its
// two modes.

#include "caixateste.h"
#include "colavalor.h"
#include "telasteste.h"

#include "core/base/locale.h"
#include "core/components/data.h"
#include "core/components/znedit.h"
#include "core/forms/campoconsulta.h"
#include "core/shell/acoesmenu.h"
#include "finance/telas/frmcaixadiario.h"
#include "finance/telas/frmpclvlrbaixa.h"
#include "finance/telas/frmpgto.h"
#include "finance/telas/frmrecmensalidade.h"
#include "finance/telas/telasfinanceiro.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

#include <functional>
#include <memory>

using namespace velkor;
using namespace velkor::financeiro;
using velkor::teste::mt;

namespace {

// Exercises opening, closing, reopening and late closing of the cash box, the note count, and the
// dialogs where amounts are entered. The tests work on the box Caixa and the day Hoje from the
// base fixture, call the click handlers or send real key and mouse events, and judge the outcome
// by cai_status, the session's cash box code and the last captured message. The dialogs read the
// database when built, so a test that changes the data builds a new one when it needs fresh
// totals. The typing and pasting tests start from pagamentoNosJuros.
class TelasCaixa : public teste::ComTelas<teste::ComCaixa> {
protected:
    // Gives 0 while the box is open and 1 once it is closed.
    int status() { return valor("select cai_status from caixa where cai_codigo = ?", {Caixa}).toInt(); }
    // back() on an empty container is undefined, so no message yields an empty string.
    QString ultimaMensagem() const { return mensagens.empty() ? QString() : mensagens.back().first; }
    // Paying 100,00 pending, shown and active, with the focus in "Juros".
    static std::unique_ptr<TFrmPclVlrBaixa> pagamentoNosJuros()
    {
        // Interest, fine and discount start blank, so the amount to pay starts at the pending
        // 100,00.
        auto pagar = std::make_unique<TFrmPclVlrBaixa>(nullptr, QStringLiteral("100,00"), QStringLiteral("100,00"),
                                                       QString(), QString(), QString(), 0, TFrmPclVlrBaixa::TelaPagar);
        pagar->show();
        pagar->activateWindow();
        // Keyboard focus needs an active window, hence the wait before setFocus. It is an EXPECT
        // because a fatal assertion cannot be used in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(pagar.get()));
        pagar->edJuros->setFocus(Qt::TabFocusReason);
        return pagar;
    }
};

TEST_F(TelasCaixa, MenuAlcancaAsTelasDoCaixa)
{
    RegistraTelasFinanceiro();
    for (const char *alvo : {"TFrmAberturaCaixa", "TFrmFechamentoCaixa", "TFrmReaberturaCaixa", "TFrmFechaCxRetroativo",
                             "TFrmRecMensalidade"})
        EXPECT_TRUE(AcaoDisponivel(QString::fromLatin1(alvo))) << alvo;
}

TEST_F(TelasCaixa, AberturaPelaTela)
{
    // Removes the fixture's open box and clears the session's code, so that the opening starts
    // from a user without a box.
    exec("delete from caixa");
    sessao().InfoUsuario.Usr_CaiCodigo = -1;
    TFrmAberturaCaixa abertura(nullptr);
    // The dialog is never shown: the labels are already filled by its constructor.
    EXPECT_EQ(abertura.lbSaldo->text(), QStringLiteral("0,00"));
    EXPECT_EQ(abertura.lbUsuario->text(), QStringLiteral("3 - ANA"));
    abertura.btGravarClick();
    EXPECT_EQ(ultimaMensagem(), CaixaAbertoComSucesso);
    // A successful opening leaves the new box's code in the session.
    EXPECT_GT(sessao().InfoUsuario.Usr_CaiCodigo, 0);
    EXPECT_EQ(abertura.result(), QDialog::Accepted);

    TFrmAberturaCaixa outra(nullptr);
    outra.btGravarClick();
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("O caixa do dia ") + formataData(Hoje) + QStringLiteral(" já foi Aberto. "));
    // The refused second opening resets the session's code to -1 although the day's box exists,
    // and it adds no second row.
    EXPECT_EQ(sessao().InfoUsuario.Usr_CaiCodigo, -1);
    EXPECT_EQ(valor("select count(*) from caixa").toInt(), 1);
}

TEST_F(TelasCaixa, FechamentoEPrevia)
{
    // A credit of 0,02 with bcx_tipo 2, which the preview must show in lbCChe.
    exec("insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bcx_natureza, bcx_tipo, bcx_valor) "
         "values (gen_id(gen_bancocaixa, 1), 1, 1, 'C', 2, 0.02)");
    TFrmFechamentoCaixa previa(nullptr, QStringLiteral("P"), Caixa);
    EXPECT_FALSE(previa.btGravar->isVisible());
    EXPECT_EQ(previa.lbCChe->text(), QStringLiteral("0,02"));
    // The handler is called directly although the button is hidden; in mode "P" it must still
    // leave the box open.
    previa.btGravarClick();
    EXPECT_EQ(status(), 0);

    TFrmFechamentoCaixa fechamento(nullptr, QStringLiteral("F"), Caixa);
    EXPECT_EQ(fechamento.lbSaldo->text(), QStringLiteral("0,02"));
    EXPECT_EQ(fechamento.lbMensalidade->text(), QStringLiteral("0,02"));
    EXPECT_EQ(fechamento.lbusuario->text(), QStringLiteral("3 - ANA"));
    // The balance is 0,02 and not zero, so closing is refused and the status stays 0.
    fechamento.btGravarClick();
    EXPECT_EQ(ultimaMensagem(), SaldoNaoPermiteFechar);
    EXPECT_EQ(status(), 0);

    // A debit of the same 0,02 brings the balance to zero (0,02 - 0,02), the condition for
    // closing.
    exec("insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bcx_natureza, bcx_tipo, bcx_valor) "
         "values (gen_id(gen_bancocaixa, 1), 1, 1, 'D', 1, 0.02)");
    // A new dialog, because the previous one took its totals before the debit existed.
    TFrmFechamentoCaixa zerado(nullptr, QStringLiteral("F"), Caixa);
    // respostaPergunta is the answer given to the confirmation question. "No" leaves the box open,
    // and the same dialog can then be confirmed with "Yes".
    respostaPergunta = BotaoNao;
    zerado.btGravarClick();
    EXPECT_EQ(status(), 0);
    respostaPergunta = BotaoSim;
    zerado.btGravarClick();
    EXPECT_EQ(ultimaMensagem(), CaixaFechadoComSucesso);
    EXPECT_EQ(status(), 1);
}

TEST_F(TelasCaixa, ContagemDeCedulasEMoedas)
{
    TFrmConfCedulaMoeda contagem(nullptr);
    EXPECT_EQ(contagem.lbTotal->text(), QStringLiteral("0,00"));
    // The total follows the text of the quantities, with no button pressed: 3 × 100,00 + 7 × 0,05
    // = 300,35.
    contagem.edQuantidades[0]->setText(QStringLiteral("3"));
    contagem.edQuantidades[10]->setText(QStringLiteral("7"));
    EXPECT_EQ(contagem.lbTotal->text(), QStringLiteral("300,35"));
}

TEST_F(TelasCaixa, ReaberturaPelaTela)
{
    // The fixture's box is still open, so there is nothing to reopen for this user and day.
    TFrmReaberturaCaixa aberto(nullptr);
    aberto.edColaborador->defineCodigo(3);
    aberto.edData->setText(formataData(Hoje));
    aberto.btGravarClick();
    EXPECT_EQ(ultimaMensagem(), SemCaixaFechado);

    // Closes the box through the business function, so this test does not depend on the closing
    // screen.
    ASSERT_TRUE(FechaCaixa(dm(), Caixa, QStringLiteral("18:00"), false).ok());
    TFrmReaberturaCaixa fechado(nullptr);
    fechado.edColaborador->defineCodigo(3);
    fechado.edData->setText(formataData(Hoje));
    fechado.btGravarClick();
    EXPECT_EQ(ultimaMensagem(), CaixaReabertoComSucesso);
    EXPECT_EQ(status(), 0);
}

TEST_F(TelasCaixa, RetroativoRecusaCaixaFechadoOuInexistente)
{
    TFrmFechaCxRetroativo retro(nullptr);
    retro.edUsuario->defineCodigo(3);
    // The day before has no box for this user, which gives a different message from a box that
    // exists but is closed.
    retro.edData->setText(formataData(Hoje.addDays(-1)));
    retro.btGravarClick();
    EXPECT_EQ(ultimaMensagem(), SemCaixaUsuarioData);
    // The same dialog is used again after this update: the box is looked up at each click, not
    // once when the dialog is built.
    exec("update caixa set cai_status = 1");
    retro.edData->setText(formataData(Hoje));
    retro.btGravarClick();
    EXPECT_EQ(ultimaMensagem(), CaixaJaFechado);
}

TEST_F(TelasCaixa, ValoresDeBaixaNosDoisModos)
{
    // Paying: interest, fine and discount typed; a partial amount accepted.
    TFrmPclVlrBaixa pagar(nullptr, QStringLiteral("100,00"), QStringLiteral("100,00"), QStringLiteral("2,00"),
                          QStringLiteral("1,00"), QStringLiteral("3,00"), 4, TFrmPclVlrBaixa::TelaPagar);
    // Pending plus interest plus fine minus discount: 100,00 + 2,00 + 1,00 - 3,00 = 100,00.
    EXPECT_EQ(pagar.edValorPago->text(), QStringLiteral("100,00"));
    EXPECT_EQ(pagar.lbValorPago->text(), QStringLiteral("Valor a pagar"));
    // One cent above what is due is refused, and the field goes back to the full 100,00 instead of
    // keeping the typed value.
    pagar.edValorPago->setText(QStringLiteral("100,01"));
    pagar.btSelecionarClick();
    EXPECT_FALSE(pagar.bConfirmou);
    EXPECT_EQ(ultimaMensagem(), PagoAcimaDoPendente);
    EXPECT_EQ(pagar.edValorPago->text(), QStringLiteral("100,00"));
    pagar.edValorPago->setText(QStringLiteral("60,00"));
    pagar.btSelecionarClick();
    ASSERT_TRUE(pagar.bConfirmou);
    // The row number given to the constructor comes back unchanged, so the caller knows which
    // instalment the values belong to.
    EXPECT_EQ(pagar.iLinha, 4);
    EXPECT_EQ(pagar.valores().juros, mt("2,00"));
    EXPECT_EQ(pagar.valores().multa, mt("1,00"));
    EXPECT_EQ(pagar.valores().desconto, mt("3,00"));
    EXPECT_EQ(pagar.valores().valorPago, mt("60,00"));

    // A field emptied counts as 0; a negative discount is refused by its
    // field, which takes no sign, naming it.
    TFrmPclVlrBaixa vazio(nullptr, QStringLiteral("100,00"), QStringLiteral("100,00"), {}, {}, {}, 0,
                          TFrmPclVlrBaixa::TelaPagar);
    // Interest is set and then emptied: the amount must return to 100,00 and not stay at 105,00.
    vazio.edJuros->setText(QStringLiteral("5,00"));
    vazio.edJuros->setText(QString());
    vazio.Recalcula();
    EXPECT_EQ(vazio.edValorPago->text(), QStringLiteral("100,00"));
    vazio.edDesconto->setText(QStringLiteral("-1,00"));
    vazio.Recalcula();
    vazio.btSelecionarClick();
    EXPECT_FALSE(vazio.bConfirmou);
    EXPECT_EQ(ultimaMensagem(), teste::RecusaDeSinal(QStringLiteral("-1,00"), QStringLiteral("Desconto")));

    // Receiving: everything locked, the whole pending value with no discount.
    TFrmPclVlrBaixa receber(nullptr, QStringLiteral("89,90"), QStringLiteral("89,90"), QStringLiteral("0"),
                            QStringLiteral("0"), QStringLiteral("0"), 1, TFrmPclVlrBaixa::TelaReceber);
    EXPECT_FALSE(receber.edJuros->isEnabled());
    EXPECT_FALSE(receber.edMulta->isEnabled());
    EXPECT_FALSE(receber.edDesconto->isEnabled());
    EXPECT_TRUE(receber.edValorPago->isReadOnly());
    EXPECT_EQ(receber.lbValorPago->text(), QStringLiteral("Valor a receber"));
    receber.btSelecionarClick();
    ASSERT_TRUE(receber.bConfirmou);
    // Money{} is zero: the "0" passed as discount must come back as no discount at all.
    EXPECT_EQ(receber.valores().desconto, Money{});
    EXPECT_EQ(receber.valores().valorPago, mt("89,90"));

    // Esc leaves it unconfirmed.
    TFrmPclVlrBaixa esc(nullptr, QStringLiteral("89,90"), QStringLiteral("89,90"), {}, {}, {}, 1,
                        TFrmPclVlrBaixa::TelaReceber);
    esc.show();
    // QDialog turns Escape into a rejection, which must not pass for a confirmation.
    QTest::keyClick(&esc, Qt::Key_Escape);
    EXPECT_FALSE(esc.bConfirmou);
    EXPECT_EQ(esc.result(), QDialog::Rejected);
}

// Interest typed as the user types it, then left: the amount follows what
// the field shows ("1.234,56", typed with its thousands dot), and a value the
// field refuses is named, keeps the amount waiting and is never paid as zero.
TEST_F(TelasCaixa, JurosDigitadosComoOCampoMostra)
{
    struct Caso {
        const char *digitado;
        // What "Valor a pagar" must show once the field has been left, that is, 100,00 plus the
        // interest it could accept.
        const char *aPagar;
        const char *juros;  // nullptr: refused
    };
    // Compared in full and used twice, since leaving the field and confirming must give the same
    // message.
    const QString tresCasas = QStringLiteral("\"10,555\" em \"Juros\" tem mais de 2 casas decimais: digite o valor com "
                                             "no máximo 2 casas decimais (ele não é arredondado).");
    // 100,00 + 1.234,56 = 1.334,56 and 100,00 + 2,5 = 102,50. For 10,555 the amount stays at
    // 110,55, the sum with the last acceptable text typed, 10,55; the third decimal is neither
    // rounded nor added.
    const Caso casos[] = {{"1.234,56", "1.334,56", "1.234,56"}, {"2,5", "102,50", "2,50"}, {"10,555", "110,55", nullptr}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado);
        // Messages pile up across the cases, so they are cleared for the checks to speak of this
        // case alone.
        mensagens.clear();
        const auto tela = pagamentoNosJuros();
        TFrmPclVlrBaixa &pagar = *tela;
        // Sends one key at a time, so the amount is recalculated through the partial texts as it
        // would be for a user.
        QTest::keyClicks(pagar.edJuros, QString::fromLatin1(c.digitado));
        // Tab makes the field lose focus, which is when a bad value is reported.
        QTest::keyClick(pagar.edJuros, Qt::Key_Tab);
        EXPECT_EQ(pagar.edValorPago->text(), QString::fromLatin1(c.aPagar));
        if (c.juros) {
            EXPECT_TRUE(mensagens.empty()) << ultimaMensagem().toStdString();
        } else {
            EXPECT_EQ(ultimaMensagem(), tresCasas);
            // The refusal brings the focus back and keeps the text as typed, so it can be
            // corrected.
            EXPECT_EQ(QApplication::focusWidget(), pagar.edJuros);
            EXPECT_EQ(pagar.edJuros->text(), QStringLiteral("10,555"));
        }
        // Cleared again so that the message checked next can come only from the confirmation.
        mensagens.clear();
        pagar.btSelecionarClick();
        // Fatal on purpose: the values read further down make sense only after an accepted
        // confirmation.
        ASSERT_EQ(pagar.bConfirmou, c.juros != nullptr);
        if (!c.juros) {
            EXPECT_EQ(ultimaMensagem(), tresCasas);
            continue;
        }
        EXPECT_EQ(pagar.valores().juros, mt(c.juros));
        EXPECT_EQ(pagar.valores().valorPago, mt(c.aPagar));
    }
}

// Interest pasted with a dot: "Valor a pagar" follows only
// a well-formed amount and waits, unchanged, while the text is no amount
// (never jumps to the sum with 15.050,00); confirming names the field.
TEST_F(TelasCaixa, ValorColadoComPontoNaoMexeNoValorAPagar)
{
    const struct {
        const char *colado;
        const char *aPagar;
        // The dot is a thousands separator, so it needs three digits after it: "12.345" is 12345
        // and gives 12.445,00, while "150.50", "1.5" and "1.23456" are no amounts.
        bool aceito;
    } casos[] = {{"150.50", "100,00", false}, {"1.5", "100,00", false}, {"1.23456", "100,00", false},
                 {"12.345", "12.445,00", true}, {"1.234,56", "1.334,56", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.colado);
        mensagens.clear();
        const auto tela = pagamentoNosJuros();
        TFrmPclVlrBaixa &pagar = *tela;
        QApplication::clipboard()->setText(QString::fromLatin1(c.colado));
        // A paste delivers the whole text in one change, unlike typing, so no valid partial value
        // is ever seen and the amount stays at 100,00 for the refused texts.
        QTest::keyClick(pagar.edJuros, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(pagar.edValorPago->text(), QString::fromLatin1(c.aPagar));
        // A real click goes through the button itself, with the interest field still holding the
        // pasted text.
        QTest::mouseClick(pagar.btSelecionar, Qt::LeftButton);
        ASSERT_EQ(pagar.bConfirmou, c.aceito) << ultimaMensagem().toStdString();
        if (!c.aceito) {
            EXPECT_TRUE(ultimaMensagem().startsWith(
                QStringLiteral("\"%1\" em \"Juros\" não é um valor válido.").arg(QString::fromLatin1(c.colado))))
                << ultimaMensagem().toStdString();
            // After the refusal neither the amount nor the pasted text may have changed.
            EXPECT_EQ(pagar.edValorPago->text(), QString::fromLatin1(c.aPagar));
            EXPECT_EQ(pagar.edJuros->text(), QString::fromLatin1(c.colado));
            continue;
        }
        EXPECT_EQ(pagar.valores().valorPago, mt(c.aPagar));
    }
}

// Entering the amount of a receipt or a payment proposes what is still due;
// a value the field refused comes back as typed instead, for correction.
TEST_F(TelasCaixa, ValorRecusadoNaoETrocadoPeloQueFalta)
{
    struct Caso {
        const char *tela;
        // cria builds the dialog and valor picks its amount field, whose name differs between the
        // two classes. The static_cast holds because both functions of a row deal with the same
        // class.
        std::function<std::unique_ptr<QDialog>()> cria;
        std::function<TZNEdit *(QDialog *)> valor;
    };
    const Caso casos[] = {
        {"recebimento", [] { return std::unique_ptr<QDialog>(std::make_unique<TFrmRecMensalidade>(nullptr)); },
         [](QDialog *d) { return static_cast<TFrmRecMensalidade *>(d)->edVlrPago; }},
        {"pagamento", [] { return std::unique_ptr<QDialog>(std::make_unique<TFrmPgto>(nullptr)); },
         [](QDialog *d) { return static_cast<TFrmPgto *>(d)->edValor; }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tela);
        mensagens.clear();
        const std::unique_ptr<QDialog> tela = c.cria();
        tela->show();
        tela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
        // This local hides the fixture's valor() query helper inside the loop.
        TZNEdit *valor = c.valor(tela.get());
        valor->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(valor->text(), QStringLiteral("0,00"));
        // Selects the proposed 0,00 so that typing replaces it instead of adding to it.
        valor->selectAll();
        QTest::keyClicks(valor, QStringLiteral("50,555"));
        QTest::keyClick(valor, Qt::Key_Tab);
        // Lets pending events run, so the focus has settled before it is checked.
        QApplication::processEvents();
        EXPECT_EQ(ultimaMensagem(), QStringLiteral("\"50,555\" em \"Valor\" tem mais de 2 casas decimais: digite o "
                                                   "valor com no máximo 2 casas decimais (ele não é arredondado)."));
        EXPECT_EQ(QApplication::focusWidget(), valor);
        // Getting the focus back is also an entry into the field, which would normally propose the
        // amount due; the refused text must survive it.
        EXPECT_EQ(valor->text(), QStringLiteral("50,555"));
    }
}

}  // namespace
