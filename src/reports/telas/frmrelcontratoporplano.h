#pragma once
// "Contratos por plano": contracts per plan, in total or per collector with the ranking.

#include "core/forms/frmrelatoriopadrao.h"

class QComboBox;
class QLabel;

namespace velkor {

class TCampoConsulta;
class TZNCombo;

class TFrmRelContratoPorPlano : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelContratoPorPlano(QWidget *owner);

    TZNCombo *cbEmpresa;
    TCampoConsulta *edCobrador;
    QComboBox *cbModelo;

protected:
    void GeraRelatorio() override;
};

}  // namespace velkor
