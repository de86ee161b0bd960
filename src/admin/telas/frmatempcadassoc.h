#pragma once
// "Atualizar codigo da empresa no associado de acordo com o cobrador".

#include "core/forms/frmprocessopadrao.h"

namespace velkor {

class TFrmAtEmpCadAssoc : public TFrmProcessoPadrao {
    Q_OBJECT
public:
    explicit TFrmAtEmpCadAssoc(QWidget *owner);

protected:
    void Executa(const Progresso &progresso) override;
};

}  // namespace velkor
