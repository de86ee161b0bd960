#pragma once
// "Consulta agendamento por paciente": bookings found by the patient's name,
// and the cancel of one of them under the agenda's own rule.

#include "core/shell/dialogopadrao.h"

#include <functional>

class QComboBox;
class QPushButton;

namespace velkor {

class TZNEdit;
class TZNStg;

class TFrmAgPesqPaciente : public TDialogoPadrao {
    Q_OBJECT
public:
    explicit TFrmAgPesqPaciente(QWidget *owner);

    TZNEdit *edNome;
    QComboBox *cbStatus;  // "TODOS", "PENDENTE", "FINALIZADO"
    QPushButton *btBuscar;
    TZNStg *stPacientes;
    QPushButton *btDesmarcar;
    QPushButton *btSair;

    // Set once a booking was cancelled: the agenda rebuilds its day.
    bool bDesmarcou = false;

    void BuscaAgendamentosPaciente();
    void DesmarcaAgendamentoPaciente();

protected:
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;

private:
    QList<qint64> m_codigos;
};

// How the search is shown modally; tests replace it.
using ExibePesquisa = std::function<void(TFrmAgPesqPaciente &)>;
void DefineExibicaoPesquisaPaciente(ExibePesquisa exibe);
void ExibePesquisaPaciente(TFrmAgPesqPaciente &pesquisa);

}  // namespace velkor
