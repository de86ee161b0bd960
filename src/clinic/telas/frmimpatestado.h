#pragma once
// "Atestados": the kind of certificate, the few values it needs (the others
// disabled), the CID and where it goes; "Gerar" prints it and the dialog
// stays open for another. Nothing is stored.

#include "clinic/atestados.h"
#include "core/forms/frmauxpadrao.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace velkor {

class TCampoCid;
class TData;
class TZNHora;

class TFrmImpAtestado : public TFrmAuxPadrao {
    Q_OBJECT
public:
    TFrmImpAtestado(QWidget *owner, const QString &paciente);

    QComboBox *cbTipo;
    TZNHora *edHrInicial, *edHrFinal;
    QLineEdit *edAcompanhante, *edFins;
    QSpinBox *edTQtdeDias;
    TData *edTAPartir;
    TCampoCid *edTCid;
    QComboBox *cbImpressora, *cbImprime;
    QPlainTextEdit *mmAtestado;  // the paragraph and the CID block last produced

    // Enables the inputs of the chosen kind.
    void TipoEscolhido();
    // Builds the text and prints it; false when refused or not printed.
    bool btGravarClick();

    DadosAtestado dados() const;

private:
    QString m_paciente;
};

}  // namespace velkor
