#pragma once
// "Recebimento por empresa (Caixa)": the closed desks per company and login, also to a spreadsheet.

#include "core/forms/frmrelatoriopadrao.h"

class QComboBox;
class QLineEdit;

namespace velkor {

class TCampoConsulta;
class TZNCombo;

class TFrmRelRecEmpresa : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelRecEmpresa(QWidget *owner);

    TZNCombo *cbEmpresa;

protected:
    void GeraRelatorio() override;
};

}  // namespace velkor
