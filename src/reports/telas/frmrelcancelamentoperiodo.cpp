/*
 * Builds the filter window for cancellations in a period and, in GeraRelatorio, turns the dates
 * and chosen companies into one filter for three database reads. The collector rows decide whether
 * there is a report; the city and seller rows complete it. All three sets go into one report
 * object, which is then previewed.
 */
#include "reports/telas/frmrelcancelamentoperiodo.h"

#include "core/base/mensagem.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/database/dm.h"
#include "core/shell/aguarde.h"
#include "reports/cancelamentosperiodo.h"
#include "reports/telas/filtrostela.h"

#include <QGridLayout>
#include <QLabel>

namespace velkor {

TFrmRelCancelamentoPeriodo::TFrmRelCancelamentoPeriodo(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelCancelamentoPeriodo"));
    setWindowTitle(QStringLiteral("Cancelamentos por período / motivo"));
    std::tie(edInicial, edFinal) = AdicionaPeriodo(QStringLiteral("Período :"), QStringLiteral("edInicial"),
                                                   QStringLiteral("edFinal"), QStringLiteral("Até"), true);
    cbEmpresa = AdicionaEmpresas();
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
}

void TFrmRelCancelamentoPeriodo::GeraRelatorio()
{
    if (!ConfereFiltros()) return;
    const FiltroCancelamentosPeriodo f{edInicial->data(), edFinal->data(), cbEmpresa->VetSel};
    Linhas cobradores, cidades, vendedores;
    ComAguarde(AguardeRelatorio, [&] {
        cobradores = CancelamentosPorCobrador(Dm(), f);
        // The collector rows come first because they decide the outcome: when there are none, the
        // other two queries are skipped and the empty check after the wait window ends the method.
        if (cobradores.vazio()) return;
        cidades = CancelamentosPorCidade(Dm(), f);
        vendedores = CancelamentosPorVendedor(Dm(), f);
    });
    if (cobradores.vazio()) {
        Mensagem(QStringLiteral("Não foram encontrados cancelamentos com esse período."), MsgInformacao);
        edInicial->setFocus();
        return;
    }
    const auto r = RelatorioCancelamentosPeriodo(cobradores, cidades, vendedores, TextoPeriodo(),
                                                 TextoEmpresas(cbEmpresa));
    Visualiza(*r, r->cabecalhoPagina);
}

}  // namespace velkor
