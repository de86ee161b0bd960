#pragma once
// "Contratos por cobrador ( 1º mensalidade )": each collector's members and their first monthly fees due in a period.

#include "core/forms/frmrelatoriopadrao.h"

class QComboBox;
class QLabel;

namespace velkor {

class TCampoConsulta;
class TZNCombo;

class TFrmRelContratosPorCobrador1Men : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelContratosPorCobrador1Men(QWidget *owner);

    TCampoConsulta *edColaborador;
    TCampoConsulta *edCidade;

protected:
    void GeraRelatorio() override;
};

}  // namespace velkor
