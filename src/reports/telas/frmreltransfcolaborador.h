#pragma once
// "Transferência por colaborador": the transfers from the desks to an account
// and the days they took to be reconciled.

#include "core/forms/frmrelatoriopadrao.h"

class QComboBox;

namespace velkor {

class TZNCombo;
struct FiltroTransferencias;

class TFrmRelTransfColaborador : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelTransfColaborador(QWidget *owner);

    TZNCombo *cbCCorrente;
    TData *edDtCxInicial, *edDtCxFinal, *edDtConcInicial, *edDtConcFinal;
    QComboBox *cbNatureza;
    TZNCombo *cbColaborador;

protected:
    void GeraRelatorio() override;

private:
    FiltroTransferencias Filtro() const;
    void SemRegistros();
};

}  // namespace velkor
