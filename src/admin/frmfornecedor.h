#pragma once
// "Fornecedor": the supplier list (permission line 1006, lookup kind 9) and
// its editor "Cadastro de fornecedor".

#include "admin/fornecedores.h"
#include "core/forms/frmcadpadrao.h"
#include "core/forms/frmpadrao.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace velkor {

class TMemoFormatado;
class TZNEdit;

class TFrmFornecedor : public TFrmPadrao {
    Q_OBJECT
public:
    explicit TFrmFornecedor(QWidget *owner);

    // "Informações complementares": address, CEP, district, city and the three phones of the current row.
    QLabel *lbEndereco, *lbCep, *lbBairro, *lbCidade, *lbFone, *lbFone2, *lbFone3;
    void MostraComplemento();

protected:
    void AntesPesquisa() override;
    void Excluir() override;
};

class TFrmCadFornecedor : public TFrmCadPadrao {
    Q_OBJECT
public:
    explicit TFrmCadFornecedor(QWidget *owner);

    TZNEdit *edCodigo;
    QComboBox *CbTipo;
    QLabel *LbRazaoNome, *LbFantasiaApelido, *LbCNPJCPF, *LbIERG;
    TZNEdit *edRazao, *edFantasia, *edCpfCnpj, *edRgIe;
    TZNEdit *edFone, *edFax, *edSac, *edCep;
    TZNEdit *edEndereco, *edNumero, *edBairro, *edComplemento;
    TZNEdit *edCidade, *edCidadeDesc;
    QPushButton *btConCidade;
    TZNEdit *edEmail;
    TMemoFormatado *mmObservacao;
    TZNEdit *edCentroCusto, *edCentroCustoDesc;
    QPushButton *btConCentroCusto;

    void CbTipoChange();
    void btConCidadeClick();
    void btConCentroCustoClick();
    void edCidadeExit();
    void edCentroCustoExit();

public slots:
    void btGravarClick() override;

protected:
    void FormShow() override;

private:
    void CarregaFornecedor();
    void AjustaTipoPessoa();
    DadosFornecedor dados() const;
};

// "Cadastro" > "Fornecedor".
void AbreFornecedores(QWidget *owner);

}  // namespace velkor
