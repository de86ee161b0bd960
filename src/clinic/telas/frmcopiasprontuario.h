#pragma once
// "Cópias do prontuário": the record's copies, the newest first, the chosen
// one shown read-only beside the text the doctor is writing; "Restaurar"
// puts it back into the record (the text it replaces becomes one more copy).

#include "core/forms/frmauxpadrao.h"

class QTextEdit;

namespace velkor {

class TZNStg;

class TFrmCopiasProntuario : public TFrmAuxPadrao {
    Q_OBJECT
public:
    // `selecionada`: the copy to show first (0: the newest).
    TFrmCopiasProntuario(QWidget *owner, qint64 prontuario, qint64 selecionada = 0);

    TZNStg *stCopias;
    QTextEdit *edCopia;

    qint64 copiaAtual() const;
    void btRestaurarClick();

private:
    void mostraCopia();

    qint64 iCodProntuario;
    QList<qint64> m_codigos;
};

}  // namespace velkor
