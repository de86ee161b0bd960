#include "reports/telas/paginadashboard.h"

#include "core/base/textos.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QRegularExpression>
#include <QValueAxis>
#include <QVBoxLayout>

namespace velkor {

QColor CorRgb(const QString &rgb)
{
    const QStringList p = rgb.split(u',');
    if (p.size() != 3) return {};
    return QColor(p[0].trimmed().toInt(), p[1].trimmed().toInt(), p[2].trimmed().toInt());
}

namespace {

double Valor(const LinhaSerie &l) { return double(l.valor.units()) / 100.0; }

QColor CorDaSerie(const SerieGrafico &s)
{
    if (!s.cor.isEmpty()) return CorRgb(s.cor);
    return s.linhas.isEmpty() ? QColor() : CorRgb(s.linhas.first().rgb);
}

void Rosca(QChart *chart, const GraficoDashboard &g)
{
    for (const SerieGrafico &s : g.series) {
        auto *pizza = new QPieSeries(chart);
        pizza->setName(s.nome);
        pizza->setHoleSize(0.5);
        for (const LinhaSerie &l : s.linhas) {
            QPieSlice *fatia = pizza->append(l.label, Valor(l));
            fatia->setBrush(s.cor.isEmpty() ? CorRgb(l.rgb) : CorRgb(s.cor));
        }
        chart->addSeries(pizza);
    }
}

// The twelve months of one year ("01/2025".."12/2025") are shown "JAN" ..
// "DEZ": the page names its year, and the long labels cannot stand whole in
// a chart a third of a 1366-pixel screen wide. Other labels as they are.
QStringList RotulosDoEixo(const QStringList &categorias)
{
    static const QRegularExpression mesAno(QStringLiteral("^(\\d\\d)/(\\d{4})$"));
    QStringList curtos;
    QString ano;
    for (const QString &c : categorias) {
        const QRegularExpressionMatch m = mesAno.match(c);
        if (!m.hasMatch() || (!ano.isEmpty() && m.captured(2) != ano)) return categorias;
        ano = m.captured(2);
        const QString mes = MesExtenso(m.captured(1)).left(3);
        if (mes.isEmpty() || curtos.contains(mes)) return categorias;
        curtos << mes;
    }
    return curtos;
}

// Bars (upright or lying) and lines over the same categories: the labels of
// the first series.
void Barras(QChart *chart, const GraficoDashboard &g)
{
    const bool deitadas = g.tipo == TipoGrafico::BarrasHorizontais;
    QStringList categorias;
    if (!g.series.isEmpty())
        for (const LinhaSerie &l : g.series.first().linhas) categorias << l.label;
    auto *eixoCategorias = new QBarCategoryAxis(chart);
    eixoCategorias->append(RotulosDoEixo(categorias));
    auto *eixoValores = new QValueAxis(chart);
    chart->addAxis(eixoCategorias, deitadas ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(eixoValores, deitadas ? Qt::AlignBottom : Qt::AlignLeft);
    double minimo = 0, maximo = 0;
    for (const SerieGrafico &s : g.series)
        for (const LinhaSerie &l : s.linhas) {
            minimo = std::min(minimo, Valor(l));
            maximo = std::max(maximo, Valor(l));
        }
    // The bars first: what is added later is drawn over them.
    QAbstractBarSeries *barras = deitadas ? static_cast<QAbstractBarSeries *>(new QHorizontalBarSeries(chart))
                                          : static_cast<QAbstractBarSeries *>(new QBarSeries(chart));
    for (const SerieGrafico &s : g.series) {
        if (s.tipo != TipoSerie::Barra) continue;
        auto *conjunto = new QBarSet(s.nome, barras);
        conjunto->setColor(CorDaSerie(s));
        conjunto->setBorderColor(CorDaSerie(s));
        for (const LinhaSerie &l : s.linhas) conjunto->append(Valor(l));
        barras->append(conjunto);
    }
    chart->addSeries(barras);
    barras->attachAxis(eixoCategorias);
    barras->attachAxis(eixoValores);
    for (const SerieGrafico &s : g.series) {
        if (s.tipo != TipoSerie::Linha) continue;
        auto *linha = new QLineSeries(chart);
        linha->setName(s.nome);
        QPen caneta(CorDaSerie(s));
        caneta.setWidth(s.espessura);
        linha->setPen(caneta);
        for (int i = 0; i < s.linhas.size(); ++i) linha->append(i, Valor(s.linhas[i]));
        chart->addSeries(linha);
        linha->attachAxis(eixoCategorias);
        linha->attachAxis(eixoValores);
    }
    eixoValores->setRange(minimo, maximo > minimo ? maximo * 1.1 : minimo + 1);
    eixoValores->applyNiceNumbers();
}

QFrame *Cartao(QWidget *pai, const CartaoDashboard &c, int tamanho, QLabel *&titulo, QLabel *&numero)
{
    auto *f = new QFrame(pai);
    f->setFrameShape(QFrame::StyledPanel);
    auto *l = new QVBoxLayout(f);
    titulo = new QLabel(QStringLiteral("\u25CF ") + c.titulo, f);
    titulo->setStyleSheet(QStringLiteral("color: #73879C;"));
    numero = new QLabel(c.numero, f);
    numero->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: bold; color: #73879C;").arg(tamanho));
    l->addWidget(titulo);
    l->addWidget(numero);
    return f;
}

// The value axis, its labels and the margins take about this much of a
// chart's width; each category gets an equal part of the rest.
constexpr int LarguraForaDasCategorias = 100;

// The category labels along the bottom of a chart of that size lie side by
// side when each fits its slot; otherwise short ones (a month, up to a
// quarter of the height) stand upright, whole, and long ones (names) stay as
// they were.
void AjustaRotulosCategorias(QChart *chart, const QSize &tamanho)
{
    if (!chart) return;
    for (QAbstractAxis *a : chart->axes(Qt::Horizontal)) {
        auto *eixo = qobject_cast<QBarCategoryAxis *>(a);
        if (!eixo || eixo->count() == 0) continue;
        const QFontMetrics medida(eixo->labelsFont());
        int maior = 0;
        for (const QString &r : eixo->categories()) maior = std::max(maior, medida.horizontalAdvance(r));
        const int vaga = (tamanho.width() - LarguraForaDasCategorias) / int(eixo->count());
        const bool cabemDeitados = maior + 2 * medida.averageCharWidth() + 4 <= vaga;
        // Upright only labels short enough to stand whole (months, not
        // names): a long one would be cut all the same and squeeze the bars.
        const bool cabemEmPe = maior <= tamanho.height() / 4;
        eixo->setLabelsAngle(!cabemDeitados && cabemEmPe ? -90 : 0);
    }
}

// A chart view whose short category labels along the bottom stand upright
// when side by side they would not fit their slots (a narrow window): the
// axis would otherwise cut every one to "J...".
class VistaGrafico : public QChartView {
public:
    using QChartView::QChartView;

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QChartView::resizeEvent(e);
        AjustaRotulosCategorias(chart(), size());
    }
};

}  // namespace

QChart *CriaGraficoDashboard(const GraficoDashboard &g)
{
    auto *chart = new QChart();
    chart->setAnimationOptions(QChart::NoAnimation);
    if (g.tipo == TipoGrafico::Rosca) Rosca(chart, g);
    else Barras(chart, g);
    if (!g.titulo.isEmpty()) {
        chart->setTitle(g.titulo);
        QFont fonte = chart->titleFont();
        fonte.setBold(true);
        chart->setTitleFont(fonte);
    }
    chart->legend()->setVisible(g.legenda);
    chart->legend()->setAlignment(g.tipo == TipoGrafico::Rosca ? Qt::AlignRight : Qt::AlignTop);
    return chart;
}

TPaginaDashboard::TPaginaDashboard(QWidget *pai, int tamanhoNumero) : QScrollArea(pai), m_tamanhoNumero(tamanhoNumero)
{
    setWidgetResizable(true);
    limpa();
}

void TPaginaDashboard::limpa()
{
    titulosCartoes.clear();
    numerosCartoes.clear();
    graficos.clear();
    m_conteudo = new QWidget();
    setWidget(m_conteudo);  // the earlier page goes with it
}

void TPaginaDashboard::mostra(const PaginaDashboard &pagina)
{
    limpa();
    auto *grade = new QGridLayout(m_conteudo);
    for (int c = 0; c < 12; ++c) grade->setColumnStretch(c, 1);
    int linha = 0;
    for (int i = 0; i < pagina.cartoes.size(); ++i) {
        QLabel *titulo, *numero;
        grade->addWidget(Cartao(m_conteudo, pagina.cartoes[i], m_tamanhoNumero, titulo, numero), linha, i * 3, 1, 3);
        titulosCartoes << titulo;
        numerosCartoes << numero;
    }
    for (const auto &graficosDaLinha : pagina.linhas) {
        ++linha;
        int coluna = 0;
        for (const GraficoDashboard &g : graficosDaLinha) {
            auto *vista = new VistaGrafico(CriaGraficoDashboard(g), m_conteudo);
            vista->setObjectName(g.elemento);
            vista->setRenderHint(QPainter::Antialiasing);
            // The described heights are of a page in a browser; charts here
            // need room for their axes and legend.
            vista->setMinimumHeight(std::max(g.altura, 150) + 120);
            grade->addWidget(vista, linha, coluna, 1, g.colunas);
            coluna += g.colunas;
            graficos << vista;
        }
    }
    grade->setRowStretch(linha + 1, 1);
}

}  // namespace velkor
