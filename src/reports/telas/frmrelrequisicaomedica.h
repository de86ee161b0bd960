#pragma once
// "Requisições médicas": the consultation requisitions per speciality and
// accredited doctor, in two models.

#include "core/forms/frmrelatoriopadrao.h"

class QComboBox;

namespace velkor {

class TCampoConsulta;

class TFrmRelRequisicaoMedica : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelRequisicaoMedica(QWidget *owner);

    TCampoConsulta *edEspecialidade;
    TCampoConsulta *edMedico;
    QComboBox *cbModelo;

protected:
    void GeraRelatorio() override;
};

}  // namespace velkor
