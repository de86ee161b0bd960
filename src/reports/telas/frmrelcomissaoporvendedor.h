#pragma once
// "Comissões por vendedor": the commission on what each seller's members paid.

#include "core/forms/frmrelatoriopadrao.h"

class QComboBox;
class QLineEdit;

namespace velkor {

class TCampoConsulta;
class TZNCombo;

class TFrmRelComissaoPorVendedor : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelComissaoPorVendedor(QWidget *owner);

    TCampoConsulta *edColaborador;
    QComboBox *cbTipoComissao;

protected:
    void GeraRelatorio() override;
};

}  // namespace velkor
