#pragma once
// "Relatório de aniversariantes": the birthdays of a month by company, city,
// collector and seller.

#include "core/forms/frmrelatoriopadrao.h"

namespace velkor {

class TCampoConsulta;
class TZNCombo;

class TFrmRelAniversariante : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelAniversariante(QWidget *owner);

    TZNCombo *cbMes;
    TZNCombo *cbEmpresa;
    TZNCombo *cbCidade;
    TCampoConsulta *edCobrador;
    TCampoConsulta *edVendedor;

protected:
    void GeraRelatorio() override;
};

}  // namespace velkor
