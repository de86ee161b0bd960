#pragma once
// "Cadastro de procedimento": the procedure's name and TUSS code, the price
// matrix in two groups (plan member, private patient) with each case's
// revenue account, and the general account. Which part shows follows how the
// installation prices its bookings. The list "Procedimento" (permission line
// 1075, F2 kind 15) is the registry's own.

#include "core/forms/frmregistros.h"

class QGroupBox;
class QLabel;

namespace velkor {

class TCampoConsulta;

class TFrmCadProcedimento : public TFrmCadRegistro {
    Q_OBJECT
public:
    explicit TFrmCadProcedimento(QWidget *owner);

    QLabel *lbPlanoContas;
    TCampoConsulta *edPlanoContas;
    QGroupBox *gbPlano;
    QGroupBox *gbParticular;
    QWidget *edVlrPlanoClinico, *edVlrPlanoEsp, *edVlrRepPlaCli, *edVlrRepPlaEsp;
    QWidget *edVlrPartClinico, *edVlrPartEsp, *edVlrRepPartCli, *edVlrRepPartEsp;
    TCampoConsulta *edPlcPlaCli, *edPlcPlaEsp, *edPlcParCli, *edPlcParEsp;

protected:
    Desfecho Grava() override;
    void Prepara() override;
};

}  // namespace velkor
