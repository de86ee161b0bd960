// The cash-desk movements screen offscreen: totals by means, the whole
// receipt leaving the list, the manager's authorisation, and the dialogs
// its buttons open on the desk's account.

#include "estornocaixateste.h"
#include "telasteste.h"

#include "admin/telas/frmautenticacaousuario.h"
#include "core/base/sessao.h"
#include "core/components/znstg.h"
#include "core/shell/acoesmenu.h"
#include "finance/estornocaixa.h"
#include "core/components/zncombo.h"
#include "finance/telas/frmcadmovcontacorrente.h"
#include "finance/telas/frmmovcaixa.h"
#include "finance/telas/frmtransfcontacorrente.h"
#include "finance/telas/telasfinanceiro.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>

using namespace velkor;
using namespace velkor::financeiro;
using velkor::teste::mt;

namespace {

// The screen: totals by means, the whole receipt leaving the list, and the
// manager's authorisation asked when the permission line says so.
class TelaMovCaixa : public teste::ComTelas<teste::ComEstornoCaixa> {
protected:
    void senhaParaExclusao(bool pede)
    {
        sessao().TabelaPermissao[17] = (pede ? QStringLiteral("11") : QStringLiteral("10")) + QString(28, u'0');
    }
    QString ultimaMensagem() const { return mensagens.empty() ? QString() : mensagens.back().first; }
};

// On a small window the value column stays inside the grid: the history
// gives way.
TEST_F(TelaMovCaixa, ValorDentroDaGradeVisivel)
{
    Liquidacao a = recebimento({{901, 1}});
    a.meios = {dinheiro(mt("80,00"))};
    recebe(a);
    TFrmMovCaixa tela(nullptr);
    tela.resize(760, 480);
    tela.show();
    QApplication::processEvents();
    ASSERT_GE(tela.stLancamentos->rowCount(), 1);
    const int valor = 4;
    EXPECT_LE(tela.stLancamentos->columnViewportPosition(valor) + tela.stLancamentos->columnWidth(valor),
              tela.stLancamentos->viewport()->width());
}

TEST_F(TelaMovCaixa, TotaisEEstornoDoRecebimentoInteiro)
{
    RegistraTelasFinanceiro();
    EXPECT_TRUE(AcaoDisponivel(QStringLiteral("TFrmMovCaixa")));
    Liquidacao a = recebimento({{900, 1}, {900, 2}});
    a.meios = {dinheiro(mt("100,00")), cheque(mt("89,70"))};
    recebe(a);
    Liquidacao b = recebimento({{901, 1}});
    b.meios = {cartao(mt("80,00"))};
    recebe(b);
    senhaParaExclusao(false);

    TFrmMovCaixa tela(nullptr);
    ASSERT_EQ(tela.stLancamentos->rowCount(), 3);
    EXPECT_EQ(tela.lbDinheiro->text(), QStringLiteral("100,00"));
    EXPECT_EQ(tela.lbCheque->text(), QStringLiteral("89,70"));
    EXPECT_EQ(tela.lbCartao->text(), QStringLiteral("80,00"));
    EXPECT_EQ(tela.lbDebito->text(), QStringLiteral("0,00"));
    EXPECT_EQ(tela.lbTotal->text(), QStringLiteral("269,70"));
    EXPECT_EQ(tela.stLancamentos->item(0, 7)->text(), QStringLiteral("DIN"));

    tela.stLancamentos->setCurrentCell(1, 2);  // the cheque of the first receipt
    tela.btEstornarClick();
    EXPECT_EQ(ultimaMensagem(), LancamentoEstornado);
    ASSERT_EQ(tela.stLancamentos->rowCount(), 1);
    EXPECT_EQ(tela.stLancamentos->item(0, 7)->text(), QStringLiteral("CAR"));
    EXPECT_EQ(tela.lbTotal->text(), QStringLiteral("80,00"));

    // Delete on the grid does the same.
    tela.stLancamentos->setFocus();
    QTest::keyClick(tela.stLancamentos, Qt::Key_Delete);
    EXPECT_EQ(tela.stLancamentos->rowCount(), 0);
    tela.btEstornarClick();
    EXPECT_EQ(ultimaMensagem(), SemLancamentosEstornar);
}

TEST_F(TelaMovCaixa, GerenteRecusadoNadaMuda)
{
    Liquidacao a = recebimento({{900, 1}});
    a.meios = {dinheiro(mt("89,90"))};
    recebe(a);
    senhaParaExclusao(true);
    TFrmMovCaixa tela(nullptr);
    ASSERT_EQ(tela.stLancamentos->rowCount(), 1);
    bool viu = false;
    QTimer::singleShot(0, [&] {
        auto *dlg = qobject_cast<TFrmAutenticacaoUsuario *>(QApplication::activeModalWidget());
        if (!dlg) return;
        viu = true;
        QTest::keyClick(dlg->EdSenha, Qt::Key_Escape);
    });
    tela.btEstornarClick();
    EXPECT_TRUE(viu);
    EXPECT_EQ(ultimaMensagem(), SemPermissaoGerenteExclusao);
    EXPECT_EQ(tela.stLancamentos->rowCount(), 1);
    EXPECT_EQ(pendente(900, 1), Money{});
}

// "Incluir", "Dinheiro" and "Cheque" open their dialogs on the desk's own
// account, not on the first account by name (a bank here): what they book
// must count in the desk's totals.
TEST_F(TelaMovCaixa, BotoesAbremOsDialogosNaContaDoCaixa)
{
    RegistraTelasFinanceiro();
    exec("update conta set cta_disponiveluso = 1");
    sessao().InfoEmp.Chs_padrao = 1;
    Liquidacao a = recebimento({{900, 1}});
    a.meios = {dinheiro(mt("89,90"))};  // a balance to transfer
    recebe(a);
    Liquidacao b = recebimento({{900, 2}, {901, 1}});
    b.situacaoCheque = 1;
    b.meios = {cheque(mt("99,80")), cheque(mt("80,00"))};
    const std::vector<qint64> cheques = recebe(b);
    // A cheque of the same desk already on a bank account: not the desk's to transfer.
    exec("update bancocaixa set cta_codigo = 2 where bcx_codigo = ?", {cheques.at(1)});

    TFrmMovCaixa tela(nullptr);
    ASSERT_EQ(CodigoCombo(tela.cbConta), 1);
    const auto contaDoCheque = [this](TFrmTransfChequeContaCorrente *d) -> qint64 {
        if (d->sgCheques->rowCount() != 1) return -d->sgCheques->rowCount();
        return valor("select cta_codigo from bancocaixa where bcx_codigo = ?", {d->sgCheques->item(0, 7)->text()})
            .toLongLong();
    };
    const struct {
        QPushButton *botao;
        std::function<qint64(QWidget *)> conta;  // the account the open dialog works on; -1 another dialog
    } casos[] = {
        {tela.btIncluir,
         [](QWidget *w) -> qint64 {
             auto *d = qobject_cast<TFrmCadMovContaCorrente *>(w);
             return d ? CodigoCombo(d->cbConta) : -1;
         }},
        {tela.btDinheiro,
         [](QWidget *w) -> qint64 {
             auto *d = qobject_cast<TFrmTransfMovContaCorrente *>(w);
             return d ? CodigoCombo(d->cbOrigem) : -1;
         }},
        {tela.btCheque,
         [&](QWidget *w) -> qint64 {
             auto *d = qobject_cast<TFrmTransfChequeContaCorrente *>(w);
             return d ? contaDoCheque(d) : -1;
         }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.botao->text().toStdString());
        ASSERT_TRUE(c.botao->isEnabled());
        qint64 conta = 0;
        QTimer::singleShot(0, [&] {
            QWidget *dialogo = QApplication::activeModalWidget();
            if (!dialogo) return;
            conta = c.conta(dialogo);
            qobject_cast<QDialog *>(dialogo)->reject();
        });
        c.botao->click();
        EXPECT_EQ(conta, 1);
    }
}

}  // namespace
