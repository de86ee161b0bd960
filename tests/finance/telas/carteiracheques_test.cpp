// The cheque portfolio's screens offscreen: the marked cheques moved through
// the movement dialog, their history, the returned-cheque lookup and the
// return it records.

#include "chequesteste.h"
#include "telasteste.h"

#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znstg.h"
#include "finance/carteiracheques.h"
#include "finance/telas/frmhistoricocheque.h"
#include "finance/telas/frmmovcheque.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

#include <algorithm>

using namespace velkor;
using namespace velkor::financeiro;

namespace {

// Follows cheques from the portfolio list into the movement and return dialogs and back, checking
// the stored situation, the recorded events and the refreshed list. The dialogs would normally
// block in their own event loop, so one test swaps the ExibeMovimentacao hook and another queues a
// timer that operates the open dialog. buscaCheque103 fills the search fields for the fixture's
// third cheque, codigos[2], and is shared by the return tests.
class Cheques : public teste::ComTelas<teste::ComCheques> {
protected:
    // The returned-cheque window: cheque 000103 of the fixture looked up.
    static void buscaCheque103(TFrmDevolucaoCheque &d)
    {
        d.edBanco->setText(QStringLiteral("001"));
        d.edAgencia->setText(QStringLiteral("1234"));
        d.edNumero->setText(QStringLiteral("000103"));
        d.edConta->setText(QStringLiteral("99887"));
        d.btBuscarClick();
    }
};

// The portfolio screen: nothing marked, then two cheques settled through the
// movement dialog, the summary, and the list searched again.
TEST_F(Cheques, TelaMovimentaMarcados)
{
    TFrmMovCheque t(nullptr);
    t.btBuscarClick();
    ASSERT_EQ(t.cheques().size(), 3u);
    EXPECT_EQ(t.lbListados->text(), QStringLiteral("269,70"));
    // With nothing marked the handler stops at the message and never opens the movement dialog.
    t.btMovimentacaoClick();
    ASSERT_FALSE(mensagens.empty());
    EXPECT_EQ(mensagens.back().first, SemChequesMarcados);
    t.marca(0);
    t.marca(1);
    EXPECT_EQ(t.lbSelecionados->text(), QStringLiteral("2"));
    EXPECT_EQ(t.lbTotal->text(), (t.cheques()[0].valor + t.cheques()[1].valor).toBr());
    // The codes are copied now because the movement makes the list search again, after which these
    // positions may hold other cheques.
    const std::vector<qint64> marcados = {t.cheques()[0].codigo, t.cheques()[1].codigo};
    // Replaces the modal exec(): the handler calls this function with the dialog ready, and the
    // returned result stands for the user's closing of it.
    TFrmMovCheque::ExibeMovimentacao = [](TFrmCadMovCheque &d) {
        EXPECT_EQ(d.edQtde->text(), QStringLiteral("2"));
        // Refused while no kind is chosen, and the dialog remains usable for the second attempt.
        d.btGravarClick();  // no kind chosen: refused
        EXPECT_FALSE(d.bConfirmou);
        d.cbTipo->setCurrentIndex(int(TipoMovCheque::Baixa));
        // Choosing the settlement asks for a date but not for a destination account.
        EXPECT_TRUE(d.edVencimento->isEnabled());
        EXPECT_FALSE(d.cbConta->isEnabled());
        d.edVencimento->setText(QStringLiteral("05/06/2026"));
        d.btGravarClick();
        return d.result();
    };
    t.btMovimentacaoClick();
    // The hook is static and would outlive this test, so the normal modal behaviour is put back.
    TFrmMovCheque::ExibeMovimentacao = [](TFrmCadMovCheque &d) { return d.exec(); };
    // Searches all the captured messages, since the refusals above are there too and the position
    // of this one does not matter.
    EXPECT_TRUE(std::any_of(mensagens.begin(), mensagens.end(), [](const auto &m) {
        return m.first.startsWith(QStringLiteral("Cheque(s) movimentado(s): 2."));
    }));
    for (qint64 c : marcados) {
        EXPECT_EQ(valor("select chs_codigo from bancocaixa where bcx_codigo = ?", {c}).toInt(), Baixado);
        // One conciliation event per cheque: the refused first attempt must not have left one.
        EXPECT_EQ(eventos(c, EventoConciliacao), 1);
    }
    // Searched again: nothing marked.
    EXPECT_EQ(t.lbSelecionados->text(), QStringLiteral("0"));

    TFrmHistoricoCheque h(&t, marcados[0], QStringLiteral("001"), QStringLiteral("1234"), QStringLiteral("99887"),
                          QStringLiteral("000101"));
    ASSERT_EQ(h.stEventos->rowCount(), 1);
    EXPECT_EQ(h.stEventos->item(0, 0)->text(), EventoConciliacao);
    // The date typed in the movement dialog reaches the history in the observation text.
    EXPECT_EQ(h.mmObs->toPlainText(), QStringLiteral("CONCILIAÇÃO EM 05/06/2026"));
    ASSERT_EQ(h.stOrigem->rowCount(), 1);
    EXPECT_EQ(h.stOrigem->item(0, 8)->text(), QStringLiteral("CHEQUE"));
}

TEST_F(Cheques, TelaDevolucaoSoConsulta)
{
    TFrmDevolucaoCheque d(nullptr);
    d.btBuscarClick();
    EXPECT_EQ(mensagens.back().first, CamposDevolucao);
    buscaCheque103(d);
    // Checked before it is dereferenced: cheque() is empty until a search finds something.
    ASSERT_TRUE(d.cheque());
    EXPECT_EQ(d.cheque()->codigo, codigos[2]);
    EXPECT_EQ(d.edValor->text(), QStringLiteral("80,00"));
    // Counted before the failed search and compared after it, since looking a cheque up must not
    // add rows.
    const int antes = valor("select count(*) from bancocaixa").toInt();
    d.edNumero->setText(QStringLiteral("999999"));
    d.btBuscarClick();
    EXPECT_EQ(mensagens.back().first, ChequeNaoEncontrado);
    // A failed search also clears the fields, so the previous cheque's data does not stay on
    // screen.
    EXPECT_TRUE(d.edBanco->text().isEmpty());
    EXPECT_EQ(valor("select count(*) from bancocaixa").toInt(), antes);
}

// "Gravar" of the returned-cheque window records the return of the cheque
// found; the final return then finds it, and the portfolio lists it under
// its new situation.
TEST_F(Cheques, TelaDevolucaoGravaEADevolucaoFinalAcha)
{
    TFrmMovCheque carteira(nullptr);
    carteira.btBuscarClick();
    ASSERT_EQ(carteira.cheques().size(), 3u);
    bool gravou = false;
    // The click further down blocks inside the modal dialog. A zero timer queued beforehand fires
    // in that dialog's event loop, where activeModalWidget() finds it.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<TFrmDevolucaoCheque *>(QApplication::activeModalWidget());
        if (!d) return;
        buscaCheque103(*d);
        d->edDevolucao->setText(QStringLiteral("05/06/2026"));
        d->edAlinea->setText(QStringLiteral("11"));
        d->btGravar->click();
        gravou = d->result() == QDialog::Accepted;
        // Closes the dialog if saving was refused; otherwise the click would never return and the
        // test would hang.
        if (!gravou) d->reject();
    });
    carteira.btDevolucao->click();
    ASSERT_TRUE(gravou) << (mensagens.empty() ? std::string() : mensagens.back().first.toStdString());
    QSqlQuery q = dm().executa(QStringLiteral("select chs_codigo, bcx_dtdevolucao, bcx_alineadev from bancocaixa "
                                              "where bcx_codigo = ?"),
                               {codigos[2]});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), Devolvido);
    EXPECT_EQ(q.value(1).toDate(), QDate(2026, 6, 5));
    EXPECT_EQ(q.value(2).toInt(), 11);
    // The list was searched again: the cheque shows its new situation.
    const auto &cheques = carteira.cheques();
    // Looks the cheque up by code, because the new search may have changed its position.
    const auto devolvido = std::find_if(cheques.begin(), cheques.end(),
                                        [&](const ChequeCarteira &c) { return c.codigo == codigos[2]; });
    ASSERT_NE(devolvido, cheques.end());
    EXPECT_EQ(devolvido->situacaoDescricao, QStringLiteral("DEVOLVIDO"));

    TFrmDevolucaoCheque devolucaoFinal(nullptr);
    // The action is chosen before the search, because it decides which cheques can be found: here
    // the one just returned must be accepted for its final return.
    devolucaoFinal.cbAcao->setCurrentIndex(1);
    buscaCheque103(devolucaoFinal);
    ASSERT_TRUE(devolucaoFinal.cheque());
    EXPECT_EQ(devolucaoFinal.cheque()->codigo, codigos[2]);
}

}  // namespace
