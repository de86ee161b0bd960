#pragma once
// "Colaborador": the staff list (lookup kind 5, permission line 1035) with
// the forced logout "Deslogar"; its editor is TFrmCadColaborador.

#include "core/forms/frmpadrao.h"

namespace velkor {

class TFrmColaborador : public TFrmPadrao {
    Q_OBJECT
public:
    // `condicao` narrows the list to one kind of staff member (the lookups).
    explicit TFrmColaborador(QWidget *owner, const QString &condicao = {});

public slots:
    void btAux1Click();
};

// The menu item "Administrador" > "Colaborador".
void AbreColaboradores(QWidget *owner);

}  // namespace velkor
