#pragma once
// "Correção nos nomes das parcelas": fills the empty stamps of paid titles
// with their cash desk owner.

#include "core/forms/frmprocessopadrao.h"

namespace velkor {

class TFrmCorrecaoParcelas : public TFrmProcessoPadrao {
    Q_OBJECT
public:
    explicit TFrmCorrecaoParcelas(QWidget *owner);

    QPushButton *BitBtn1;  // Iniciar

protected:
    void Executa(const Progresso &progresso) override;
};

}  // namespace velkor
