#pragma once
// "Finalização dos exames": the observation, the CID and where the request
// goes. "Gravar" writes the observation, the CID and the record's block in
// one transaction, then prints; "Cancelar" writes the block alone in a
// transaction of its own and prints nothing. A failure is undone and shown,
// and the dialog stays open.

#include "clinic/telas/frmimpclinica.h"
#include "core/forms/frmauxpadrao.h"

class QComboBox;
class QPlainTextEdit;

namespace velkor {

class TCampoCid;

class TFrmFinSolExame : public TFrmAuxPadrao {
    Q_OBJECT
public:
    TFrmFinSolExame(QWidget *owner, const QString &paciente, qint64 prontuario, qint64 exame);

    QPlainTextEdit *edObs;
    TCampoCid *edCid;
    QComboBox *cbImpressora;
    QComboBox *cbGerar;  // "TELA", "IMPRESSORA"

    void btGravarClick();
    void btCancelarClick();
    SaidaDocumentoClinico saida() const;

protected:
    void reject() override;

private:
    QString m_paciente;
    qint64 m_prontuario;
    qint64 m_exame;
    bool m_terminou = false;
};

}  // namespace velkor
