/*
 * Analyses entries by cost centre or in general, through two screens built on one base that holds
 * the filters they share. The base constructor lays out the common rows first, and each screen
 * then adds its own below and closes the grid. On generating, Filtro() turns the fields into query
 * values, the rows are read inside ComAguarde, TemLancamentos() ends the run when there are none,
 * and Eco() supplies the displayed texts for the report that is previewed. The general screen
 * repeats the reading for its spreadsheet.
 */
#include "reports/telas/frmrelanaliseresultado.h"

#include "core/base/locale.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/consultas.h"
#include "core/shell/aguarde.h"
#include "reports/analiseresultado.h"
#include "reports/telas/filtrostela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace velkor {

namespace {

constexpr int F2PlanoConta = 2;

TCampoConsulta *CampoPlanoConta(TFrmRelatorioPadrao *tela, const QString &nome, const QString &rotulo)
{
    // Grouping accounts bound a whole branch, so any level is accepted.
    auto *c = new TCampoConsulta(tela->corpo, nome, QStringLiteral("PlanoContaQualquer"), F2PlanoConta);
    c->btConsulta->setToolTip(QStringLiteral("Consulta plano de contas."));
    LinhaFiltro(tela, rotulo, c, c->edCodigo);
    return c;
}

// The description is taken as proof that the code was found, so a typed code with an empty
// description gives 0.
qint64 CodigoAchado(const TCampoConsulta *c) { return c->edDescricao->text().isEmpty() ? 0 : c->codigo(); }

}  // namespace

TFrmRelAnalisePadrao::TFrmRelAnalisePadrao(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    AdicionaPeriodo(false);
    const QDate hoje = TData::Hoje();
    // Starts with the whole current month: on 15 February 2024 the bounds are 1 and 29 February.
    edInicial->setText(formataData(QDate(hoje.year(), hoje.month(), 1)));
    edFinal->setText(formataData(QDate(hoje.year(), hoje.month(), hoje.daysInMonth())));
    cbMovimento = CriaCombo(corpo, QStringLiteral("cbMovimento"), TextosMovimentoAnalise());
    LinhaFiltro(this, QStringLiteral("Movimento :"), cbMovimento);
    edPlcInicial = CampoPlanoConta(this, QStringLiteral("edPlcInicial"), QStringLiteral("P.Contas Inicial :"));
    edPlcFinal = CampoPlanoConta(this, QStringLiteral("edPlcFinal"), QStringLiteral("P.Contas Final :"));
    cbTipoTitulo = CriaCombo(corpo, QStringLiteral("cbTipo"), TextosTipoAnalise());
    LinhaFiltro(this, QStringLiteral("Tipo :"), cbTipoTitulo);
    cbEmpresa = AdicionaEmpresas();
}

FiltroAnalise TFrmRelAnalisePadrao::Filtro() const
{
    FiltroAnalise f;
    f.inicial = edInicial->data();
    f.final = edFinal->data();
    // The combo's position is cast to the enum, so the texts must keep the enum's order. With
    // nothing selected the index is -1, and qMax raises it to 0.
    f.movimento = MovimentoAnalise(qMax(0, cbMovimento->currentIndex()));
    f.tipo = TipoAnalise(qMax(0, cbTipoTitulo->currentIndex()));
    f.contaInicial = CodigoAchado(edPlcInicial);
    f.contaFinal = CodigoAchado(edPlcFinal);
    f.empresas = cbEmpresa->VetSel;
    return f;
}

EcoAnalise TFrmRelAnalisePadrao::Eco() const
{
    // The values are matched by position, so their order here has to follow EcoAnalise.
    return {edPlcInicial->edDescricao->text(), edPlcFinal->edDescricao->text(), TextoPeriodo(QStringLiteral(" ATE ")),
            cbMovimento->currentText(),        cbTipoTitulo->currentText(),     cbEmpresa->TextoExibido()};
}

bool TFrmRelAnalisePadrao::TemLancamentos(int linhas)
{
    return TemLinhas(linhas, QStringLiteral("lançamentos"), edPlcInicial->edCodigo);
}

TFrmRelAnaliseResultado::TFrmRelAnaliseResultado(QWidget *owner) : TFrmRelAnalisePadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelAnaliseResultado"));
    setWindowTitle(QStringLiteral("Análise de resultado por centro de custo"));
    cbMovimento->setCurrentIndex(int(MovimentoAnalise::Baixa));
    cbTipoTitulo->setCurrentIndex(int(TipoAnalise::Baixados));
    cbCCusto = ComboMarcavel(this, QStringLiteral("cbCCusto"), QStringLiteral("C.Custo :"), &CarregaCentrosCusto);
    // rowCount() gives the first free row, and the stretch there keeps the filters at the top. It
    // also makes that row count as used, so a filter added later by rowCount() would land below
    // the gap; keep this after the last filter.
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
}

void TFrmRelAnaliseResultado::GeraRelatorio()
{
    FiltroAnalise f = Filtro();
    // Filtro() covers only the shared filters, so the centres are added to its result before
    // reading.
    f.centros = cbCCusto->VetSel;
    const Linhas l = ComAguarde(AguardeRelatorio, [&] { return AnaliseCentroCusto(Dm(), f); });
    if (!TemLancamentos(l.tamanho())) return;
    const auto r = RelatorioAnaliseCentroCusto(l, f.tipo, Eco());
    Visualiza(*r, r->cabecalhoPagina);
}

TFrmRelAnaliseResultaGeral::TFrmRelAnaliseResultaGeral(QWidget *owner) : TFrmRelAnalisePadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelAnaliseResultaGeral"));
    setWindowTitle(QStringLiteral("Análise de resultados geral "));
    cbModelo = CriaCombo(corpo, QStringLiteral("cbModelo"), TextosModeloAnalise());
    cbModelo->setCurrentIndex(int(ModeloAnalise::Sintetico));
    LinhaFiltro(this, QStringLiteral("Modelo :"), cbModelo);
    cbHistorico = new QCheckBox(QStringLiteral("HISTORICO"), corpo);
    cbHistorico->setObjectName(QStringLiteral("cbHistorico"));
    cbHistorico->setEnabled(false);
    gdFiltros->addWidget(cbHistorico, gdFiltros->rowCount(), 1, 1, 5);
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
    cbTipoTitulo->setCurrentIndex(int(TipoAnalise::Todos));
    // The type was set before the signal is connected, so the first list has to be loaded by hand.
    CarregaMovimentos();
    connect(cbTipoTitulo, &QComboBox::currentIndexChanged, this, [this] { CarregaMovimentos(); });
    connect(cbModelo, &QComboBox::currentIndexChanged, this, [this](int i) {
        cbHistorico->setEnabled(i == int(ModeloAnalise::Analitico));
        // Unticks the box on leaving the analytic model, so GeraRelatorio() can pass isChecked()
        // without looking at the model again.
        if (!cbHistorico->isEnabled()) cbHistorico->setChecked(false);
    });
    AdicionaExcel(
        [this]() -> std::optional<TabelaExportacao> {
            // Filters and model are read at export time, so the sheet doesn't depend on a report
            // having been generated.
            const FiltroAnalise f = Filtro();
            const ModeloAnalise modelo = ModeloAnalise(qMax(0, cbModelo->currentIndex()));
            const Linhas l = ComAguarde(AguardeRelatorio, [&] { return AnaliseGeral(Dm(), modelo, f); });
            if (l.vazio()) return TabelaExportacao{};
            return PlanilhaAnaliseGeral(l, modelo, f.tipo);
        },
        QStringLiteral("Análise de resultado"));
    Button1->setToolTip(QStringLiteral("Exportar para excel."));
}

void TFrmRelAnaliseResultaGeral::CarregaMovimentos()
{
    // Emptying and refilling would otherwise signal index changes to whatever listens to the
    // combo.
    const QSignalBlocker bloqueio(cbMovimento);
    cbMovimento->clear();
    // The argument is true only for the type Baixados. Filtro() casts the position, so either list
    // must keep each text at the index of its enum value.
    cbMovimento->addItems(TextosMovimentoAnalise(cbTipoTitulo->currentIndex() == int(TipoAnalise::Baixados)));
    cbMovimento->setCurrentIndex(0);
}

void TFrmRelAnaliseResultaGeral::GeraRelatorio()
{
    const FiltroAnalise f = Filtro();
    const ModeloAnalise modelo = ModeloAnalise(qMax(0, cbModelo->currentIndex()));
    const Linhas l = ComAguarde(AguardeRelatorio, [&] { return AnaliseGeral(Dm(), modelo, f); });
    if (!TemLancamentos(l.tamanho())) return;
    const auto r = RelatorioAnaliseGeral(l, modelo, f.tipo, cbHistorico->isChecked(), Eco());
    Visualiza(*r, r->cabecalhoPagina);
}

}  // namespace velkor
