#pragma once
// "Atualizar situação dos títulos": reads a bank's return file of a slip
// account and stores the bank's occurrence on each open title found
// (importacaoretorno.h); settles nothing.

#include "bankslips/telas/frmretornopadrao.h"

namespace velkor {

class TFrmAtualizarSituacaoTitulo : public TFrmRetornoPadrao {
    Q_OBJECT
public:
    explicit TFrmAtualizarSituacaoTitulo(QWidget *owner);

    void btLocalizarClick();
    void btGravarClick();
};

}  // namespace velkor
