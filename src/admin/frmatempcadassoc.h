#pragma once
// "Atualizar codigo da empresa no associado de acordo com o cobrador".

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace velkor {

class TFrmAtEmpCadAssoc : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAtEmpCadAssoc(QWidget *owner);

    void btIniciarClick();

    QLabel *lbStatus;
    QProgressBar *pbProgresso;
    QPushButton *btIniciar;
    QPushButton *btSair;
};

}  // namespace velkor
