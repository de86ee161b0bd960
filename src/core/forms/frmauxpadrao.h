#pragma once
// Base of the process dialogs (generations, waivers, openings, exports...):
// the button bar Gravar/Cancelar, F5 clicks Gravar, Esc clicks Cancelar, Enter
// moves on, and the hint line. Descendants build into `corpo` and connect the
// buttons' clicked signals to their own handlers.

#include "core/shell/dialogopadrao.h"

namespace velkor {

class TFrmAuxPadrao : public TDialogoPadrao {
    Q_OBJECT
public:
    explicit TFrmAuxPadrao(QWidget *owner);

    QPushButton *btGravar;
    QPushButton *btCancelar;

protected:
    // The tools' captions: Gravar becomes Iniciar and Cancelar Sair, which closes.
    void BotoesIniciarSair();
};

}  // namespace velkor
