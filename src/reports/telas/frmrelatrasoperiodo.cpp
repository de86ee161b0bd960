/*
 * Finds arrears at a base date and either previews them in one of four models or exports them as a
 * table. Both ways go through LeAtrasos(), which takes the filters from Filtro(), runs the query
 * and deals with an empty result, so they apply the same conditions; they differ in the field
 * passed as foco and in what is made of the rows. Several combos are read by position, which ties
 * the order of their texts in the constructor to the enums used later.
 */
#include "reports/telas/frmrelatrasoperiodo.h"

#include "core/base/mensagem.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/database/rotinasbanco.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/consultas.h"
#include "core/shell/aguarde.h"
#include "reports/atrasos.h"
#include "reports/filtrosrelatorio.h"
#include "reports/telas/filtroscobranca.h"
#include "reports/telas/filtrostela.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace velkor {

namespace {
constexpr int F2Bairro = 6;

// The collectors of the companies the user may see.
void CobradoresVisiveis(TZNCombo *c)
{
    FiltroSql f;
    // The loader passes an empty selection and doesn't look at cbEmpresa, so ticking companies
    // there doesn't narrow the collectors offered.
    f.acrescentaLista(QStringLiteral("emp_codigo"), EmpresasDoRelatorio(QString()));
    CarregaCobradores(c, f);
}
}  // namespace

TFrmRelAtrasoPeriodo::TFrmRelAtrasoPeriodo(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelAtrasoPeriodo"));
    setWindowTitle(QStringLiteral("Atrasos por período"));
    edDtFinal = DataDoFiltro(this, QStringLiteral("edDtFinal"), QStringLiteral("Data base : "), true);
    cbMeses = ComboTextos(this, QStringLiteral("cbMeses"), QStringLiteral("Meses em Atraso :  Mes ( S )"), TextosMeses());
    CheckBox1 = new QCheckBox(QStringLiteral("Somente igual"), corpo);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    gdFiltros->addWidget(CheckBox1, gdFiltros->rowCount(), 1, 1, 5);
    cbFiltro = ComboTextos(this, QStringLiteral("cbFiltro"), QStringLiteral("Filtro : "),
                           {QStringLiteral("COM FUNERAL"), QStringLiteral("SOMENTE EM ATRASO")});
    cbOrdem = ComboTextos(this, QStringLiteral("cbOrdem"), QStringLiteral("Ordenar Por : "),
                          {QStringLiteral("ALFABÉTICA"), QStringLiteral("CONTRATO"), QStringLiteral("BAIRRO"),
                           QStringLiteral("BAIRRO/ENDERECO")});
    cbCobrador = ComboMarcavel(this, QStringLiteral("cbCobrador"), QStringLiteral("Cobrador : "), &CobradoresVisiveis);
    edBairro = new TCampoConsulta(corpo, QStringLiteral("edBairro"), QStringLiteral("Bairro"), F2Bairro);
    edBairro->btConsulta->setToolTip(QStringLiteral("Consulta bairro."));
    LinhaFiltro(this, QStringLiteral("Bairro : "), edBairro, edBairro->edCodigo);
    edCidade = CampoCidade(this, QStringLiteral("Cidade :"));
    cbModelo = ComboTextos(this, QStringLiteral("cbModelo"), QStringLiteral("Modelo :"),
                           {QStringLiteral("SINTÉTICO"), QStringLiteral("ANALÍTICO"), QStringLiteral("COBRANÇA"),
                            QStringLiteral("SINTÉTICO MOD 2")});
    cbEmpresa = AdicionaEmpresas();
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
    AdicionaExcel([this]() -> std::optional<TabelaExportacao> {
        const std::optional<Linhas> l = LeAtrasos(edDtFinal);
        // LeAtrasos() has already dealt with the empty result, so nullopt only ends the export.
        if (!l) return std::nullopt;
        // The table is the same whatever cbModelo says; the model matters to the report only.
        return TabelaAtrasos(*l);
    }, QStringLiteral("Atrasos por período"));
    Button1->setToolTip(QStringLiteral("Exportar para excel."));
}

FiltroAtrasos TFrmRelAtrasoPeriodo::Filtro() const
{
    FiltroAtrasos f;
    f.base = edDtFinal->data();
    f.meses = MesesEscolhidos(cbMeses);
    f.somenteIgual = CheckBox1->isChecked();
    // Item 1 picks SomenteEmAtraso; item 0 and no selection at all both give ComFuneral.
    f.documento = cbFiltro->currentIndex() == 1 ? FiltroDocumento::SomenteEmAtraso : FiltroDocumento::ComFuneral;
    // The position is cast to the enum: BAIRRO is item 2 and gives the value 2, and no selection,
    // -1, is raised to 0.
    f.ordem = OrdemAtrasos(qMax(0, cbOrdem->currentIndex()));
    f.cobradores = cbCobrador->VetSel;
    // A code counts only with its description filled in; otherwise bairro, like cidade below,
    // keeps the default of FiltroAtrasos.
    if (!edBairro->edDescricao->text().isEmpty()) f.bairro = edBairro->codigo();
    if (!edCidade->edDescricao->text().isEmpty()) f.cidade = edCidade->codigo();
    f.empresas = cbEmpresa->VetSel;
    return f;
}

// A returned list has at least one row, so callers test only for nullopt and needn't check for an
// empty list.
std::optional<Linhas> TFrmRelAtrasoPeriodo::LeAtrasos(QWidget *foco)
{
    const FiltroAtrasos f = Filtro();
    Linhas l = ComAguarde(AguardeRelatorio, [&] { return AtrasosPorPeriodo(Dm(), f); });
    if (!TemLinhas(l.tamanho(), QStringLiteral("registros"), foco)) return std::nullopt;
    return l;
}

void TFrmRelAtrasoPeriodo::GeraRelatorio()
{
    if (!ConfereFiltros()) return;
    const std::optional<Linhas> linhas = LeAtrasos(cbMeses);
    if (!linhas) return;
    const auto r = RelatorioAtrasos(ModeloAtrasos(qMax(0, cbModelo->currentIndex())), *linhas,
                                    {cbMeses->currentText(), cbFiltro->currentText(), cbCobrador->TextoExibido(),
                                     edDtFinal->text()});
    // The model is resolved only here, after the reading, so a null report is noticed once the
    // rows are already in hand.
    if (!r) {
        Mensagem(QStringLiteral("Selecione o modelo do relatório."), MsgInformacao);
        return;
    }
    Visualiza(*r, r->cabecalhoPagina);
}

}  // namespace velkor
