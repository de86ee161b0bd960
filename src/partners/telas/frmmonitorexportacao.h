#pragma once
// "Monitor de exportação": the service-invoice exports made, filtered by the
// ticked companies and batches and the reference month, newest first.

#include "core/forms/frmauxpadrao.h"
#include "partners/exportacaonfs.h"

namespace velkor {

class TZNCombo;
class TZNCompetencia;
class TZNStg;

class TFrmMonitorExportacao : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmMonitorExportacao(QWidget *owner);

    TZNCombo *cbEmpresa, *cbLote;
    TZNCompetencia *edReferente;
    QPushButton *btCarregar;
    TZNStg *grdExportacoes;

    void btCarregarClick();
};

}  // namespace velkor
