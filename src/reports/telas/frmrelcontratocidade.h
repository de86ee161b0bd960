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

protected:
    void GeraRelatorio() override;
};

}  // namespace velkor
