#pragma once
// "Clínica": the list of the accredited clinics (permission line 1051, F2
// kind 12) with their address and phones on the detail page, and its editor
// "Cadastro de clinica" with the city's lookup and the masks of the phones
// and the postcode.

#include "core/forms/frmregistros.h"

class QLabel;

namespace velkor {

class TCampoConsulta;

class TFrmClinica : public TFrmListaRegistro {
    Q_OBJECT
public:
    explicit TFrmClinica(QWidget *owner);

    // "Informações Complementares" of the current row.
    QLabel *lbEndereco, *lbCep, *lbBairro, *lbCidade, *lbFone, *lbFone2, *lbFone3;
};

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
