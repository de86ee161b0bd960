/*
 * Analyses cancellations per reason between two months and shows the result on screen instead of
 * printing it. btBuscaClick checks the filters and reads the analysis into m_analise, then
 * mostraAnalise fills the two grids and mostraGrafico the pie from that same copy. mostraAnalise
 * also fixes m_colunas, the column list the export reuses, so a search has to run before
 * GeraRelatorio has anything to write. The totals sit in a grid of their own, stResultado, so
 * sorting the reasons in DBGrid1 doesn't move them.
 */
#include "reports/telas/frmrelcancelamentoperiodomotivo.h"

#include "core/base/mensagem.h"
#include "core/components/criacampos.h"
#include "core/components/zncombo.h"
#include "core/components/zncompetencia.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/consultas.h"
#include "core/shell/aguarde.h"
#include "reports/telas/filtrostela.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velkor {

namespace {

// Item role that carries the raw value beside the displayed text. cdsDados sorts on it, so a
// numeric value orders as a number: as text, 10 would come before 9.
constexpr int PapelOrdem = Qt::UserRole + 1;

// Turns the field's month into a date by putting day 01 in front: 03/2024 becomes 01/03/2024,
// which is 1 March 2024. Text that doesn't fit MM/yyyy yields an invalid QDate; btBuscaClick calls
// this only after ConfereFiltros has passed.
QDate PrimeiroDia(const TZNCompetencia *e)
{
    return QDate::fromString(QStringLiteral("01/") + e->text(), QStringLiteral("dd/MM/yyyy"));
}

QCheckBox *Marcado(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *c = new QCheckBox(texto, pai);
    c->setObjectName(nome);
    c->setChecked(true);
    return c;
}

}  // namespace

TFrmRelCancelamentoPeriodoMotivo::TFrmRelCancelamentoPeriodoMotivo(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelCancelamentoPeriodoMotivo"));
    setWindowTitle(QStringLiteral("Cancelamentos por período / motivo"));
    resize(1000, 680);
    edCompetenciaInicial = new TZNCompetencia(corpo);
    edCompetenciaInicial->setObjectName(QStringLiteral("edInicial"));
    edCompetenciaFinal = new TZNCompetencia(corpo);
    edCompetenciaFinal->setObjectName(QStringLiteral("edFinal"));
    const int n = gdFiltros->rowCount();
    gdFiltros->addWidget(CriaRotulo(corpo, QStringLiteral("Período :"), edCompetenciaInicial, true), n, 0);
    gdFiltros->addWidget(edCompetenciaInicial, n, 1);
    gdFiltros->addWidget(CriaRotulo(corpo, QStringLiteral("Até"), edCompetenciaFinal, true), n, 2);
    gdFiltros->addWidget(edCompetenciaFinal, n, 3);
    cbEmpresa = AdicionaEmpresas();
    cbEquipe = ComboMarcavel(this, QStringLiteral("cbEquipe"), QStringLiteral("Equipe :"), CarregaEquipes);
    edCobrador = CampoColaborador(this, QStringLiteral("edCobrador"), QStringLiteral("Cobrador"),
                                  QStringLiteral("Cobrador :"));
    edVendedor = CampoColaborador(this, QStringLiteral("edVendedor"), QStringLiteral("Vendedor"),
                                  QStringLiteral("Vendedor :"));
    auto *opcoes = new QWidget(corpo);
    auto *lo = new QHBoxLayout(opcoes);
    lo->setContentsMargins(0, 0, 0, 0);
    ckAV = Marcado(opcoes, QStringLiteral("ckAV"), QStringLiteral("Mostrar AV"));
    ckAH = Marcado(opcoes, QStringLiteral("ckAH"), QStringLiteral("Mostrar AH"));
    btBusca = CriaBotao(opcoes, QStringLiteral("btBusca"), QStringLiteral("Buscar"));
    btBusca->setToolTip(QStringLiteral("Iniciar análise de cancelamentos."));
    lo->addWidget(ckAV);
    lo->addWidget(ckAH);
    lo->addStretch();
    lo->addWidget(btBusca);
    gdFiltros->addWidget(opcoes, gdFiltros->rowCount(), 1, 1, 5);
    connect(btBusca, &QPushButton::clicked, this, [this] { btBuscaClick(); });

    pgDados = new QTabWidget(corpo);
    auto *detalhado = new QWidget(pgDados);
    auto *ld = new QVBoxLayout(detalhado);
    stResultado = new QTableWidget(detalhado);
    stResultado->setObjectName(QStringLiteral("stResultado"));
    stResultado->horizontalHeader()->hide();
    stResultado->verticalHeader()->hide();
    stResultado->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Two rows and no bars of its own: it follows the reasons' grid.
    stResultado->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stResultado->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stResultado->setFixedHeight(2 * stResultado->verticalHeader()->defaultSectionSize() +
                                2 * stResultado->frameWidth());
    cdsDados = new QStandardItemModel(this);
    cdsDados->setSortRole(PapelOrdem);
    DBGrid1 = new QTableView(detalhado);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(cdsDados);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { DBGrid1TitleClick(c); });
    // The totals grid scrolls with the reasons below it.
    connect(DBGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, stResultado->horizontalScrollBar(),
            &QScrollBar::setValue);
    ld->addWidget(stResultado);
    ld->addWidget(DBGrid1, 1);
    pgDados->addTab(detalhado, QStringLiteral("&1 - Detalhado"));
    grafico = new QPieSeries(this);
    grafico->setName(QStringLiteral("grafico"));
    // The chart takes ownership of the series in addSeries and the view takes ownership of the
    // chart, so grafico is just a pointer into it: empty it with clear(), don't delete it.
    auto *chart = new QChart();
    chart->addSeries(grafico);
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setAnimationOptions(QChart::NoAnimation);
    Chart1 = new QChartView(chart, pgDados);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setRenderHint(QPainter::Antialiasing);
    pgDados->addTab(Chart1, QStringLiteral("&2 - Gráfico"));
    gdFiltros->addWidget(pgDados, gdFiltros->rowCount(), 0, 1, 6);
    gdFiltros->setRowStretch(gdFiltros->rowCount() - 1, 1);

    btGerar->setText(QStringLiteral("Excel"));
    btGerar->setToolTip(QStringLiteral("Exportar para arquivo excel."));
}

void TFrmRelCancelamentoPeriodoMotivo::btBuscaClick()
{
    btBusca->setEnabled(false);
    // Runs on every way out, including the early returns and an exception the catch below doesn't
    // take, so the button can't stay disabled.
    const auto fim = qScopeGuard([this] { btBusca->setEnabled(true); });
    if (!ConfereFiltros()) return;
    FiltroAnaliseCancelamentos f;
    f.inicio = PrimeiroDia(edCompetenciaInicial);
    // Both ends are sent as the first day of their month: 03/2024 to 05/2024 goes out as 1 March
    // and 1 May, not 31 May.
    f.fim = PrimeiroDia(edCompetenciaFinal);
    f.empresas = cbEmpresa->VetSel;
    f.equipes = cbEquipe->VetSel;
    f.cobrador = int(edCobrador->codigo());
    f.vendedor = int(edVendedor->codigo());
    grafico->clear();
    try {
        // m_analise is replaced only once the read has returned, so after a failure it still
        // matches what the grids show and what the export writes.
        m_analise = ComAguarde(AguardeRelatorio, [&] { return AnalisaCancelamentos(Dm(), f); });
    } catch (const std::exception &e) {
        Mensagem(QStringLiteral("Erro ao gerar relatório.\n") + QString::fromUtf8(e.what()), MsgInformacao);
        return;
    }
    mostraAnalise();
    mostraGrafico();
}

void TFrmRelCancelamentoPeriodoMotivo::mostraAnalise()
{
    // The check boxes are read here only, so ticking them later changes neither the grids nor the
    // export until the next search. m_colunas keeps the full list, reason code included, for the
    // spreadsheet.
    m_colunas = ColunasAnalise(m_analise, ckAV->isChecked(), ckAH->isChecked());
    // The grids leave the reason code out.
    const QList<ColunaAnalise> colunas = m_colunas.mid(1);
    cdsDados->clear();
    // clear() drops the columns as well, and setHeaderData is ignored for a column that doesn't
    // exist yet, so the count is set before the titles.
    cdsDados->setColumnCount(int(colunas.size()));
    stResultado->clear();
    stResultado->setRowCount(2);
    stResultado->setColumnCount(int(colunas.size()));
    QFont negrito = DBGrid1->font();
    negrito.setBold(true);
    for (int c = 0; c < colunas.size(); ++c) {
        cdsDados->setHeaderData(c, Qt::Horizontal, colunas[c].titulo);
        stResultado->setItem(0, c, new QTableWidgetItem(colunas[c].titulo));
        stResultado->setItem(1, c, new QTableWidgetItem(TextoTotalAnalise(m_analise, colunas[c])));
        stResultado->item(0, c)->setFont(negrito);
        if (colunas[c].tipo != TipoColunaAnalise::Descricao)
            stResultado->item(1, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (!colunas.isEmpty()) cdsDados->setHeaderData(0, Qt::Horizontal, negrito, Qt::FontRole);
    for (int m = 0; m < m_analise.motivos.size(); ++m) {
        QList<QStandardItem *> linha;
        for (const ColunaAnalise &c : colunas) {
            auto *item = new QStandardItem(TextoAnalise(m_analise, m, c));
            item->setData(ValorAnalise(m_analise, m, c), PapelOrdem);
            if (c.tipo != TipoColunaAnalise::Descricao) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            linha << item;
        }
        cdsDados->appendRow(linha);
    }
    for (int c = 0; c < colunas.size(); ++c) {
        const bool oculta = !colunas[c].visivel();
        // Both states are set, so a column hidden by an earlier search can come back. Equal widths
        // in the two grids keep each total above its own column.
        DBGrid1->setColumnHidden(c, oculta);
        stResultado->setColumnHidden(c, oculta);
        if (oculta) continue;
        DBGrid1->setColumnWidth(c, colunas[c].largura);
        stResultado->setColumnWidth(c, colunas[c].largura);
    }
    // The fresh rows count as sorted ascending by the first column, so a first click on that title
    // gives descending order, while a click on another one gives ascending.
    m_colunaOrdem = 0;
    m_ordem = Qt::AscendingOrder;
}

void TFrmRelCancelamentoPeriodoMotivo::mostraGrafico()
{
    grafico->clear();
    const QList<FatiaAnalise> fatias = FatiasAnalise(m_analise);
    // Slice m gets hue m * 360 / n: five slices give 0, 72, 144, 216 and 288. As m stays below n,
    // the hue stays below 360, which QColor doesn't accept.
    const int n = int(fatias.size());
    for (int m = 0; m < n; ++m) {
        QPieSlice *fatia = grafico->append(fatias[m].rotulo, fatias[m].valor);
        // Colours spread around the wheel: distinct for any number of months.
        fatia->setBrush(QColor::fromHsv(m * 360 / std::max(n, 1), 190, 230));
        fatia->setLabelVisible(fatias[m].valor > 0);
    }
}

void TFrmRelCancelamentoPeriodoMotivo::DBGrid1TitleClick(int coluna)
{
    // Turns to descending only when the sorted column is clicked again while ascending. With
    // column 2 ascending, a click on it gives descending, the next one ascending again, and a
    // click on column 4 starts ascending.
    m_ordem = coluna == m_colunaOrdem && m_ordem == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_colunaOrdem = coluna;
    cdsDados->sort(coluna, m_ordem);
    QFont normal = DBGrid1->font();
    QFont negrito = normal;
    negrito.setBold(true);
    for (int c = 0; c < cdsDados->columnCount(); ++c)
        cdsDados->setHeaderData(c, Qt::Horizontal, c == coluna ? negrito : normal, Qt::FontRole);
    if (cdsDados->rowCount() > 0) DBGrid1->setCurrentIndex(cdsDados->index(0, 0));
    DBGrid1->scrollToTop();
}

// Exports from m_analise, not from the grid, so a sort on screen doesn't reach the spreadsheet. No
// rows in cdsDados means no successful search yet or a search that found no reasons, and both get
// the same message.
void TFrmRelCancelamentoPeriodoMotivo::GeraRelatorio()
{
    if (cdsDados->rowCount() == 0) {
        Mensagem(SemDadosParaExportar, MsgInformacao);
        return;
    }
    ExportaPlanilha(TabelaAnalise(m_analise, m_colunas), QStringLiteral("Cancelamentos por período"), objectName());
}

}  // namespace velkor
