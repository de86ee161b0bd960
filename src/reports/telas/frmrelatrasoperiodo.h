#pragma once
// "Atrasos por período": members with open monthly fees up to a base date.

#include "core/forms/frmrelatoriopadrao.h"

#include <optional>

class QCheckBox;

namespace velkor {

class TCampoConsulta;
class TZNCombo;
struct FiltroAtrasos;
struct Linhas;

class TFrmRelAtrasoPeriodo : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelAtrasoPeriodo(QWidget *owner);

    TData *edDtFinal;
    TZNCombo *cbMeses;
    QCheckBox *CheckBox1;
    TZNCombo *cbFiltro;
    TZNCombo *cbOrdem;
    TZNCombo *cbCobrador;
    TCampoConsulta *edBairro;
    TCampoConsulta *edCidade;
    TZNCombo *cbModelo;
    TZNCombo *cbEmpresa;

protected:
    void GeraRelatorio() override;

private:
    FiltroAtrasos Filtro() const;
    // The rows of the filters; none after telling the user, with the focus on `foco`.
    std::optional<Linhas> LeAtrasos(QWidget *foco);
};

}  // namespace velkor
