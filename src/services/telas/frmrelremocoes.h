#pragma once
// "Remoções pendentes": the removals of a collector's members, pending,
// paid or all, in the companies marked (or those the user may see).

#include "core/forms/frmrelatoriopadrao.h"

class QComboBox;

namespace velkor {

class TCampoConsulta;
class TZNCombo;

class TFrmRelRemocoes : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelRemocoes(QWidget *owner);

    TCampoConsulta *edColaborador;
    QComboBox *cbMovimento;
    TZNCombo *cbEmpresa;

protected:
    void GeraRelatorio() override;
};

}  // namespace velkor
