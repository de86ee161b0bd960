#pragma once
// "Movimentação de caixa": the movements of the user's desk of the day with
// their totals by means, the screens that book more into the desk, the
// closing preview and the reversal of a movement.

#include "core/forms/frmauxpadrao.h"
#include "finance/estornocaixa.h"

#include <vector>

class QLabel;
class QPushButton;

namespace velkor {

class TZNCombo;
class TZNStg;

class TFrmMovCaixa : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmMovCaixa(QWidget *owner);

    QLabel *lbUsuario, *lbDinheiro, *lbCheque, *lbCartao, *lbCredito, *lbDebito, *lbTotal;
    TZNCombo *cbConta;
    TZNStg *stLancamentos;
    QPushButton *btPrevia, *btSair, *btEstornar, *btIncluir, *btDinheiro, *btCheque, *btBoleto;

    const financeiro::TotaisMovimento &totais() const { return m_totais; }

public slots:
    void Carrega();
    void btEstornarClick();

private:
    // Opens a registered screen with the button locked, then reloads.
    void abre(QPushButton *botao, const QString &tela, const QVariant &argumento);
    void btDinheiroClick();
    void mostraTotais();

    int m_caixa = -1;
    qint64 m_conta = 0;
    std::vector<financeiro::MovimentoCaixa> m_movimentos;
    financeiro::TotaisMovimento m_totais;
};

}  // namespace velkor
