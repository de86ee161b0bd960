#pragma once
// "Associados selecionados": the active members of a company's collectors,
// marked or not for the service-invoice export, registered in a period.

#include "core/forms/frmrelatoriopadrao.h"

class QComboBox;

namespace velkor {

class TCampoConsulta;
class TZNCombo;

class TFrmRelAssocSel : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelAssocSel(QWidget *owner);

    TZNCombo *cbEmpresa;
    QComboBox *cbSel;
    TCampoConsulta *edCidade;

protected:
    void GeraRelatorio() override;
};

}  // namespace velkor
