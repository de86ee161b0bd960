#pragma once
// "Contratos por cidade": the number of members per city.

#include "core/forms/frmrelatoriopadrao.h"

class QComboBox;
class QLabel;

namespace velkor {

class TCampoConsulta;
class TZNCombo;

class TFrmRelContratoCidade : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelContratoCidade(QWidget *owner);

    TCampoConsulta *edCidade;
    TZNCombo *cbEmpresa;

public slots:
    void btGerarClick() override;
};

}  // namespace velkor
