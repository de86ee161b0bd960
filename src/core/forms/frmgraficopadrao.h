#pragma once
// Base of the chart screens: a title bar, a chart view and the buttons
// Gerar, Sair and Imprimmir (wired by the descendant); Enter moves on, Esc
// leaves, F4 does nothing.

#include <QDialog>

class QChartView;
class QLabel;
class QPushButton;

namespace velkor {

class TFrmGraficoPadrao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmGraficoPadrao(QWidget *owner);
    ~TFrmGraficoPadrao() override;

    QWidget *pnTopoCaption;
    QLabel *lbTopoCaption;
    QLabel *Label2;
    QWidget *corpo;
    QChartView *grafico;
    QWidget *pnBotoes;
    QLabel *imAviso;
    QLabel *lbAviso;
    QPushButton *btGerar;
    QPushButton *btSair;
    QPushButton *btImprimir;

protected:
    virtual bool FormKeyDown(QWidget *alvo, QKeyEvent *e);
};

}  // namespace velkor
