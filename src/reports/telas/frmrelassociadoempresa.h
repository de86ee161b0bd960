#pragma once
// "Associados por empresa": members by company and plan, optionally by the
// years since their registration.

#include "core/forms/frmrelatoriopadrao.h"
#include "reports/telas/filtrostela.h"

namespace velkor {

class TZNCombo;

class TFrmRelAssociadoEmpresa : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelAssociadoEmpresa(QWidget *owner);

    TZNCombo *cbEmpresa;
    TZNCombo *cbPlanos;
    FiltroIdade idade;

protected:
    void GeraRelatorio() override;
};

}  // namespace velkor
