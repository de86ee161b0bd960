#pragma once
// "Pessoas por idade (10 em 10 anos)": the people the plans cover in eleven
// age bands as a pie with its legend, for all companies or the checked ones,
// and its printing.

#include "core/forms/frmgraficopadrao.h"
#include "reports/idadeassociados.h"

#include <QList>

class QPieSeries;

namespace velkor {

class TZNCombo;

class TFrmGrafIdadeAssociado : public TFrmGraficoPadrao {
    Q_OBJECT
public:
    explicit TFrmGrafIdadeAssociado(QWidget *owner);

    TZNCombo *cbEmpresa;
    QPieSeries *serie;
    QList<FaixaIdade> cdsDados;  // one row per band after "Gerar"

public slots:
    void btGerarClick();
    void btImprimirClick();
};

}  // namespace velkor
