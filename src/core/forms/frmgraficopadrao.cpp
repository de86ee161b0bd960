/*
 * Lays out a chart dialog with a coloured title bar, a chart view filling the body and three
 * buttons, of which just the leave button is connected here.
 */
#include "core/forms/frmgraficopadrao.h"

#include "core/components/funcoescomponentes.h"
#include "core/base/sessao.h"

#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

TFrmGraficoPadrao::TFrmGraficoPadrao(QWidget *owner) : TDialogoPadrao(owner)
{
    setObjectName(QStringLiteral("FrmGraficoPadrao"));
    resize(792, 500);
    // The local variable already hides the method of the same name in its own initializer, hence
    // this->. The cast is unchecked and relies on the base having installed a vertical layout.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    layout->setContentsMargins(0, 0, 0, 0);
    pnTopoCaption = new QWidget(this);
    pnTopoCaption->setObjectName(QStringLiteral("pnTopoCaption"));
    pnTopoCaption->setFixedHeight(33);
    pnTopoCaption->setAutoFillBackground(true);
    QPalette p = pnTopoCaption->palette();
    // Window is the role autoFillBackground paints with, so the bar needs both settings to show
    // this colour.
    p.setColor(QPalette::Window, QColor(80, 140, 201));
    pnTopoCaption->setPalette(p);
    auto *topo = new QHBoxLayout(pnTopoCaption);
    lbTopoCaption = new QLabel(QStringLiteral("Graficos"), pnTopoCaption);
    lbTopoCaption->setObjectName(QStringLiteral("lbTopoCaption"));
    lbTopoCaption->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    Label2 = new QLabel(pnTopoCaption);
    Label2->setStyleSheet(QStringLiteral("color: white;"));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    topo->addWidget(lbTopoCaption);
    // The stretch gives Label2 the spare width, so its right-aligned text ends at the edge of the
    // bar.
    topo->addWidget(Label2, 1);
    // Index 0 puts the bar above what the base has already laid out.
    layout->insertWidget(0, pnTopoCaption);
    auto *meio = new QVBoxLayout(corpo);
    grafico = new QChartView(corpo);
    meio->addWidget(grafico);
    btGerar = AdicionaBotao(QStringLiteral("&Gerar"), {}, QStringLiteral("Gerar gráfico."));
    btSair = AdicionaBotao(QStringLiteral("&Sair"), {}, QStringLiteral("Sair da tela de gráfico."));
    btImprimir = AdicionaBotao(QStringLiteral("&Imprimmir"), {}, QStringLiteral("Imprimir gráfico."));
    connect(btSair, &QPushButton::clicked, this, &QDialog::close);
    DefineTeclas(nullptr, btSair, true);
    DefineDicas(Dicas::Processo);
    FormataFormulario(this);
    setWindowTitle(constantes::TituloSistema);
}

}  // namespace velkor
