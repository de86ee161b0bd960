#pragma once
// "Óbitos por período": holders and dependants deceased in a period.

#include "core/forms/frmrelatoriopadrao.h"

namespace velkor {

class TFrmRelObitosPeriodo : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelObitosPeriodo(QWidget *owner);

protected:
    void GeraRelatorio() override;
};

}  // namespace velkor
