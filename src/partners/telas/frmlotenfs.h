#pragma once
// "Lotes para NFS" (permission line 1178) with the "Valores" detail page:
// what the current batch holds, company by company; its editor is the
// registry's own ("Cadastro de lote para nfs").

#include "core/forms/frmregistros.h"

namespace velkor {

class TZNStg;

class TFrmLoteNfs : public TFrmListaRegistro {
    Q_OBJECT
public:
    explicit TFrmLoteNfs(QWidget *owner);

    TZNStg *grdValores;
    void atualizaValores();
};

}  // namespace velkor
