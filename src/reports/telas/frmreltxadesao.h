#pragma once
// "Taxa de adesão": the membership fees open or paid in a period.

#include "core/forms/frmrelatoriopadrao.h"

class QComboBox;
class QLineEdit;

namespace velkor {

class TCampoConsulta;
class TZNCombo;

class TFrmRelTxAdesao : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelTxAdesao(QWidget *owner);

    TCampoConsulta *edVendedor;
    TCampoConsulta *edCobrador;
    TZNCombo *cbEmpresa;
    QComboBox *cbNatureza;

protected:
    void GeraRelatorio() override;
};

}  // namespace velkor
