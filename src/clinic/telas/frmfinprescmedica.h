#pragma once
// "Finalização da receita": copies, the return note, the general observation
// and where the prescription goes.

#include "clinic/telas/frmfindocumento.h"

class QLineEdit;
class QSpinBox;

namespace velkor {

class TFrmFinPrescMedica : public TFrmFinDocumento {
    Q_OBJECT
public:
    TFrmFinPrescMedica(QWidget *owner, const QString &paciente, qint64 prontuario, qint64 prescricao);

    QSpinBox *edCopias;
    QLineEdit *edRetornar;

    SaidaDocumentoClinico saida() const override;

protected:
    Desfecho finaliza(bool gravar) override;
    void imprime() override;

private:
    qint64 m_prontuario;
    qint64 m_prescricao;
};

}  // namespace velkor
