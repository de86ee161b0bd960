#pragma once
// "Envio para cobrança": the members to hand over to collection.

#include "core/forms/frmrelatoriopadrao.h"

namespace velkor {

class TZNCombo;

class TFrmRelMenAtraso : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelMenAtraso(QWidget *owner);

    TZNCombo *cbAtraso;
    TZNCombo *cbDocumento;
    TZNCombo *cbEmpresa;

protected:
    void GeraRelatorio() override;
};

}  // namespace velkor
