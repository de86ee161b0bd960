#pragma once
// "Médico": the accredited doctors' list (permission line 1052, F2 kind 16),
// one row per doctor, clinic and speciality, and its editor "Cadastro de
// médico" with the lists of specialities and of clinics where he attends.

#include "core/forms/frmcadpadrao.h"
#include "core/forms/frmpadrao.h"
#include "core/forms/vinculos.h"
#include "partners/medicos.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace velkor {

class GradeCodigos;
class TCampoConsulta;
class TData;
class TMemoFormatado;
class TZNEdit;
class TZNStg;

class TFrmMedico : public TFrmPadrao {
    Q_OBJECT
public:
    explicit TFrmMedico(QWidget *owner);

    // "Informações complementares" of the current row.
    QLabel *lbClinica, *lbEspecialidade, *lbFone, *lbFone2, *lbFone3, *lbCidade;
    void MostraComplemento();
};

class TFrmCadMedico : public TFrmCadPadrao {
    Q_OBJECT
public:
    explicit TFrmCadMedico(QWidget *owner);

    TZNEdit *edCodigo, *edNome, *edConselho, *edCrm, *edRqe, *edCelular;
    QComboBox *cbSituacao, *cbDivulgar;
    TData *edDtAtualizacao;
    TZNEdit *edVlrParticular, *edVlrPlano;
    TMemoFormatado *mmProcedimento, *mmObs;
    TCampoConsulta *edEspecialidade, *edClinica;
    QPushButton *btIEspecialidade, *btIncClinica;
    TZNStg *stEspcialidade, *stClinica;
    GradeCodigos *especialidades, *clinicas;

    void btIEspecialidadeClick();
    void btIncClinicaClick();

protected:
    void Carrega() override;
    Desfecho Grava() override;
    void Prepara() override;

private:
    QWidget *abaLista(TCampoConsulta *&campo, QPushButton *&botao, TZNStg *&grade, const QString &nome,
                      const QString &busca, int tipoF2);
    void incluiDaLista(TCampoConsulta *campo, QPushButton *botao, GradeCodigos *grade);
    Vinculos<DadosMedico> m_campos;
    DadosMedico m_lido;  // the doctor as loaded; empty for a new one
};

}  // namespace velkor
