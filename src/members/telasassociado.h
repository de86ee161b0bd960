#pragma once
// The member screens the menu and the F2 lookups reach: "Associado" (the
// member list, which opens the member editor) and the lookup kind 8, which
// returns the chosen member's contract number. Also the member data module
// the start creates. Called once at start-up.

#include "core/forms/frmpadrao.h"

namespace velkor {

class TFrmAssociado : public TFrmPadrao {
    Q_OBJECT
public:
    explicit TFrmAssociado(QWidget *owner);

public slots:
    void dbResultadoDblClick() override;
};

void RegistraTelasAssociado();

}  // namespace velkor
