/*
 * Declares the form whose filter widgets the constructor creates and GeraRelatorio reads at the
 * moment of printing.
 */
#pragma once
// "Dependentes por associado": dependants grouped by holder.

#include "core/forms/frmrelatoriopadrao.h"
#include "reports/telas/filtrostela.h"

namespace velkor {

class TZNCombo;
class TZNEdit;

class TFrmRelDependentePorAssociado : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelDependentePorAssociado(QWidget *owner);

    TZNEdit *edTitular;
    TZNCombo *cbEmpresa;
    TZNCombo *cbParentesco;
    // Held by value, hence the include of filtrostela.h.
    FiltroIdade idade;

protected:
    void GeraRelatorio() override;
};

}  // namespace velkor
