/*
 * Collects the interest, fine and discount for one instalment and derives the amount to settle
 * from them. The constructor fills the fields from the caller's texts and locks them according to
 * the mode; Recalcula then keeps the amount in step with edits of those three. btSelecionarClick
 * checks the fields, has the finance rules judge them and only then stores the values and sets
 * bConfirmou, so a caller must test that flag before using valores().
 */
#include "finance/telas/frmpclvlrbaixa.h"

#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/forms/vinculos.h"
#include "core/shell/titulopainel.h"
#include "finance/liquidacao.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
QString textoValorBaixa(const QString &t) { return t.trimmed().isEmpty() ? QStringLiteral("0,00") : t.trimmed(); }

// Besides being read-only, the field can no longer take the focus. btSelecionarClick reads this
// NoFocus policy to tell a locked amount from an editable one, so the two must change together.
void bloqueiaValorBaixa(TZNEdit *e)
{
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setStyleSheet(QStringLiteral("background-color: #d4d0c8;"));
}
}  // namespace

TFrmPclVlrBaixa::TFrmPclVlrBaixa(QWidget *pformulario, const QString &pValor, const QString &pPendente,
                                 const QString &pJuros, const QString &pMulta, const QString &pDesconto, int pLinha,
                                 int pTela)
    : TDialogoPadrao(pformulario), iLinha(pLinha), iTela(pTela)
{
    setObjectName(QStringLiteral("FrmPclVlrBaixa"));
    setWindowTitle(constantes::TituloSistema);
    setWindowFlags(windowFlags() & ~Qt::WindowSystemMenuHint & ~Qt::WindowCloseButtonHint);
    auto *l = new QVBoxLayout(corpo);
    l->addWidget(CriaTituloPainel(QStringLiteral("Informe os valores de baixa"), corpo));
    auto *g = new QGridLayout;
    l->addLayout(g);
    edValor = CriaEditDecimal(corpo, QStringLiteral("edValor"));
    edPendente = CriaEditDecimal(corpo, QStringLiteral("edPendente"));
    edJuros = CriaEditDecimalOpcional(corpo, QStringLiteral("edJuros"));
    edMulta = CriaEditDecimalOpcional(corpo, QStringLiteral("edMulta"));
    edDesconto = CriaEditDecimalOpcional(corpo, QStringLiteral("edDesconto"));
    edValorPago = CriaEditDecimal(corpo, QStringLiteral("edValorPago"));
    // Every pTela other than TelaPagar is handled as receiving; btSelecionarClick picks the
    // direction by the same test.
    const bool receber = pTela != TelaPagar;
    // campos, rotulos and lbs share one index, which is also the grid column: index 2 is edJuros,
    // its label and column 2. The picks from lbs[2] to lbs[5] below depend on this order.
    TZNEdit *campos[] = {edValor, edPendente, edJuros, edMulta, edDesconto, edValorPago};
    const QString rotulos[] = {QStringLiteral("Valor "),  QStringLiteral("Pendente"), QStringLiteral("Juros"),
                               QStringLiteral("Multa"),   QStringLiteral("Desconto"),
                               receber ? QStringLiteral("Valor a receber") : QStringLiteral("Valor a pagar")};
    QLabel *lbs[6];
    for (int i = 0; i < 6; ++i) {
        lbs[i] = new QLabel(rotulos[i], corpo);
        lbs[i]->setBuddy(campos[i]);
        g->addWidget(lbs[i], 0, i);
        g->addWidget(campos[i], 1, i);
    }
    lbJuros = lbs[2];
    lbMulta = lbs[3];
    lbDesconto = lbs[4];
    lbValorPago = lbs[5];
    btSelecionar = new QPushButton(QStringLiteral("OK"), corpo);
    btSelecionar->setObjectName(QStringLiteral("btSelecionar"));
    btSelecionar->setToolTip(QStringLiteral("Selecionar valores."));
    g->addWidget(btSelecionar, 1, 6);

    edValor->setText(textoValorBaixa(pValor));
    edPendente->setText(textoValorBaixa(pPendente));
    edJuros->setText(textoValorBaixa(pJuros));
    edMulta->setText(textoValorBaixa(pMulta));
    edDesconto->setText(textoValorBaixa(pDesconto));
    bloqueiaValorBaixa(edValor);
    bloqueiaValorBaixa(edPendente);
    if (receber) {
        for (QWidget *w : {static_cast<QWidget *>(edJuros), static_cast<QWidget *>(lbJuros),
                           static_cast<QWidget *>(edMulta), static_cast<QWidget *>(lbMulta),
                           static_cast<QWidget *>(edDesconto), static_cast<QWidget *>(lbDesconto)})
            w->setEnabled(false);
        bloqueiaValorBaixa(edValorPago);
        QFont negrito = edValorPago->font();
        negrito.setBold(true);
        for (TZNEdit *e : {edValor, edPendente, edValorPago}) e->setFont(negrito);
    }
    // textEdited fires for typing but not for setText, so the fills above start no recalculation;
    // the explicit call at the end computes the first amount.
    for (TZNEdit *e : {edJuros, edMulta, edDesconto}) connect(e, &QLineEdit::textEdited, this, &TFrmPclVlrBaixa::Recalcula);
    connect(btSelecionar, &QPushButton::clicked, this, &TFrmPclVlrBaixa::btSelecionarClick);
    DefineTeclas(nullptr, nullptr, false);
    Recalcula();
}

void TFrmPclVlrBaixa::Recalcula()
{
    // While a value is one its field refuses (being typed, or left for
    // correction) the amount waits for it.
    const auto pendente = LeValor(edPendente), juros = LeValor(edJuros), multa = LeValor(edMulta),
               desconto = LeValor(edDesconto);
    if (!pendente || !juros || !multa || !desconto) return;
    // Overwrites whatever edValorPago holds, so an amount lowered by hand is replaced as soon as
    // interest, fine or discount is edited again.
    edValorPago->setText(financeiro::ValorBaixaCalculado(*pendente, *juros, *multa, *desconto).toBr());
}

void TFrmPclVlrBaixa::btSelecionarClick()
{
    if (!ConfereValores(this)) return;
    ValoresBaixa v;
    v.juros = LeValorConferido(edJuros);
    v.multa = LeValorConferido(edMulta);
    v.desconto = LeValorConferido(edDesconto);
    v.valorPago = LeValorConferido(edValorPago);
    // An empty text means the values are accepted. Otherwise the dialog stays open, Recalcula puts
    // the calculated amount back, and the focus goes to that amount when paying, where it can be
    // edited.
    const QString erro =
        financeiro::ValidaValoresParcela(LeValorConferido(edPendente), v.juros, v.multa, v.desconto, v.valorPago,
                                         iTela == TelaPagar ? financeiro::SentidoBaixa::Pagar
                                                            : financeiro::SentidoBaixa::Receber);
    if (!erro.isEmpty()) {
        Mensagem(erro, MsgInformacao);
        Recalcula();
        if (edValorPago->focusPolicy() != Qt::NoFocus) edValorPago->setFocus();
        return;
    }
    // m_valores is written nowhere else, so after a refused or abandoned dialog valores() still
    // gives the initial values and bConfirmou stays false.
    m_valores = v;
    bConfirmou = true;
    accept();
}

}  // namespace velkor
