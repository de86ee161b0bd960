#pragma once
// "Recebimentos por período": what the closed desks received, in five models, or the amounts still open.

#include "core/forms/frmrelatoriopadrao.h"

class QComboBox;
class QLineEdit;

namespace velkor {

class TCampoConsulta;
class TZNCombo;

class TFrmRelRecebimentoPeriodo : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelRecebimentoPeriodo(QWidget *owner);

    TZNCombo *cbEmpresa;
    QComboBox *cbSituacao;
    QComboBox *cbModelo;
    QComboBox *cbNatureza;

    // The model counts for settled receipts only, the nature for open ones and the analytic model.
    void HabilitaModelo();
    void HabilitaNatureza();

protected:
    void GeraRelatorio() override;
};

}  // namespace velkor
