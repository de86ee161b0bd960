#pragma once
// "Cidade": the city list (lookup kind 1, permission line 1004) and its
// editor "Cadastro de cidade".

#include "core/forms/frmcadpadrao.h"
#include "core/forms/frmpadrao.h"

class QComboBox;
class QLabel;

namespace velkor {

class TZNEdit;

class TFrmCidade : public TFrmPadrao {
    Q_OBJECT
public:
    explicit TFrmCidade(QWidget *owner);

protected:
    void Excluir() override;
};

class TFrmCadCidade : public TFrmCadPadrao {
    Q_OBJECT
public:
    explicit TFrmCadCidade(QWidget *owner);

    TZNEdit *edCodigo;
    QLabel *lbDescricao;
    TZNEdit *edDescricao;
    QComboBox *cbUf;

public slots:
    void btGravarClick() override;

protected:
    void FormShow() override;
};

// The menu item "Cadastro" > "Cidade": the list in list mode, freed after it closes.
void AbreCidades(QWidget *owner);

}  // namespace velkor
