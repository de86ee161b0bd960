#pragma once
// "Finalização da receita": copies, the return note, the general observation
// and where the prescription goes. "Gravar" writes the observation and the
// record's block in one transaction, then prints; "Cancelar" writes the
// block alone in a transaction of its own and prints nothing. A failure is
// undone and shown, and the dialog stays open.

#include "clinic/telas/frmimpclinica.h"
#include "core/forms/frmauxpadrao.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace velkor {

class TFrmFinPrescMedica : public TFrmAuxPadrao {
    Q_OBJECT
public:
    TFrmFinPrescMedica(QWidget *owner, const QString &paciente, qint64 prontuario, qint64 prescricao);

    QSpinBox *edCopias;
    QLineEdit *edRetornar;
    QPlainTextEdit *edObs;
    QComboBox *cbImpressora;  // the installed printers; none chosen: the print dialog
    QComboBox *cbGerar;       // "TELA", "IMPRESSORA"

    void btGravarClick();
    void btCancelarClick();

    // Where the printout goes, from the choices made.
    SaidaDocumentoClinico saida() const;

protected:
    void reject() override;

private:
    QString m_paciente;
    qint64 m_prontuario;
    qint64 m_prescricao;
    bool m_terminou = false;
};

}  // namespace velkor
