#pragma once
// Base of the process dialogs (generations, waivers, openings, exports...):
// the button bar Gravar/Cancelar, F5 clicks Gravar, Esc clicks Cancelar, Enter
// moves on, and the hint line. Descendants build into `corpo` and connect the
// buttons' clicked signals to their own handlers.

#include <QDialog>

class QLabel;
class QPushButton;

namespace velkor {

class TFrmAuxPadrao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAuxPadrao(QWidget *owner);
    ~TFrmAuxPadrao() override;

    QWidget *corpo;
    QWidget *pnBotoes;
    QLabel *imAviso;
    QLabel *lbAviso;
    QPushButton *btGravar;
    QPushButton *btCancelar;

protected:
    virtual bool FormKeyDown(QWidget *alvo, QKeyEvent *e);
};

}  // namespace velkor
