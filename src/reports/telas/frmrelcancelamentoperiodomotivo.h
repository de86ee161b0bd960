#pragma once
// "Cancelamentos por período / motivo": the on-screen analysis of the
// cancellations per reason and month, with the shares, a pie of the reasons
// and the export to a spreadsheet. It prints nothing.

#include "core/forms/frmrelatoriopadrao.h"
#include "reports/analisecancelamentos.h"

class QCheckBox;
class QChartView;
class QPieSeries;
class QStandardItemModel;
class QTableView;
class QTableWidget;
class QTabWidget;

namespace velkor {

class TCampoConsulta;
class TZNCombo;
class TZNCompetencia;

class TFrmRelCancelamentoPeriodoMotivo : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelCancelamentoPeriodoMotivo(QWidget *owner);

    TZNCompetencia *edCompetenciaInicial;  // "edInicial"
    TZNCompetencia *edCompetenciaFinal;    // "edFinal"
    TZNCombo *cbEmpresa;
    TZNCombo *cbEquipe;
    TCampoConsulta *edCobrador;
    TCampoConsulta *edVendedor;
    QCheckBox *ckAV;
    QCheckBox *ckAH;
    QPushButton *btBusca;
    QTabWidget *pgDados;
    QTableWidget *stResultado;  // the header row and the total row
    QTableView *DBGrid1;        // the reason rows
    QStandardItemModel *cdsDados;
    QChartView *Chart1;
    QPieSeries *grafico;

    const AnaliseCancelamentos &analise() const { return m_analise; }

public slots:
    void btBuscaClick();
    // Sorts by the clicked column, ascending first, descending on a second click.
    void DBGrid1TitleClick(int coluna);

protected:
    // "Excel": the reason rows to a spreadsheet.
    void GeraRelatorio() override;

private:
    void mostraAnalise();
    void mostraGrafico();

    AnaliseCancelamentos m_analise;
    QList<ColunaAnalise> m_colunas;
    int m_colunaOrdem = -1;
    Qt::SortOrder m_ordem = Qt::AscendingOrder;
};

}  // namespace velkor
