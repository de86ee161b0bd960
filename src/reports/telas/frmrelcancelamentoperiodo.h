#pragma once
// "Cancelamentos por período": the cancellations of a period per collector,
// with the monthly fees each member had paid, per city and per seller.

#include "core/forms/frmrelatoriopadrao.h"

namespace velkor {

class TZNCombo;

class TFrmRelCancelamentoPeriodo : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelCancelamentoPeriodo(QWidget *owner);

    TZNCombo *cbEmpresa;

protected:
    void GeraRelatorio() override;
};

}  // namespace velkor
