#pragma once
// "Associado sem mensalidade gerada": members with no open monthly fee.

#include "core/forms/frmrelatoriopadrao.h"

namespace velkor {

class TCampoConsulta;
class TZNCombo;

class TFrmRelAssociadoSemMenGerada : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelAssociadoSemMenGerada(QWidget *owner);

    TCampoConsulta *edCobrador;
    TCampoConsulta *edVendedor;
    TCampoConsulta *edCidade;
    TZNCombo *cbEmpresa;

protected:
    void GeraRelatorio() override;
};

}  // namespace velkor
