#pragma once
// "Alertas para o paciente": the alert shown whenever the patient's record
// opens (typed in capitals) and the one read when prescribing, both kept on
// the record of the member or dependant.

#include "clinic/alertasprontuario.h"
#include "core/forms/frmauxpadrao.h"

class QTabWidget;

namespace velkor {

class TMemoFormatado;

class TFrmCadAlerta : public TFrmAuxPadrao {
    Q_OBJECT
public:
    TFrmCadAlerta(QWidget *owner, int dependente, qint64 associado);

    QTabWidget *pcAlertas;
    TMemoFormatado *mmAlertaProntuario;
    TMemoFormatado *mmAlertaPrescricao;

    void btGravarClick();

private:
    qint64 iCodTitular;
    int iCodDependente;
    AlertasProntuario m_lidos;  // as loaded: the save writes only what changed since
};

}  // namespace velkor
