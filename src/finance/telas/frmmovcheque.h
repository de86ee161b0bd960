#pragma once
// "Movimentação de cheques": the cheque portfolio. The cheques tied to
// settlements are listed with their situation; the marked ones are settled,
// deposited or transferred, or set back to pending through the movement
// dialog, one transaction each, and a summary tells what happened to each.
// The popup shows a cheque's history; "Devolução" records a cheque's return.

#include "core/forms/frmauxpadrao.h"
#include "core/shell/dialogopadrao.h"
#include "finance/carteiracheques.h"

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velkor {

class TData;
class TZNCombo;
class TZNStg;

// The movement dialog: kind, destination and settle date for the marked cheques.
class TFrmCadMovCheque : public TFrmAuxPadrao {
    Q_OBJECT
public:
    TFrmCadMovCheque(QWidget *sformulario, int sQtdeCheque, const Money &SvlrCheque, const QString &sCC);

    bool bConfirmou = false;
    QComboBox *cbTipo;
    TZNCombo *cbConta;
    TData *edVencimento;
    QLineEdit *edQtde, *edTotal, *edOrigem;

    // The dialog's choice as the portfolio applies it.
    financeiro::MovimentacaoCheque movimentacao() const;

public slots:
    void cbTipoChange();
    void btGravarClick();
};

class TFrmMovCheque : public TDialogoPadrao {
    Q_OBJECT
public:
    explicit TFrmMovCheque(QWidget *owner);

    // How the movement dialog is shown; tests replace it.
    static std::function<int(TFrmCadMovCheque &)> ExibeMovimentacao;

    TZNCombo *cbConta, *cbSituacao;
    TData *edVencimentoDe, *edVencimentoAte;
    QLineEdit *edBanco, *edAgencia, *edConta, *edNumero;
    TZNStg *stCheques;
    QLabel *lbTotal, *lbSelecionados, *lbListados;
    QPushButton *btBuscar, *btDevolucao, *btMovimentacao, *btSair;

    const std::vector<financeiro::ChequeCarteira> &cheques() const { return m_cheques; }

public slots:
    void btBuscarClick();
    void marca(int linha);
    void btMovimentacaoClick();
    void btDevolucaoClick();
    void historico();

protected:
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;

private:
    void mostraRodape();

    std::vector<financeiro::ChequeCarteira> m_cheques;
};

}  // namespace velkor
