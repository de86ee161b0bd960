// The payment screen offscreen: titles marked through the values dialog, a
// cash and a cheque line, "Pagar" only when they match; the simple desk.

#include "pagamentosteste.h"
#include "telasteste.h"

#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "finance/pagamento.h"
#include "finance/telas/frmpclvlrbaixa.h"
#include "finance/telas/frmpgto.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

using namespace velkor;
using namespace velkor::financeiro;

namespace {

class Pagamentos : public teste::ComTelas<teste::ComPagamentos> {};

// The screen: marked through the values dialog, a cash and a cheque line,
// "Pagar" only when they match, and the grids cleared after paying.
TEST_F(Pagamentos, TelaPagaAgrupado)
{
    exec("insert into emitente (emi_codigo, emi_banco, emi_agencia, emi_conta, emi_nome) values (1, '001', '1234', "
         "'55667', 'A EMPRESA')");
    exec("update conta set cta_disponiveluso = 1");
    sessao().InfoUsuario.Usr_TpCaixa = 0;
    sessao().InfoEmp.Chs_padrao = 1;
    TFrmPgto::ExibeDialogo = [](QDialog &d) {
        static_cast<TFrmPclVlrBaixa &>(d).btSelecionarClick();
        return d.result();
    };
    TFrmPgto t(nullptr);
    t.btBuscarClick();
    ASSERT_EQ(t.titulos().size(), 4u);
    EXPECT_EQ(t.lbAberto->text(), QStringLiteral("150,30"));
    for (int i = 0; i < 4; ++i)
        if (t.titulos()[size_t(i)].codigo == 700) t.marca(i);
    EXPECT_EQ(t.lbTotal->text(), QStringLiteral("150,00"));
    EXPECT_FALSE(t.btPagar->isEnabled());
    const auto linha = [&t](const QString &forma, qint64 conta, const char *v) {
        t.cbFpgto->setCurrentText(forma);
        t.cbConta->setCurrentIndex(t.cbConta->Vetor.indexOf(QString::number(conta)));
        t.edValor->setText(QString::fromLatin1(v));
        if (forma == QStringLiteral("CHEQUE")) {
            t.edNumero->setText(QStringLiteral("000901"));
            t.edVencimento->setText(formataData(QDate::currentDate().addDays(5)));
        }
        t.btIncluirClick();
    };
    linha(QStringLiteral("DINHEIRO"), 1, "100,00");
    ASSERT_EQ(t.linhas().size(), 1u);
    EXPECT_FALSE(t.btPagar->isEnabled());
    linha(QStringLiteral("CHEQUE"), 2, "50,00");
    ASSERT_EQ(t.linhas().size(), 2u);
    EXPECT_EQ(t.linhas()[1].banco, QStringLiteral("001"));  // from the account
    EXPECT_EQ(t.linhas()[1].contaCheque, QStringLiteral("55667"));
    ASSERT_TRUE(t.btPagar->isEnabled());
    t.btPagarClick();
    EXPECT_TRUE(std::any_of(mensagens.begin(), mensagens.end(), [](const auto &m) { return m.first == TitulosPagos; }));
    EXPECT_EQ(contagem("select count(*) from baixa"), 2);
    EXPECT_EQ(contagem("select count(*) from bancocaixa where bcx_historico = 'PAGAMENTOS AGRUPADOS'"), 2);
    EXPECT_TRUE(t.titulos().empty());
    EXPECT_TRUE(t.linhas().empty());
    EXPECT_EQ(t.stTitulos->rowCount(), 0);
    TFrmPgto::ExibeDialogo = [](QDialog &d) { return d.exec(); };
}

// A simple desk pays only from the user's own account, of his company; a
// payment under way asks before leaving.
// The cheque's issuer is looked up when its bank, agency or account change;
// leaving a field again with the same three keeps what the user typed over
// the name.
TEST_F(Pagamentos, EmitenteSoBuscadoDeNovoQuandoAContaMuda)
{
    exec("insert into emitente (emi_codigo, emi_banco, emi_agencia, emi_conta, emi_nome) values (1, '001', '1234', "
         "'55667', 'A EMPRESA')");
    exec("update conta set cta_disponiveluso = 1");
    TFrmPgto t(nullptr);
    t.cbFpgto->setCurrentText(QStringLiteral("CHEQUE"));
    t.edBanco->setText(QStringLiteral("001"));
    t.edAgencia->setText(QStringLiteral("1234"));
    t.edConta->setText(QStringLiteral("55667"));
    emit t.edNumero->editingFinished();
    ASSERT_EQ(t.edEmitente->text(), QStringLiteral("A EMPRESA"));
    t.edEmitente->setText(QStringLiteral("JOSE DA SILVA"));
    emit t.edNumero->editingFinished();
    emit t.edConta->editingFinished();
    EXPECT_EQ(t.edEmitente->text(), QStringLiteral("JOSE DA SILVA"));
}

TEST_F(Pagamentos, TelaDoCaixaSimples)
{
    exec("update conta set cta_disponiveluso = 1");
    sessao().InfoUsuario.Usr_TpCaixa = 1;
    TFrmPgto::ExibeDialogo = [](QDialog &d) {
        static_cast<TFrmPclVlrBaixa &>(d).btSelecionarClick();
        return d.result();
    };
    TFrmPgto t(nullptr);
    EXPECT_FALSE(t.cbConta->isEnabled());
    ASSERT_EQ(t.cbConta->count(), 1);
    EXPECT_EQ(t.cbConta->Vetor.value(0), QStringLiteral("1"));
    EXPECT_FALSE(t.cbEmpresa->isEnabled());
    t.btBuscarClick();
    t.marca(0);
    int saidas = 0;
    QObject::connect(&t, &QDialog::rejected, [&saidas] { ++saidas; });
    respostaPergunta = BotaoNao;
    t.btSairClick();
    EXPECT_EQ(saidas, 0);
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Existem pagamentos em andamento, deseja realmente sair ?"));
    // Unmarking clears the values and the total.
    t.marca(0);
    EXPECT_FALSE(t.titulos()[0].marcada);
    EXPECT_EQ(t.lbTotal->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(t.stTitulos->item(0, 12)->text().isEmpty());
    t.btSairClick();  // nothing under way: no question
    EXPECT_EQ(saidas, 1);
    TFrmPgto::ExibeDialogo = [](QDialog &d) { return d.exec(); };
}

}  // namespace
