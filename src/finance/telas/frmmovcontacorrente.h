#pragma once
// "Movimentação de conta corrente": the statement of one account (variant 0
// all but funeral accounts, 1 funeral accounts) with its previous and
// running balance; entries, transfers and deletes start here.

#include "core/shell/dialogopadrao.h"
#include "finance/extratoconta.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace velkor {

class TData;
class TZNCombo;
class TZNEdit;
class TZNStg;

class TFrmMovContaCorrente : public TDialogoPadrao {
    Q_OBJECT
public:
    TFrmMovContaCorrente(QWidget *owner, int tela);

    TZNCombo *cbConta;
    QComboBox *cbTipo, *cbOrdem;
    TData *edEmissaoIni, *edEmissaoFim, *edVencimentoIni, *edVencimentoFim;
    TZNEdit *edHistorico, *edValorIni, *edValorFim, *edDocto;
    QPushButton *btBuscar, *btIncluir, *btTransf, *btComprovante;
    TZNStg *sgMov;
    QLabel *lbCreditos, *lbDebitos, *lbSaldo;

    const financeiro::Extrato &extrato() const { return m_extrato; }
    void Buscar();
    void Excluir();
    void Abrir();
    void Comprovante();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    int tag() const;
    int linhaAtual() const;  // index in the statement, -1 none

    int m_tela;
    financeiro::Extrato m_extrato;
};

}  // namespace velkor
