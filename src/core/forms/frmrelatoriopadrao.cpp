#include "core/forms/frmrelatoriopadrao.h"

#include "core/shell/aparencia.h"
#include "core/components/funcoescomponentes.h"
#include "core/forms/aviso.h"
#include "core/forms/teclado.h"
#include "core/report/cabecalho.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

TFrmRelatorioPadrao::TFrmRelatorioPadrao(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmRelatorioPadrao"));
    setWindowTitle(QStringLiteral("Relatório Padrão"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(531, 457);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pnTopo = new QWidget(this);
    pnTopo->setFixedHeight(41);
    pnTopo->setAutoFillBackground(true);
    auto *topo = new QHBoxLayout(pnTopo);
    lbTitulo = new QLabel(pnTopo);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    topo->addWidget(lbTitulo);
    layout->addWidget(pnTopo);
    corpo = new QWidget(this);
    layout->addWidget(corpo, 1);
    const BarraBotoes barra = CriaBarraBotoes(this);
    pnBotoes = barra.painel;
    imAviso = barra.imAviso;
    lbAviso = barra.lbAviso;
    btGerar = AdicionaBotao(barra, QStringLiteral("Gerar"), QStringLiteral("btGerar"), QStringLiteral("Gerar relatório."));
    btSair = AdicionaBotao(barra, QStringLiteral("Sair"), QStringLiteral("btSair"), QStringLiteral("Sair do relatório."));
    layout->addWidget(pnBotoes);
    connect(btGerar, &QPushButton::clicked, this, [this] { btGerarClick(); });
    connect(btSair, &QPushButton::clicked, this, &QDialog::close);

    InstalaRodaMouse();
    new PreVisualizacaoTeclas(this, [this](QWidget *alvo, QKeyEvent *e) { return FormKeyDown(alvo, e); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *novo) {
        if (novo && novo->window() == this) Aviso(novo, imAviso, lbAviso);
    });
}

void TFrmRelatorioPadrao::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_mostrado) return;
    m_mostrado = true;
    // The caption is the report's name, set by the descendant.
    lbTitulo->setText(windowTitle());
    FormataPainelTopo(pnTopo, lbTitulo);
    const QFont tahoma(QStringLiteral("tahoma"));
    for (QWidget *w : findChildren<QWidget *>())
        if (qobject_cast<QLabel *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QPushButton *>(w) ||
            qobject_cast<QComboBox *>(w))
            w->setFont(QFont(tahoma.family(), w->font().pointSize(), w->font().weight()));
    FormataFormulario(this);
}

void TFrmRelatorioPadrao::btGerarClick() { btGerar->setEnabled(false); }

void TFrmRelatorioPadrao::CabecalhoPadrao(relatorio::Banda &banda, double largura) const
{
    relatorio::ConfiguraCabecalhoRelatorio(banda, lbTitulo->text().isEmpty() ? windowTitle() : lbTitulo->text(), largura);
}

TFrmRelatorioPadrao::~TFrmRelatorioPadrao()
{
    // The focus moves while the children go: the hint handler must not see it.
    disconnect(qApp, nullptr, this, nullptr);
}

bool TFrmRelatorioPadrao::FormKeyDown(QWidget *alvo, QKeyEvent *e)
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
