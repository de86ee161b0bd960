#pragma once
// "Meta de cobrança": per collector, the open amounts by age in months and his goal.

#include "core/forms/frmrelatoriopadrao.h"

namespace velkor {

class TCampoConsulta;
class TZNCombo;

class TFrmRelMetaCobranca : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelMetaCobranca(QWidget *owner);

    TData *edDtFinal;
    TCampoConsulta *edCobrador;
    TZNCombo *cbEmpresa;

protected:
    void GeraRelatorio() override;
};

}  // namespace velkor
