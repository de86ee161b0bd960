#include "core/forms/frmgraficopadrao.h"

#include "core/components/funcoescomponentes.h"
#include "core/forms/aviso.h"
#include "core/forms/teclado.h"
#include "core/base/sessao.h"

#include <QApplication>
#include <QChartView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

TFrmGraficoPadrao::TFrmGraficoPadrao(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmGraficoPadrao"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(792, 500);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pnTopoCaption = new QWidget(this);
    pnTopoCaption->setObjectName(QStringLiteral("pnTopoCaption"));
    pnTopoCaption->setFixedHeight(33);
    pnTopoCaption->setAutoFillBackground(true);
    QPalette p = pnTopoCaption->palette();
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
    topo->addWidget(Label2, 1);
    layout->addWidget(pnTopoCaption);
    corpo = new QWidget(this);
    auto *meio = new QVBoxLayout(corpo);
    grafico = new QChartView(corpo);
    meio->addWidget(grafico);
    layout->addWidget(corpo, 1);
    const BarraBotoes barra = CriaBarraBotoes(this);
    pnBotoes = barra.painel;
    imAviso = barra.imAviso;
    lbAviso = barra.lbAviso;
    btGerar = AdicionaBotao(barra, QStringLiteral("&Gerar"), {}, QStringLiteral("Gerar gráfico."));
    btSair = AdicionaBotao(barra, QStringLiteral("&Sair"), {}, QStringLiteral("Sair da tela de gráfico."));
    btImprimir = AdicionaBotao(barra, QStringLiteral("&Imprimmir"), {}, QStringLiteral("Imprimir gráfico."));
    layout->addWidget(pnBotoes);
    connect(btSair, &QPushButton::clicked, this, &QDialog::close);

    InstalaRodaMouse();
    new PreVisualizacaoTeclas(this, [this](QWidget *alvo, QKeyEvent *e) { return FormKeyDown(alvo, e); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *novo) {
        if (novo && novo->window() == this) Aviso(novo, imAviso, lbAviso);
    });
    FormataFormulario(this);
    setWindowTitle(constantes::TituloSistema);
}

TFrmGraficoPadrao::~TFrmGraficoPadrao()
{
    // The focus moves while the children go: the hint handler must not see it.
    disconnect(qApp, nullptr, this, nullptr);
}

bool TFrmGraficoPadrao::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    if (TeclaEnter(e)) {
        ProximoControle(this, alvo);
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        btSair->click();
        return true;
    }
    return e->key() == Qt::Key_F4;
}

}  // namespace velkor
