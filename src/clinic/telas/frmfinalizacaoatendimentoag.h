#pragma once
// What the doctor does on leaving a medical record: back to the record, the
// patient's attachments, finish the attendance or reopen it, or leave. Leaving
// (also after a finish or an undo) accepts the dialog so the record closes too;
// going back rejects it.

#include "core/shell/dialogopadrao.h"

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

protected:
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;

private:
    QString sNome;
    qint64 iCodAgenda, iCodProntuario, iCodTit;
    int iCodDep;
};

}  // namespace velkor
