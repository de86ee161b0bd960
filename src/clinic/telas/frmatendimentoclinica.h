#pragma once
// "Atendimento": the doctor's queue of a day, from which he opens the
// selected patient's medical record. Only the waiting times age between
// loads; the list is read again on a change of day or doctor and on return
// from the record.

#include "clinic/filaatendimento.h"
#include "core/forms/frmauxpadrao.h"

class QLabel;
class QTimer;

namespace velkor {

class TData;
class TZNCombo;
class TZNStg;

class TFrmAtendimentoClinica : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmAtendimentoClinica(QWidget *owner);

    TData *edData;
    TZNCombo *cbMedico;
    TZNStg *stLista;
    QLabel *lbDataHora, *lbDiaSemana, *lbAguardando, *lbAtendidos;
    QTimer *tmLista;

    void CarregaLista();
    void AtualizaTempos(const QTime &agora);
    void btProntuarioClick();

protected:
    void showEvent(QShowEvent *e) override;

private:
    int medicoSelecionado() const;

    FilaAtendimento m_fila;
};

}  // namespace velkor
