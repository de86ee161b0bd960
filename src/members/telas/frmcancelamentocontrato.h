#pragma once
// "Cancelamento de contrato": the reason is chosen and the member's contract
// cancelled (CancelaContrato); the progress label follows the steps.

#include "core/forms/frmauxpadrao.h"

class QLabel;

namespace velkor {

class TZNCombo;

class TFrmCancelamentoContrato : public TFrmAuxPadrao {
    Q_OBJECT
public:
    TFrmCancelamentoContrato(QWidget *pformulario, qint64 pCodAssoc, qint64 pContrato, const QString &pNomeAssoc);

    bool bConfirmou = false;
    QLabel *lbTitulo;
    TZNCombo *cbMotivo;
    QLabel *lbProgresso;

public slots:
    void btGravarClick();

private:
    qint64 m_codigo;
};

}  // namespace velkor
