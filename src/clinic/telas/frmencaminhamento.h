#pragma once
// "Encaminhamento": to whom and why the booking's patient is referred; the
// referral is stored under the booking's doctor and its letter printed. A
// failed save is shown and the screen stays open with what was typed.

#include "core/forms/frmauxpadrao.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace velkor {

class TFrmEncaminhamento : public TFrmAuxPadrao {
    Q_OBJECT
public:
    TFrmEncaminhamento(QWidget *owner, const QString &paciente, qint64 agendamento);

    QLineEdit *edPara;
    QPlainTextEdit *edMotivo;
    QComboBox *cbImpressora;
    QComboBox *cbGerar;

    bool bEncaminhamentoGravado = false;

    void btGravarClick();

private:
    QString m_paciente;
    qint64 m_agendamento;
};

}  // namespace velkor
