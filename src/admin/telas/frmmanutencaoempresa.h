#pragma once
// "Manutenção das empresas": the company and stamp fixes, each ticked box run
// in its own transaction and reported on its own.

#include "core/forms/frmprocessopadrao.h"

#include <vector>

class QCheckBox;
class QPlainTextEdit;

namespace velkor {

class TFrmManutencaoEmpresa : public TFrmProcessoPadrao {
    Q_OBJECT
public:
    explicit TFrmManutencaoEmpresa(QWidget *owner);

    std::vector<QCheckBox *> cbCorrecoes;  // in the order they run
    QLabel *lbFase;                        // the phase and the step lines of the process dialog
    QLabel *lbProgresso;
    QPlainTextEdit *mmRastro;

protected:
    void Executa(const Progresso &progresso) override;
};

}  // namespace velkor
