#pragma once
// "Conta corrente": the account list (permission line 1009, lookup kind 4)
// and its editor "Cadastro de conta corrente / caixa" with the bank-slip
// settings and the user's remittance folder.

#include "core/forms/frmcadpadrao.h"
#include "core/forms/frmpadrao.h"
#include "finance/contas.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;
class QToolButton;

namespace velkor {

class TMemoFormatado;
class TZNCombo;
class TZNEdit;

class TFrmContaCorrente : public TFrmPadrao {
    Q_OBJECT
public:
    explicit TFrmContaCorrente(QWidget *owner);
};

class TFrmCadContaCorrente : public TFrmCadPadrao {
    Q_OBJECT
public:
    explicit TFrmCadContaCorrente(QWidget *owner);

    TZNEdit *edCodigo;
    QCheckBox *ckRelGlobal, *ckBoleto, *ckFuneraria, *ckDispUso;
    QComboBox *cbTipo;
    TZNEdit *edDescricao;
    TZNCombo *cbEmpresas;
    QTabWidget *pcConta;
    QComboBox *cbBanco, *cbCarteira;
    TZNEdit *edAgencia, *edConta, *edCobranca, *edJuros, *edMulta, *edProtesto, *edConvenio;
    QLabel *lbConvenio;
    TMemoFormatado *mmInstrucoes;
    TZNEdit *edCedente, *edCedenteCnpj, *edCedenteEndereco, *edCedenteNumero, *edCedenteBairro, *edCedenteCidade,
        *edCedenteEstado;
    QComboBox *cbCnab, *cbTipoImpresso;
    TZNEdit *edDir;
    QToolButton *btDir;

    // "Tipo": the bank settings are enabled only for "CONTA CORRENTE".
    void AplicaTipo();
    // "Banco": its wallets, the remembered wallet selected, and "Convênio".
    void BancoChange();
    void btDirClick();

protected:
    void Carrega() override;
    Desfecho Grava() override;
    Desfecho AntesGravar() override;
    void Prepara() override;

private:
    ContaCorrente lida() const;
    void montaCarteiras();
    QString m_carteira;      // the last wallet chosen, kept across bank changes
    QString m_empresasLidas;  // emp_visualiza as loaded
    ContaCorrente m_lido;     // as loaded; empty for a new one
};

}  // namespace velkor
