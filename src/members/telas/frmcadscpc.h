#pragma once
// "SPC": a member (by contract) included in or removed from the credit
// bureau on the date typed; each change is kept in the member's history.

#include "core/shell/dialogopadrao.h"

class QPushButton;

namespace velkor {

class TCampoConsulta;
class TData;
class TZNCombo;

class TFrmCadSCPC : public TDialogoPadrao {
    Q_OBJECT
public:
    explicit TFrmCadSCPC(QWidget *owner);

    TCampoConsulta *edAssociado;  // the contract, lookup kind 8
    TZNCombo *cbAcao;             // "RETIRAR" 0, "INCLUIR" 1
    TData *edDtInclusao;
    QPushButton *btGravar, *btSair;

public slots:
    void btGravarClick();
};

}  // namespace velkor
