#pragma once
// "Primeiras parcelas recebidas por vendedor": a seller's new paying members.

#include "core/forms/frmrelatoriopadrao.h"

class QComboBox;
class QLineEdit;

namespace velkor {

class TCampoConsulta;
class TZNCombo;

class TFrmRelPRecebidasVendedor : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelPRecebidasVendedor(QWidget *owner);

    TCampoConsulta *edVendedor;
    TZNCombo *cbEmpresa;

protected:
    void GeraRelatorio() override;
};

}  // namespace velkor
