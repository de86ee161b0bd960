#pragma once
// The pharmacy partners' export, SoftPharma (0) or Concent Sistemas (1):
// the members listed one by one or "Todos", one "ASSOCIADOS.TXT".

#include "partners/exportacaofarmacia.h"
#include "partners/telas/frmexportaassociados.h"

namespace velkor {

class TFrmExportaSoftPharma : public TFrmExportaAssociados {
    Q_OBJECT
public:
    TFrmExportaSoftPharma(QWidget *pformulario, int pExportacao);

    int iExportacao;
    QPushButton *btTodos;
    void btTodosClick();

protected:
    bool gera(const QString &pasta) override;
};

}  // namespace velkor
