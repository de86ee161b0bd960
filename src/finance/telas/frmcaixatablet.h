/*
 * Declares two dialogs built on TFrmAuxPadrao, with public widgets and their actions exposed as
 * slots. The first keeps the closings and deposits it works on in private vectors; the second has
 * only its widgets as state.
 */
#pragma once
// "Caixas enviados pelo tablet" (closings, their instalments and deposits)
// and "Enviar cópia dos caixas fechados para o cobrador" (the closing e-mail).

#include "core/forms/frmauxpadrao.h"
#include "finance/caixatablet.h"

#include <vector>

// Forward declarations are enough here because the header only holds pointers; a source file that
// calls into these widgets includes their headers itself.
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace velkor {

class TCampoConsulta;
class TData;
class TZNCombo;
class TZNStg;

class TfrmCaixaEnviadoTablet : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TfrmCaixaEnviadoTablet(QWidget *owner);

    TData *edDataIni, *edDataFim;
    QComboBox *cbSituacao;
    TCampoConsulta *edColaborador;
    TZNCombo *cbEmpresa;
    QPushButton *btBuscar, *btSair;
    TZNStg *stCaixas, *stMensalidades, *stContas;

public slots:
    void btBuscarClick();
    void VoltaParaPendente();
    void ExcluiDeposito();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void carregaDetalhes();

    // Vectors held by value, which is why finance/caixatablet.h is included.
    std::vector<financeiro::FechamentoTablet> m_caixas;
    std::vector<financeiro::DepositoTablet> m_depositos;
};

class TFrmMalaDiretaCobradorCaixa : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmMalaDiretaCobradorCaixa(QWidget *owner);

    TData *edPeriodo;
    TZNCombo *cbColaborador;
    QProgressBar *pbEnvio;
    QLabel *lbAndamento;
    QPushButton *btEnviar, *btSair;

public slots:
    void btEnviarClick();
};

}  // namespace velkor
