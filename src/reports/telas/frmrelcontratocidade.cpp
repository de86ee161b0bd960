/*
 * Collects period, city, situation and companies into a FiltroContratos and previews the contracts
 * found per city. The constructor lays the filters out in screen order; GeraRelatorio checks the
 * codes, queries behind the wait notice and builds the report only when rows came back.
 */
#include "reports/telas/frmrelcontratocidade.h"

#include "core/base/mensagem.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "reports/contratoscidade.h"
#include "core/shell/aguarde.h"
#include "reports/telas/filtrostela.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace velkor {

TFrmRelContratoCidade::TFrmRelContratoCidade(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelContratoCidade"));
    setWindowTitle(QStringLiteral("Contratos por cidade"));
    AdicionaPeriodo(false);
    edCidade = CampoCidade(this);
    AdicionaSituacao();
    cbEmpresa = AdicionaEmpresas();
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
}

void TFrmRelContratoCidade::GeraRelatorio()
{
    // The codes are checked before the filter is filled, so a failed check costs no query.
    if (!ConfereCodigos(this)) return;
    FiltroContratos f;
    f.inicial = edInicial->data();
    f.final = edFinal->data();
    f.cidade = edCidade->codigo();
    f.situacao = Situacao();
    f.empresas = cbEmpresa->VetSel;
    const Linhas linhas = ComAguarde(AguardeRelatorio, [&] { return ContratosPorCidade(Dm(), f); });
    if (!TemLinhas(linhas.tamanho(), QStringLiteral("contratos"), edCidade->edCodigo)) return;
    // The query works with the city's code, while the report gets its description as shown on the
    // screen.
    const auto r = RelatorioContratosCidade(linhas, edCidade->edDescricao->text(), cbTipo->currentText());
    Visualiza(*r, r->cabecalhoPagina);
}

}  // namespace velkor
