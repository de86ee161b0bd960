#pragma once
// "Buscar associado pelo nosso número": the member, collector, company and
// account of a slip number, for a payer who calls about his slip.

#include "core/forms/frmauxpadrao.h"

class QLineEdit;

namespace velkor {

class TZNEdit;
class TZNStg;

class TFrmConsultaAssociadoNossoNumero : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmConsultaAssociadoNossoNumero(QWidget *owner);

    TZNEdit *edNossoNumero;
    QPushButton *btBuscar;
    TZNStg *stResultado;

    void btBuscarClick();
};

}  // namespace velkor
