#pragma once
// "Cadastro de funerária": the registry editor of funeral homes with the
// city's lookup and the masks of the phones and the CNPJ. The list
// "Funerária" (permission line 1088, F2 kind 20) is the registry's own.

#include "core/forms/frmregistros.h"

namespace velkor {

class TCampoConsulta;

class TFrmCadFuneraria : public TFrmCadRegistro {
    Q_OBJECT
public:
    explicit TFrmCadFuneraria(QWidget *owner);

    TCampoConsulta *edCidade;

    ValoresRegistro valores() const override;

protected:
    void Carrega() override;
};

}  // namespace velkor
