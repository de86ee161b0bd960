#pragma once
// "Exportação para o Cob-Caixa": the members listed, "ASSOCIADOS.TXT" and/or
// "TITULOS.TXT" as the check boxes say.

#include "partners/telas/frmexportaassociados.h"

class QCheckBox;

namespace velkor {

class TFrmExportaCobCaixa : public TFrmExportaAssociados {
    Q_OBJECT
public:
    explicit TFrmExportaCobCaixa(QWidget *owner);

    QCheckBox *ckAssociados, *ckTitulos;

protected:
    Desfecho confere() const override;
    bool gera(const QString &pasta) override;
};

}  // namespace velkor
