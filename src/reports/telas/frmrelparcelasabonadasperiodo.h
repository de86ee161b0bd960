#pragma once
// "Parcelas abonadas por período": the members' monthly fees waived whole.

#include "core/forms/frmrelatoriopadrao.h"

class QComboBox;
class QLineEdit;

namespace velkor {

class TCampoConsulta;
class TZNCombo;

class TFrmRelParcelasAbonadasPeriodo : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelParcelasAbonadasPeriodo(QWidget *owner);

    TZNCombo *cbCobrador;
    TCampoConsulta *edBairro;
    TCampoConsulta *edCidade;
    TZNCombo *cbEmpresa;
    TCampoConsulta *edColaborador;

protected:
    void GeraRelatorio() override;
};

}  // namespace velkor
