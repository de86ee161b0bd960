#pragma once
// "Manutenção das empresas": the company and stamp fixes, each ticked box run
// in its own transaction and reported on its own.

#include "core/forms/frmauxpadrao.h"

#include <vector>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace velkor {

class TFrmManutencaoEmpresa : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmManutencaoEmpresa(QWidget *owner);

    void btIniciarClick();

    std::vector<QCheckBox *> cbCorrecoes;  // in the order they run
    QLabel *lbFase;
    QLabel *lbProgresso;
    QPlainTextEdit *mmRastro;
    QProgressBar *pbProgresso;
    QPushButton *btIniciar;  // the process dialog's own buttons, captioned for this tool
    QPushButton *btSair;
};

}  // namespace velkor
