#pragma once
// The title editor "Contas a pagar" / "Contas a receber": a new title as N
// monthly instalments, or one instalment altered or read; and its split
// dialog "Multiplos centro de custo." that spreads the instalment's value
// over several cost centres (the split lives as long as the editor).

#include "core/forms/frmcadpadrao.h"
#include "finance/titulos.h"

#include <vector>

class QLabel;
class QPushButton;
class QToolButton;

namespace velkor {

class TCampoConsulta;
class TData;
class TMemoFormatado;
class TZNCombo;
class TZNEdit;
class TZNStg;

class TFrmMultiploPlc : public TDialogoPadrao {
    Q_OBJECT
public:
    explicit TFrmMultiploPlc(QWidget *owner);

    TCampoConsulta *edCentroCusto;
    TZNEdit *edValor;
    QToolButton *btConfirmar;
    TZNStg *sgCentros;
    QLabel *lbTotal;
    QPushButton *btGravar;

    // The lines on the grid.
    const std::vector<RateioCentroCusto> &linhas() const { return m_linhas; }
    void defineLinhas(const std::vector<RateioCentroCusto> &linhas);
    // The grid's sum, without the line held for editing while it is held.
    Money sVlrTotal() const;
    int sRowEdita() const { return m_edita; }

    // "Confirmar": the code's line takes the value, or the held line is
    // rewritten, or a line is appended.
    void btConfirmarClick();
    // Double-click: the line goes back into the fields, held for editing.
    void EditaLinha(int linha);
    // The Delete key on the grid.
    void ExcluiLinha(int linha);

    void done(int r) override;

protected:
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;

private:
    void atualiza();
    void habilitaConfirmar();
    std::vector<RateioCentroCusto> m_linhas;
    int m_edita = -1;
};

class TFrmCadContaPagar : public TFrmCadPadrao {
    Q_OBJECT
public:
    // tipo 0 payables, 1 receivables; parcela: the instalment altered or read.
    TFrmCadContaPagar(QWidget *owner, int tipo, int parcela = 0);

    int sRpgTipo() const { return m_tipo; }
    int sRpgPcl() const { return m_parcela; }

    TZNEdit *edCodigo;
    TZNEdit *edParcela;
    TZNEdit *edDocumento;
    QLabel *lbPessoa;
    TCampoConsulta *edPessoa;
    TCampoConsulta *edPlanoConta;
    QLabel *lbCentroCusto;
    TCampoConsulta *edCentroCusto;
    QToolButton *btAdCentroCusto;
    TData *edEmissao;
    TData *edVencimento;
    TZNEdit *edValor;
    TMemoFormatado *mmHistorico;
    TZNCombo *cbEmpresa;
    TFrmMultiploPlc *frmMultiplo;

    // After the split dialog: the split's total locks the value, or an empty
    // split gives the single cost centre back.
    void btAdCentroCustoClick();
    // The split dialog's state shown on the editor.
    void AplicaRateio();
    bool rateioAtivo() const;

protected:
    void Carrega() override;
    Desfecho Grava() override;
    void Prepara() override;

private:
    TituloDigitado titulo() const;
    int m_tipo;
    int m_parcela;
    TituloDigitado m_lido;  // the instalment as loaded; empty for a new title
};

inline const QString TextoRateioMultiplo = QStringLiteral("MULTIPLA SELEÇÃO DE PLANO DE CONTAS");

}  // namespace velkor
