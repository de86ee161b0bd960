#pragma once
// The closing dialog of a clinical document (prescription, exam request):
// "Gravar" writes what the dialog gathered and the record's block in one
// transaction, then prints; "Cancelar", Esc and the close box write the block
// alone and print nothing. A failure is undone and shown, and the dialog
// stays open. Each document adds its own rows and says how it is written.

#include "clinic/telas/frmimpclinica.h"
#include "core/base/desfecho.h"
#include "core/forms/frmauxpadrao.h"

class QComboBox;
class QFormLayout;
class QPlainTextEdit;

namespace velkor {

class TFrmFinDocumento : public TFrmAuxPadrao {
    Q_OBJECT
public:
    QPlainTextEdit *edObs = nullptr;
    QComboBox *cbImpressora = nullptr;  // the installed printers; none chosen: the print dialog
    QComboBox *cbGerar = nullptr;       // "TELA", "IMPRESSORA"

    void btGravarClick();
    void btCancelarClick();

    // Where the printout goes, from the choices made.
    virtual SaidaDocumentoClinico saida() const;

protected:
    TFrmFinDocumento(QWidget *owner, const QString &nome, const QString &titulo, const QString &paciente);

    // Rows in the order each document shows them.
    void adicionaObs();
    void adicionaSaida();

    // Writes the block, with what was gathered when `gravar`.
    virtual Desfecho finaliza(bool gravar) = 0;
    virtual void imprime() = 0;

    void reject() override;

    QFormLayout *form;
    QString m_paciente;

private:
    bool m_terminou = false;
};

}  // namespace velkor
