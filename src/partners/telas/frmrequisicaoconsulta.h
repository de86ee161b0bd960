#pragma once
// "Requisição de consulta": issues one requisition for the member of a
// contract or one of his dependants, to a doctor of the guide in one of his
// clinics and specialities, and offers to print its guide.

#include "core/forms/frmauxpadrao.h"

class QComboBox;

namespace velkor {

class TCampoConsulta;
class TData;
class TZNCombo;
class TZNEdit;
class TZNHora;

// "Deseja imprimir a requisição ?" and, on yes, the requisition's guide
// (member printout 15) for the member.
void OfereceGuiaRequisicao(QWidget *janela, qint64 requisicao, qint64 membro);

class TFrmRequisicaoConsulta : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmRequisicaoConsulta(QWidget *owner);

    TData *edData;
    TZNHora *edHora;
    QComboBox *cbSituacao, *cbProcedimento;
    TCampoConsulta *edAssociado, *edMedico;
    TZNCombo *cbPaciente, *cbEspecialidade, *cbClinica;
    TZNEdit *edValor;

    void edAssociadoExit();
    void edMedicoExit(bool achou);
    void btConfirmarClick();
    // The code of the requisition issued here; 0 until one is.
    qint64 codigo() const { return m_codigo; }

private:
    qint64 m_codigo = 0;
};

}  // namespace velkor
