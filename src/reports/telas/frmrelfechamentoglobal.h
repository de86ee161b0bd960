#pragma once
// "Fechamento global": the office's cash, current accounts and paid bills of
// a period in one preview.

#include "core/forms/frmrelatoriopadrao.h"

namespace velkor {

class TFrmRelFechamentoGlobal : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelFechamentoGlobal(QWidget *owner);

protected:
    void GeraRelatorio() override;
};

}  // namespace velkor
