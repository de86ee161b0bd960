#pragma once
// "Cadastro de remoção": registers one removal of a member or dependant as
// its receivable title and offers the removal voucher. Always a new removal.

#include "core/forms/frmauxpadrao.h"

class QLabel;
class QLineEdit;

namespace velkor {

class TCampoConsulta;
class TData;
class TMemoFormatado;
class TZNCombo;
class TZNEdit;
class TZNHora;

class TFrmCadRemocao : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmCadRemocao(QWidget *owner);

    QWidget *pnTopo;
    QLabel *lbTitulo;
    TData *edData;
    TZNHora *edHora;
    TCampoConsulta *edAssociado;
    QLineEdit *edContrato, *edTitular, *edEnderecoTitular, *edCidade, *edCpf, *edRg;
    TZNCombo *cbRemovido;
    TZNEdit *edEndereco, *edDestino;
    QLineEdit *edDiaVencimento;
    TData *edVencimento;
    TZNEdit *edValor, *edFone, *edCelular;
    TMemoFormatado *mmObs;

    void edAssociadoExit(bool achou);
    void btGravarClick();

private:
    void limpaTitular();

    qint64 m_membro = 0;
    int m_cobrador = 0;
    int m_empresa = 0;
};

}  // namespace velkor
