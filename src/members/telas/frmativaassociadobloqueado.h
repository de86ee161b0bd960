#pragma once
// "Ativar todos associados": every blocked member back to active in one
// transaction, the count shown as it goes.

#include "core/forms/frmprocessopadrao.h"

namespace velkor {

class TFrmAtivaAssociadoBloqueado : public TFrmProcessoPadrao {
    Q_OBJECT
public:
    explicit TFrmAtivaAssociadoBloqueado(QWidget *owner);

protected:
    void Executa(const Progresso &progresso) override;
};

}  // namespace velkor
