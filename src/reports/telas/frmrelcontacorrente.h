#pragma once
// "Conta corrente": one account's movements with the balance before the
// period, the running balance and the account's position.

#include "core/forms/frmrelatoriopadrao.h"

class QComboBox;

namespace velkor {

class TZNCombo;
struct FiltroContaCorrente;

class TFrmRelContaCorrente : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelContaCorrente(QWidget *owner);

    TZNCombo *cbconta;
    TData *edBInicial;
    TData *edBFinal;
    QComboBox *cbTpData;
    QComboBox *cbSituacao;

protected:
    void GeraRelatorio() override;

private:
    // False (after the mandatory message) when the account or the start is missing.
    bool Filtro(FiltroContaCorrente &f);
    void SemMovimento();
};

}  // namespace velkor
