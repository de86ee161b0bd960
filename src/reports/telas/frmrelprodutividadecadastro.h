#pragma once
// "Produtividade de cadastro": members registered per staff member or seller.

#include "core/forms/frmrelatoriopadrao.h"

class QComboBox;
class QLabel;

namespace velkor {

class TCampoConsulta;
class TZNCombo;

class TFrmRelProdutividadeCadastro : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelProdutividadeCadastro(QWidget *owner);

    TCampoConsulta *edColaborador;
    TCampoConsulta *edVendedor;
    TCampoConsulta *edCobrador;
    QComboBox *cbAgruparPor;

protected:
    void GeraRelatorio() override;
};

}  // namespace velkor
