#pragma once
// Base of the chart screens: a title bar, a chart view and the buttons
// Gerar, Sair and Imprimmir (wired by the descendant); Enter moves on, Esc
// leaves, F4 does nothing.

#include "core/shell/dialogopadrao.h"

class QChartView;
class QLabel;
class QPushButton;

namespace velkor {

class TFrmGraficoPadrao : public TDialogoPadrao {
    Q_OBJECT
public:
    explicit TFrmGraficoPadrao(QWidget *owner);

    QWidget *pnTopoCaption;
    QLabel *lbTopoCaption;
    QLabel *Label2;
    QChartView *grafico;
    QPushButton *btGerar;
    QPushButton *btSair;
    QPushButton *btImprimir;
};

}  // namespace velkor
