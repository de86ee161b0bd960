/*
 * Asks for a period, a seller and companies, then prints the first fees received that match. The
 * constructor builds the filter rows; GeraRelatorio copies them into a FiltroPrimeirasRecebidas,
 * runs the query and passes the rows to the report and its preview. A failed check or an empty
 * result ends the run before a report is built.
 */
#include "reports/telas/frmrelprecebidasvendedor.h"

#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "core/shell/aguarde.h"
#include "reports/telas/avisorelatorio.h"
#include "reports/telas/filtrostela.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "reports/parcelasvendedor.h"

namespace velkor {

TFrmRelPRecebidasVendedor::TFrmRelPRecebidasVendedor(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelPRecebidasVendedor"));
    setWindowTitle(QStringLiteral("Primeiras parcelas recebidas por vendedor"));
    AdicionaPeriodo(true);
    edVendedor = CampoColaborador(this, QStringLiteral("edVendedor"), QStringLiteral("Vendedor"), QStringLiteral("Vendedor :"));
    cbEmpresa = AdicionaEmpresas();
    // rowCount() is the index after the last row: with rows 0 to 2, the empty row 3 takes the
    // spare height and the filters stay together at the top.
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
}

void TFrmRelPRecebidasVendedor::GeraRelatorio()
{
    if (!ConfereFiltros() || !ConfereCodigos(this)) return;
    FiltroPrimeirasRecebidas f;
    f.inicial = edInicial->data();
    f.final = edFinal->data();
    // Without a description the code is ignored and f.vendedor keeps its default.
    if (!edVendedor->edDescricao->text().isEmpty()) f.vendedor = edVendedor->codigo();
    f.empresas = cbEmpresa->VetSel;
    const Linhas linhas = ComAguarde(AguardeRelatorio, [&] { return PrimeirasParcelasRecebidas(Dm(), f); });
    if (!TemLinhasOuAvisa(linhas.tamanho(), QStringLiteral("Não foram encontrados parcelas com esse filtro."), edInicial))
        return;
    const auto r = RelatorioPrimeirasRecebidas(
        linhas, {edVendedor->edDescricao->text(), cbEmpresa->VetSel, TextoPeriodo(QStringLiteral(" até "))});
    Visualiza(*r, r->cabecalhoPagina);
}

}  // namespace velkor
