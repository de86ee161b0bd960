/*
 * Builds the company filter and an empty pie, then fills the pie on demand and prints what it
 * shows. btGerarClick reads the age bands into cdsDados and rebuilds slices and legend from that
 * list; btImprimirClick takes a picture of the chart and sends it out as a one-page document.
 * cdsDados links the two: printing doesn't query again, and it stops with a message while the list
 * is empty.
 */
#include "reports/telas/frmgrafidadeassociado.h"

#include "core/base/mensagem.h"
#include "core/components/criacampos.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/zncombo.h"
#include "core/database/dm.h"
#include "core/report/destino.h"
#include "core/shell/aguarde.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLegendMarker>
#include <QLinearGradient>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace velkor {

namespace {

constexpr int AguardeGrafico = 70;

}  // namespace

TFrmGrafIdadeAssociado::TFrmGrafIdadeAssociado(QWidget *owner) : TFrmGraficoPadrao(owner)
{
    setObjectName(QStringLiteral("FrmGrafIdadeAssociado"));
    lbTopoCaption->setText(QStringLiteral("Pessoas por idade (10 em 10 anos)"));
    auto *filtro = new QHBoxLayout();
    cbEmpresa = new TZNCombo(corpo);
    cbEmpresa->setObjectName(QStringLiteral("cbEmpresa"));
    cbEmpresa->setMostraCheckbox(true);
    cbEmpresa->setMinimumWidth(260);
    CarregaEmpresas(cbEmpresa);
    cbEmpresa->setCurrentIndex(-1);
    filtro->addWidget(CriaRotulo(corpo, QStringLiteral("Empresa :"), cbEmpresa, false));
    filtro->addWidget(cbEmpresa);
    filtro->addStretch();
    // Index 0 puts the company filter above what the base class already placed in the body. The
    // cast is unchecked, so the body's layout has to stay a vertical box.
    static_cast<QVBoxLayout *>(corpo->layout())->insertLayout(0, filtro);

    serie = new QPieSeries(this);
    auto *chart = new QChart();
    // The chart takes ownership of the series here, so later readings clear and refill serie
    // rather than replace it.
    chart->addSeries(serie);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignRight);
    QLinearGradient fundo(0, 0, 0, 1);
    fundo.setCoordinateMode(QGradient::ObjectBoundingMode);
    fundo.setColorAt(0, Qt::white);
    fundo.setColorAt(1, QColor(200, 214, 232));
    chart->setBackgroundBrush(fundo);
    grafico->setChart(chart);
    grafico->setRenderHint(QPainter::Antialiasing);

    connect(btGerar, &QPushButton::clicked, this, [this] { btGerarClick(); });
    connect(btImprimir, &QPushButton::clicked, this, [this] { btImprimirClick(); });
}

void TFrmGrafIdadeAssociado::btGerarClick()
{
    btGerar->setEnabled(false);
    // Runs on every way out, so an exception from the reading can't leave the button disabled.
    const auto fim = qScopeGuard([this] { btGerar->setEnabled(true); });
    const QString empresas = cbEmpresa->VetSel;
    // The chart printed later is what this reading drew: one moment.
    const auto momento = LeituraDeUmMomento::DoPrograma();
    cdsDados = ComAguarde(AguardeGrafico,
                          [&] { return CarregaFaixasIdade(Dm(), empresas, QDate::currentDate().year()); });
    // Reached only after a successful reading: if the query throws, the old slices and the old
    // cdsDados both stay and still match.
    serie->clear();
    for (int i = 0; i < cdsDados.size(); ++i) {
        const FaixaIdade &f = cdsDados[i];
        QPieSlice *fatia = serie->append(f.descricao, f.qtde);
        // Spreads the hues evenly round the colour wheel: with eleven bands, index 1 gets 360 / 11
        // = 32 and index 10 gets 3600 / 11 = 327, short of the 360 that would repeat the first
        // hue.
        fatia->setBrush(QColor::fromHsv(i * 360 / int(cdsDados.size()), 170, 225));
        // An empty band gets no label on the pie but keeps its colour and its legend entry.
        fatia->setLabelVisible(f.qtde > 0);
    }
    // The legend names each band with its count.
    const QList<QLegendMarker *> marcas = grafico->chart()->legend()->markers(serie);
    for (int i = 0; i < marcas.size() && i < cdsDados.size(); ++i)
        marcas[i]->setLabel(cdsDados[i].descricao + QStringLiteral(": ") + QString::number(cdsDados[i].qtde));
}

void TFrmGrafIdadeAssociado::btImprimirClick()
{
    btImprimir->setEnabled(false);
    const auto fim = qScopeGuard([this] { btImprimir->setEnabled(true); });
    if (cdsDados.isEmpty()) {
        Mensagem(QStringLiteral("Para imprimir o gráfico, é necessário ter dados."), MsgInformacao);
        return;
    }
    // The chart as drawn, on a landscape A4 page, to the default printer.
    const QSizeF pagina(297, 210);
    const QRectF caixa(10, 10, pagina.width() - 20, pagina.height() - 20);
    // Eight pixels per page unit: the 277 x 190 box becomes an image of 2216 x 1520, in the same
    // proportions.
    QImage imagem(QSize(int(caixa.width() * 8), int(caixa.height() * 8)), QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::white);
    {
        // The inner block ends the painter before the image is copied into the page.
        QPainter p(&imagem);
        p.setRenderHint(QPainter::Antialiasing);
        grafico->chart()->scene()->render(&p, QRectF(imagem.rect()), grafico->chart()->sceneBoundingRect());
    }
    relatorio::Documento doc;
    doc.titulo = QStringLiteral("Pessoas por idade (10 em 10 anos)");
    relatorio::Pagina folha;
    folha.tamanho = pagina;
    folha.itens.push_back(relatorio::FiguraPagina{caixa, imagem});
    doc.paginas.push_back(std::move(folha));
    try {
        relatorio::EmiteDocumento(doc, relatorio::DestinoImpressao{}, this);
    } catch (const std::exception &e) {
        Mensagem(QString::fromUtf8(e.what()), MsgErro);
    }
}

}  // namespace velkor
