#pragma once
// "Verificação do banco de dados": the engine's check of the whole database
// and, when it finds damage in the local file, the offer to mend it.

#include "core/forms/frmprocessopadrao.h"

class QPlainTextEdit;

namespace velkor {

class TFrmVerificaBanco : public TFrmProcessoPadrao {
    Q_OBJECT
public:
    explicit TFrmVerificaBanco(QWidget *owner);

    QPlainTextEdit *mmResultado;  // what the check (and the mend) told

protected:
    void Executa(const Progresso &progresso) override;
};

}  // namespace velkor
