#pragma once
// The client app's registries: "Unidade" (permission line 1160, F2 kind 22)
// with its address and phones on the detail page and its editor "Cadastro de
// unidade" (city and unit-type lookups, phone masks), and the editor of the
// companies' e-mails "Cadastro de email para empresa" (company combo, the
// e-mail checked on leaving it). The unit types use the generic registry.

#include "core/forms/frmregistros.h"

class QLabel;

namespace velkor {

class TCampoConsulta;
class TZNCombo;
class TZNEdit;

class TFrmAppUnidade : public TFrmListaRegistro {
    Q_OBJECT
public:
    explicit TFrmAppUnidade(QWidget *owner);

    // "Informações complementares" of the current row.
    QLabel *lbEndereco, *lbBairro, *lbCidade, *lbFone, *lbFonePlantao, *lbWhats;
};

class TFrmCadAppUnidade : public TFrmCadRegistro {
    Q_OBJECT
public:
    explicit TFrmCadAppUnidade(QWidget *owner);

    TCampoConsulta *edCidade, *edTipoUnidade;

    ValoresRegistro valores() const override;

protected:
    void Carrega() override;
};

class TFrmCadAppEmpresaMail : public TFrmCadRegistro {
    Q_OBJECT
public:
    explicit TFrmCadAppEmpresaMail(QWidget *owner);

    TZNEdit *edEmail;
    TZNCombo *cbEmpresa;

    ValoresRegistro valores() const override;

protected:
    void Carrega() override;

private:
    void confereEmail();
};

}  // namespace velkor
