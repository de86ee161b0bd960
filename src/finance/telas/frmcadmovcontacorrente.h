#pragma once
// "Cadastro de movimentação na conta corrente": a manual entry (mode 1), or
// a payment movement shown read-only with the titles it settled (mode 3).

#include "core/forms/frmauxpadrao.h"

class QComboBox;
class QPlainTextEdit;
class QTabWidget;

namespace velkor {

class TCampoConsulta;
class TData;
class TZNCombo;
class TZNEdit;
class TZNStg;

// Copies the codes, items and selection of the caller's account combo.
void CopiaComboContas(const TZNCombo *de, TZNCombo *para);
qint64 CodigoCombo(const TZNCombo *combo);
// A user of the simple cash desk: entries and transfers in his own cash, dated today.
bool CaixaSimples();

class TFrmCadMovContaCorrente : public TFrmAuxPadrao {
    Q_OBJECT
public:
    static constexpr int Inclusao = 1;
    static constexpr int Consulta = 3;
    // The supplier lookup waits for the chart account (text as users know it).
    static const QString SelecionePlanoAntes;
    TFrmCadMovContaCorrente(QWidget *owner, int acao, int tipo, qint64 codBcx, const TZNCombo *conta, int origem,
                            int funeral);

    bool bConfirmou = false;

    QWidget *pnTopo;
    QComboBox *cbTipo;
    TZNCombo *cbConta;
    QWidget *pnCheque;
    TZNEdit *edBanco, *edAgencia, *edContaCheque, *edNumero;
    TCampoConsulta *edPlanoConta, *edPessoa, *edCentroCusto;
    TData *edEmissao, *edVencimento, *edConciliacao;
    TZNEdit *edValor, *edDocto;
    QPlainTextEdit *edHistorico;
    QTabWidget *pcAbas;
    TZNStg *sgTitulos;

private:
    void aplicaTipo();
    void carrega(qint64 codBcx);
    void btGravarClick();
    void btCancelarClick();

    int m_acao;
    int m_origem;
};

}  // namespace velkor
