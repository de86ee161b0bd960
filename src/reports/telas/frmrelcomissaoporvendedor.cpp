/*
 * Lists seller commissions for a period, in summary or in detail. GeraRelatorio copies the dates,
 * the seller and the type into one filter, reads the rows, and either warns and points the user to
 * the first date or previews the report.
 */
#include "reports/telas/frmrelcomissaoporvendedor.h"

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

TFrmRelComissaoPorVendedor::TFrmRelComissaoPorVendedor(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelComissaoPorVendedor"));
    setWindowTitle(QStringLiteral("Comissões por vendedor"));
    AdicionaPeriodo(false);
    edColaborador =
        CampoColaborador(this, QStringLiteral("edColaborador"), QStringLiteral("Vendedor"), QStringLiteral("Colaborador :"));
    // The object name is cbTipo while the member is cbTipoComissao; a lookup by name has to use
    // the first.
    cbTipoComissao = CriaCombo(corpo, QStringLiteral("cbTipo"), {QStringLiteral("SINTÉTICO"), QStringLiteral("ANALÍTICO")});
    cbTipoComissao->setCurrentIndex(0);
    LinhaFiltro(this, QStringLiteral("Tipo :"), cbTipoComissao);
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
}

void TFrmRelComissaoPorVendedor::GeraRelatorio()
{
    FiltroComissao f;
    f.inicial = edInicial->data();
    f.final = edFinal->data();
    f.vendedor = edColaborador->codigo();
    // Item 1 is ANALÍTICO. The same flag goes to the query and to the layout, so the rows read fit
    // the report drawn.
    f.analitico = cbTipoComissao->currentIndex() == 1;
    const Linhas linhas = Comissoes(Dm(), f);
    if (!TemLinhasOuAvisa(linhas.tamanho(), QStringLiteral("Não foram encontradas baixas com esse período."), edInicial))
        return;
    const auto r = RelatorioComissoes(linhas, f.analitico, TextoPeriodo(QStringLiteral(" até ")));
    Visualiza(*r, r->cabecalhoPagina);
}

}  // namespace velkor
