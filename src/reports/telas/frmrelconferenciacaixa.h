#pragma once
// "Confêrencia de caixa": the closed desks with their checking state.

#include "core/forms/frmrelatoriopadrao.h"

class QComboBox;

namespace velkor {

class TZNCombo;

class TFrmRelConferenciaCaixa : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelConferenciaCaixa(QWidget *owner);

    TZNCombo *cbColaborador;
    QComboBox *cbStatus;

protected:
    void GeraRelatorio() override;
};

}  // namespace velkor
