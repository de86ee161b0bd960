#pragma once
// "Relatório de fechamento de caixa": one staff member's closed desks of a
// period. Two flags of the user's permission line narrow it: the period
// fixed on today, and his own desks only.

#include "core/forms/frmrelatoriopadrao.h"

class QCheckBox;

namespace velkor {

class TZNCombo;

class TFrmRelFechamentoCaixa : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelFechamentoCaixa(QWidget *owner);

    TZNCombo *cbColaborador;
    QCheckBox *ckDesmembramento;
    QCheckBox *ckCidade;

public slots:
    void btGerarClick() override;
};

}  // namespace velkor
