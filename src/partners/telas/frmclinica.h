#pragma once
// "Cadastro de clinica": the registry editor of the accredited clinics with
// the city's lookup and the masks of the phones and the postcode. The list
// "Clínica" (permission line 1051, F2 kind 12) is the registry's own.

#include "core/forms/frmregistros.h"

namespace velkor {

class TCampoConsulta;

class TFrmCadClinica : public TFrmCadRegistro {
    Q_OBJECT
public:
    explicit TFrmCadClinica(QWidget *owner);

    TCampoConsulta *edCidade;

    ValoresRegistro valores() const override;

protected:
    void Carrega() override;
};

}  // namespace velkor
