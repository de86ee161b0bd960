#pragma once
// "Informar falecimento": informs the death and burial of a member's holder
// or dependant, undoes an informed death and prints the memorial cards.

#include "core/forms/frmauxpadrao.h"

class QLabel;
class QPlainTextEdit;

namespace velkor {

class TCampoConsulta;
class TData;
class TMemoFormatado;
class TZNCombo;
class TZNEdit;
class TZNHora;

class TFrmInformarFalecimento : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmInformarFalecimento(QWidget *owner);

    QWidget *pnTopo;
    QLabel *lbTitulo;
    TCampoConsulta *edAssociado;
    TZNCombo *cbPessoa;
    TData *edFalecimento, *edDtSepultamento;
    TZNHora *edHrSepultamento;
    TZNEdit *edLocal;
    TCampoConsulta *edCidade;
    TMemoFormatado *mmSaida, *mmObs;
    QPushButton *btLembrancinha, *btSair;

    void edAssociadoExit();
    void cbPessoaChange();
    void btGravarClick();
    void btCancelarClick();
    void btLembrancinhaClick();
    void btSairClick();

private:
    qint64 membro() const { return m_membro; }
    int dependente() const;
    void limpaFalecimento();
    void limpaTela();

    qint64 m_membro = 0;
};

}  // namespace velkor
