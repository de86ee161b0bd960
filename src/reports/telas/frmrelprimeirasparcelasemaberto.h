#pragma once
// "Primeiras parcelas em aberto": the members whose first monthly fees are open, per collector (mode 1) or seller (mode 2).

#include "core/forms/frmrelatoriopadrao.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace velkor {

class TCampoConsulta;
class TZNCombo;

class TFrmRelPrimeirasParcelasEmAberto : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelPrimeirasParcelasEmAberto(QWidget *owner, int modo);

    int Modo;
    TCampoConsulta *edCobrador;
    QLabel *lbCobrador;
    QLineEdit *edQtdePcl;
    TZNCombo *cbEmpresa;

protected:
    void GeraRelatorio() override;
};

}  // namespace velkor
