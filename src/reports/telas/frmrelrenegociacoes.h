/*
 * Form for the renegotiations report: the constructor creates the filter fields and GeraRelatorio
 * reads them.
 */
#pragma once
// "Renegociações": the titles each renegotiation absorbed.

#include "core/forms/frmrelatoriopadrao.h"

class QComboBox;
class QLineEdit;

namespace velkor {

class TCampoConsulta;
class TData;
class TZNCombo;

class TFrmRelRenegociacoes : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelRenegociacoes(QWidget *owner);

    TCampoConsulta *edCliente;
    TZNCombo *cbEmpresa;
    // Two independent ranges, each passed to its own pair of filter members.
    TData *edEmissaoInicial, *edEmissaoFinal, *edVencimentoInicial, *edVencimentoFinal;

protected:
    void GeraRelatorio() override;
};

}  // namespace velkor
