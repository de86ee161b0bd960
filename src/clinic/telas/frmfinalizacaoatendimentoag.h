#pragma once
// What the doctor does on leaving a medical record: the clinical documents,
// the patient's alerts and attachments, back to the record, finish the
// attendance or reopen it, or leave. Leaving (also after a finish or an undo)
// accepts the dialog so the record closes too; going back rejects it. It
// tells the record which documents were saved while it was open.

#include "clinic/telas/documentosclinicos.h"
#include "core/shell/dialogopadrao.h"

#include <QList>

class QPushButton;

namespace velkor {

class TFrmFinalizacaoAtendimentoAg : public TDialogoPadrao {
    Q_OBJECT
public:
    TFrmFinalizacaoAtendimentoAg(QWidget *owner, const QString &nome, qint64 agendamento, qint64 prontuario,
                                 int dependente, qint64 associado);

    QPushButton *btRetornar, *btAlertas, *btDiagnosticos, *btPrescricao, *btExames, *btFormulacao, *btAtestados,
        *btEncaminhar, *btPersonalizados, *btAnexos, *btEstornar, *btFichaOptometrica, *btFinalizar, *btSair;

    void btFinalizarClick();
    void btEstornarClick();

    // The documents saved through this dialog, each once.
    const QList<DocumentoClinico> &gravados() const { return m_gravados; }

protected:
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;

private:
    void abreDocumento(QPushButton *botao, DocumentoClinico documento);

    QList<DocumentoClinico> m_gravados;
    QString sNome;
    qint64 iCodAgenda, iCodProntuario, iCodTit;
    int iCodDep;
};

}  // namespace velkor
