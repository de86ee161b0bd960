#pragma once
// "Cobrança": the collection list of one collector in one city.

#include "core/forms/frmrelatoriopadrao.h"

class QCheckBox;

namespace velkor {

class TZNCombo;

class TFrmRelCobranca : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelCobranca(QWidget *owner);

    TZNCombo *cbCobrador;
    TZNCombo *cbCidade;
    TZNCombo *cbMeses;
    TZNCombo *cbOrdem;
    TZNCombo *cbModelo;
    QCheckBox *CheckBox1;
    QCheckBox *cbDesmembramento;

protected:
    void GeraRelatorio() override;
};

}  // namespace velkor
