#pragma once
// "Empréstimo de equipamentos": the equipment loans by loan and due dates,
// return, company, collector and product, plain or grouped by collector or
// by product with each loan's overdue instalments.

#include "core/forms/frmrelatoriopadrao.h"

class QComboBox;

namespace velkor {

class TCampoConsulta;
class TData;
class TZNCombo;

class TFrmRelEmprestimoEquipamento : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelEmprestimoEquipamento(QWidget *owner);

    TData *edeInicial;
    TData *edeFinal;
    TData *edvInicial;
    TData *edvFinal;
    QComboBox *cbMovimento;
    TZNCombo *cbEmpresa;
    TCampoConsulta *edCobrador;
    TCampoConsulta *edProduto;
    QComboBox *cbModelo;
    QComboBox *cbOrdem;

protected:
    void GeraRelatorio() override;
};

}  // namespace velkor
