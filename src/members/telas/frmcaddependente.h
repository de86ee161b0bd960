#pragma once
// "Cadastro de dependente": one dependant of the member being edited. Its
// save changes only the member editor's list in memory; the member's save
// writes it.

#include "core/forms/frmcadpadrao.h"
#include "core/forms/vinculos.h"
#include "members/dependentes.h"

class QComboBox;
class QLabel;
class QToolButton;

namespace velkor {

class TCampoConsulta;
class TData;
class TMemoFormatado;
class TZNCombo;
class TZNEdit;
class QuadroFoto;

class TFrmCadDependente : public TFrmCadPadrao {
    Q_OBJECT
public:
    // Mode 1 adds a row to the list, mode 2 changes row `linha`.
    TFrmCadDependente(QWidget *owner, int empresa, ModoCadastro modo, CadastroDependentes &dependentes,
                      int linha = -1);

    TZNCombo *cbParentesco;
    TZNEdit *edNome;
    TData *edNascimento, *edCadastro;
    QLabel *lbIdade;
    QComboBox *cbTipo, *cbSexo, *cbEstCivil, *cbAppVerPreco;
    TMemoFormatado *mmObs;
    TZNEdit *edEndereco, *edNumero, *edProfissao, *edCep, *edFone, *edCelular, *edEmail, *edRg, *edCpf, *edLimite;
    TCampoConsulta *edBairro, *edCidade;
    QToolButton *btEdDtCadastro, *btMapaEndereco;
    QuadroFoto *imPessoa;

    void edNascimentoExit();
    void edCpfExit();
    void btEdDtCadastroClick();
    void btMapaEnderecoClick();

protected:
    void Carrega() override;
    Desfecho Grava() override;
    void Prepara() override;

private:
    int m_empresa;
    int m_linha;
    CadastroDependentes &m_dependentes;
    RegistroDependente m_registro;
    Vinculos<RegistroDependente> m_campos;
};

}  // namespace velkor
