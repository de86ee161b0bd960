#pragma once
// "Contratos por cobrador / vendedor ( Data de cadastro )": contracts per collector, seller or sales team.

#include "core/forms/frmrelatoriopadrao.h"

class QComboBox;
class QLabel;

namespace velkor {

class TCampoConsulta;
class TZNCombo;

class TFrmRelContratosporCobrador : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelContratosporCobrador(QWidget *owner);

    QComboBox *cbModelo;
    QComboBox *cbPor;
    QLabel *lbColaborador;
    // The staff code, looked up as a collector or as a seller after "Por".
    TCampoConsulta *edCobrador;
    TCampoConsulta *edVendedor;
    TCampoConsulta *edCidade;
    TZNCombo *cbEmpresa;
    TZNCombo *cbEquipe;
    TCampoConsulta *edColaborador() const;

protected:
    void GeraRelatorio() override;

public slots:
    void cbModeloChange();
    void cbPorChange();
};

}  // namespace velkor
