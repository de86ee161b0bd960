#pragma once
// "Finalização dos exames": the observation, the CID and where the request
// goes.

#include "clinic/telas/frmfindocumento.h"

namespace velkor {

class TCampoCid;

class TFrmFinSolExame : public TFrmFinDocumento {
    Q_OBJECT
public:
    TFrmFinSolExame(QWidget *owner, const QString &paciente, qint64 prontuario, qint64 exame);

    TCampoCid *edCid;

protected:
    Desfecho finaliza(bool gravar) override;
    void imprime() override;

private:
    qint64 m_prontuario;
    qint64 m_exame;
};

}  // namespace velkor
