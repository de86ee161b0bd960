#pragma once
// Base of the screens where the doctor writes a document for the booking's
// patient (prescription, exam request): the heading with the patient, the
// doctor, the date and the weekday, the column of side buttons, and the save
// after which the screen steps aside for the document's closing dialog.

#include "clinic/prescricoes.h"
#include "core/base/desfecho.h"
#include "core/forms/frmauxpadrao.h"

#include <functional>

class QLabel;
class QVBoxLayout;

namespace velkor {

class TFrmDocumentoAtendimento : public TFrmAuxPadrao {
    Q_OBJECT
public:
    QLabel *lbPaciente, *lbMedico, *lbData, *lbDiaSemana;

protected:
    TFrmDocumentoAtendimento(QWidget *owner, const QString &nome, qint64 prontuario, qint64 agendamento);

    // The body's layout, already holding the title panel and the heading
    // (`paciente` as this document names him).
    QVBoxLayout *criaCabecalho(const QString &titulo, const QString &paciente);
    // A button of the side column (an empty hint: none).
    QPushButton *botaoLateral(QVBoxLayout *coluna, const QString &texto, const QString &nome, const QString &dica);

    // Writes the document with "Gravar" held off meanwhile; the new code into
    // `codigo`. False, with the reason shown, when it was not written.
    bool gravaDocumento(const std::function<Desfecho(qint64 &codigo)> &grava, qint64 &codigo);
    // Once written: the screen hides, the closing dialog of the document is
    // shown for `paciente` (through `exibe`, which tests answer), and the
    // screen closes.
    template <class Finalizacao>
    void finalizaDocumento(qint64 codigo, const QString &paciente, const std::function<void(Finalizacao &)> &exibe)
    {
        hide();
        Finalizacao final(parentWidget(), paciente, m_prontuario, codigo);
        exibe(final);
        accept();
    }

    PacientePrescricao m_paciente;
    qint64 m_prontuario;
};

}  // namespace velkor
