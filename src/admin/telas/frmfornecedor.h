#pragma once
// "Fornecedor": the supplier list (permission line 1006, lookup kind 9) and
// its editor "Cadastro de fornecedor".

#include "admin/fornecedores.h"
#include "core/forms/frmcadpadrao.h"
#include "core/forms/frmpadrao.h"
#include "core/forms/vinculos.h"

class QComboBox;
class QLabel;

namespace velkor {

class TCampoConsulta;
class TMemoFormatado;
class TZNEdit;

class TFrmFornecedor : public TFrmPadrao {
    Q_OBJECT
public:
    explicit TFrmFornecedor(QWidget *owner);

    // "Informações complementares": address, CEP, district, city and the three phones of the current row.
    QLabel *lbEndereco, *lbCep, *lbBairro, *lbCidade, *lbFone, *lbFone2, *lbFone3;
    void MostraComplemento();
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
    TCampoConsulta *edCidade;
    TZNEdit *edEmail;
    TMemoFormatado *mmObservacao;
    TCampoConsulta *edCentroCusto;

    void CbTipoChange();

protected:
    void Carrega() override;
    Desfecho Grava() override;
    void Prepara() override;

private:
    void AjustaTipoPessoa();
    Vinculos<DadosFornecedor> m_campos;
    DadosFornecedor m_lido;  // as loaded; empty for a new one
};

// "Cadastro" > "Fornecedor".
void AbreFornecedores(QWidget *owner);

}  // namespace velkor
