#pragma once
// "Análise de resultado por centro de custo" and "Análise de resultados
// geral": the period on the chosen title date, the account range, the type,
// the companies and, by cost centre, the centres; the general analysis also
// chooses its model and exports to a spreadsheet.

#include "core/forms/frmrelatoriopadrao.h"

#include <memory>

class QCheckBox;
class QComboBox;

namespace velkor {

class TCampoConsulta;
class TZNCombo;
struct EcoAnalise;
struct FiltroAnalise;

// The filters both screens share, in their order.
class TFrmRelAnalisePadrao : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    QComboBox *cbMovimento;
    TCampoConsulta *edPlcInicial;
    TCampoConsulta *edPlcFinal;
    QComboBox *cbTipoTitulo;
    TZNCombo *cbEmpresa;

protected:
    explicit TFrmRelAnalisePadrao(QWidget *owner);
    // What the filters hold; a bound whose description is empty bounds nothing.
    FiltroAnalise Filtro() const;
    EcoAnalise Eco() const;
    // False after "Não foram encontrados lançamentos com esse filtro.".
    bool TemLancamentos(int linhas);
};

class TFrmRelAnaliseResultado : public TFrmRelAnalisePadrao {
    Q_OBJECT
public:
    explicit TFrmRelAnaliseResultado(QWidget *owner);

    TZNCombo *cbCCusto;

protected:
    void GeraRelatorio() override;
};

class TFrmRelAnaliseResultaGeral : public TFrmRelAnalisePadrao {
    Q_OBJECT
public:
    explicit TFrmRelAnaliseResultaGeral(QWidget *owner);

    QComboBox *cbModelo;
    QCheckBox *cbHistorico;

    // The movements the type allows, the first one chosen.
    void CarregaMovimentos();

protected:
    void GeraRelatorio() override;
};

}  // namespace velkor
