#pragma once
// "Conciliação bancária manual": the credits of one account, each with the
// staff member whose desk sent it; the marked ones get the reconciliation
// date, with an optional bank fee booked on the same account.

#include "core/forms/frmauxpadrao.h"
#include "finance/conciliacao.h"
#include "finance/telas/grademarcada.h"

#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace velkor {

class TCampoConsulta;
class TData;
class TZNCombo;
class TZNEdit;
class TZNStg;

class TFrmConciliacaoBancariaManual : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmConciliacaoBancariaManual(QWidget *owner);

    TZNCombo *cbCCorrente, *cbColaborador;
    TData *edInicial, *edFinal, *edDtConciliacao;
    QComboBox *cbNatureza;
    QPushButton *btBuscar, *btConciliar, *btSair;
    TZNStg *stMovimentos;
    QLabel *lbListados, *lbSelecionados, *lbTotal;
    TCampoConsulta *edPlc, *edFornecedor;
    TZNEdit *edValor;

public slots:
    void btBuscarClick();
    void btConciliarClick();
    void Alterna(int linha);

private:
    void mostraTotais();
    void limpaTarifa();
    // The search with the filters as they stand, without a message; false
    // (said, naming it, the list as it was) when a date filter is refused.
    bool busca();

    std::vector<financeiro::CreditoConta> m_creditos;
    Marcas m_marcas;
};

}  // namespace velkor
