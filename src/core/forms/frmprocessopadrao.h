#pragma once
// Base of the batch tools: a title band, a status line, a progress bar and the
// buttons Iniciar and Sair. Iniciar asks the tool's question (when it has
// one), runs Executa with the buttons locked and a Progresso that repaints
// the status and the bar as the task reports.

#include "core/base/progresso.h"
#include "core/forms/frmauxpadrao.h"

class QLabel;
class QProgressBar;
class QVBoxLayout;

namespace velkor {

class TFrmProcessoPadrao : public TFrmAuxPadrao {
    Q_OBJECT
public:
    TFrmProcessoPadrao(QWidget *owner, const QString &titulo, const QString &statusInicial);

    QVBoxLayout *layoutCorpo;  // the descendant's controls go above the status line
    QLabel *lbStatus;          // the task's phase (and its steps, unless lbPasso is shown)
    QLabel *lbPasso;           // the steps' text; hidden until a descendant shows it
    QProgressBar *pbProgresso;
    QPushButton *btIniciar;    // Gravar and Cancelar of the process dialog, captioned for a tool
    QPushButton *btSair;

    void btIniciarClick();

protected:
    // Asked before the task starts; empty: no question.
    QString perguntaInicio;
    virtual void Executa(const Progresso &progresso) = 0;
    // Inserts a control above the status line.
    void AdicionaControle(QWidget *controle, int estica = 0);
};

}  // namespace velkor
