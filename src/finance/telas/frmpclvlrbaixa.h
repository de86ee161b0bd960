#pragma once
// "Informe os valores de baixa": the values one instalment is settled with.
// Receiving, everything is locked and confirming takes the whole pending
// value; paying, interest, fine and discount are typed and the amount may be
// lowered for a partial payment. The caller reads bConfirmou and the values
// after the modal call; nothing is written anywhere by the dialog.

#include "core/base/money.h"
#include "core/shell/dialogopadrao.h"

class QLabel;
class QPushButton;

namespace velkor {

class TZNEdit;

struct ValoresBaixa {
    Money juros;
    Money multa;
    Money desconto;
    Money valorPago;  // what is paid or received
};

class TFrmPclVlrBaixa : public TDialogoPadrao {
    Q_OBJECT
public:
    static constexpr int TelaPagar = 0;
    static constexpr int TelaReceber = 1;

    // Amount texts as the caller's grid shows them; an empty one is "0,00".
    TFrmPclVlrBaixa(QWidget *pformulario, const QString &pValor, const QString &pPendente, const QString &pJuros,
                    const QString &pMulta, const QString &pDesconto, int pLinha, int pTela);

    bool bConfirmou = false;
    int iLinha = 0;
    int iTela = 0;
    ValoresBaixa valores() const { return m_valores; }

    TZNEdit *edValor, *edPendente, *edJuros, *edMulta, *edDesconto, *edValorPago;
    QLabel *lbJuros, *lbMulta, *lbDesconto, *lbValorPago;
    QPushButton *btSelecionar;

public slots:
    void Recalcula();
    void btSelecionarClick();

private:
    ValoresBaixa m_valores;
};

}  // namespace velkor
