#pragma once
// Draws a dashboard page: the summary cards in a row, then the rows of charts
// on a twelve-column grid, each chart a Qt chart of the kind, size, title,
// legend and series its description gives.

#include "reports/dashboardcobranca.h"

#include <QList>
#include <QScrollArea>

class QChart;
class QChartView;
class QColor;
class QLabel;

namespace velkor {

// "red,green,blue" as a colour.
QColor CorRgb(const QString &rgb);
// A chart of the description (the caller owns it).
QChart *CriaGraficoDashboard(const GraficoDashboard &g);

class TPaginaDashboard : public QScrollArea {
    Q_OBJECT
public:
    // `tamanhoNumero`: the cards' number size in pixels.
    TPaginaDashboard(QWidget *pai, int tamanhoNumero);

    // Replaces what the page shows.
    void mostra(const PaginaDashboard &pagina);
    void limpa();

    QList<QLabel *> titulosCartoes, numerosCartoes;
    QList<QChartView *> graficos;

private:
    QWidget *m_conteudo = nullptr;
    int m_tamanhoNumero;
};

}  // namespace velkor
