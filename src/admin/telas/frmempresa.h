#pragma once
// "Empresa": the company list of the supervisor menu and its editor
// "Cadastro de empresa" (address, fees, grace periods, contract generator,
// printout layouts, contract models and the company's mail account).

#include "admin/empresa.h"
#include "core/forms/frmcadpadrao.h"
#include "core/forms/frmpadrao.h"
#include "core/forms/vinculos.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;

namespace velkor {

class TCampoConsulta;
class TeditNumerico;
class TZNEdit;

class TFrmEmpresa : public TFrmPadrao {
    Q_OBJECT
public:
    explicit TFrmEmpresa(QWidget *owner);
};

class TFrmCadEmpresa : public TFrmCadPadrao {
    Q_OBJECT
public:
    explicit TFrmCadEmpresa(QWidget *owner);

    QTabWidget *pcCadastro;
    TZNEdit *edCodigo, *edRazao, *edFantasia, *edCnpj, *edIe, *edEndereco, *edNumero, *edComplemento, *edBairro,
        *edCep, *edFone, *edFax;
    TCampoConsulta *edCidade;
    QLabel *lbRazao, *lbCidade;
    TeditNumerico *edVlrRemocao, *edVlrTxAdesao;
    QCheckBox *ckGlobal, *ckAlteraTxAdesao, *ckDocAuxAssociado;
    TCampoConsulta *edCentroCusto, *edColTarefa;
    TZNEdit *edCarencia, *edCarenciaAtraso;
    QLabel *lbCentroCusto;
    QComboBox *cbGerador, *cbGuiaConsulta, *cbCarne, *cbCarterinha;
    std::array<QCheckBox *, 7> ckContratos{};
    TZNEdit *edMailSmtp, *edMailUsuario, *edMailPorta;
    QLineEdit *edMailSenha;
    QCheckBox *ckMailSsl, *ckMailTls;

protected:
    void Carrega() override;
    Desfecho Grava() override;
    void Prepara() override;

private:
    void selecionaGerador(const QString &nome);
    void ligaCampos();
    Vinculos<Empresa> m_campos;
    Empresa m_empresa;  // as loaded: what the screen does not show stays
};

// "Cadastro de emitente": a cheque issuer for the bank, agency and account of
// a cheque that matched none.
class TFrmCadEmitente : public TFrmCadPadrao {
    Q_OBJECT
public:
    TFrmCadEmitente(QWidget *owner, const QString &conta, const QString &agencia, const QString &banco);

    TZNEdit *edBanco, *edAgencia, *edConta, *edEmitente, *edCpfCnpj, *edRgIe;
    QComboBox *cbTipo;

    int iCodEmitente = 0;
    QString sEmitente;
    QString sCpfCnpj;
    QString SRgIe;

protected:
    Desfecho Grava() override;
    void Prepara() override;
};

// The menu's "Empresa": the list in list mode, freed after it closes.
void AbreEmpresas(QWidget *owner);

}  // namespace velkor
