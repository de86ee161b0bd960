#pragma once
// "Pré consulta": the configured questions for one booking's patient; the
// answers go to the end of the patient's medical record as a dated block.

#include "clinic/preconsulta.h"
#include "core/forms/frmauxpadrao.h"

namespace velkor {

class TZNStg;

class TFrmPreConsulta : public TFrmAuxPadrao {
    Q_OBJECT
public:
    TFrmPreConsulta(QWidget *owner, qint64 agmCodigo);

    TZNStg *stPreConsulta;
    int iQtdeCarac = 0;  // the longest question

    void btGravarClick();

protected:
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void montaGrade();

    clinica::PacienteAgendado m_paciente;
};

// The agenda's "Pré consulta" on a booking: its code, status and "Cad." columns.
void AbrePreConsultaDaAgenda(QWidget *agenda, const QString &agmCodigo, const QString &situacao,
                             const QString &cadastro);

}  // namespace velkor
