/*
 * Report of the deaths between two dates: it checks the period, reads the deaths, stops when there
 * are none and previews the rest. The period text is handed to the report beside the rows, so the
 * printout can name its range.
 */
#include "services/telas/frmrelobitosperiodo.h"

#include "core/components/data.h"
#include "core/database/dm.h"
#include "core/report/layout.h"
#include "services/falecimentos.h"
#include "services/relatoriosobito.h"


namespace velkor {

TFrmRelObitosPeriodo::TFrmRelObitosPeriodo(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelObitosPeriodo"));
    setWindowTitle(QStringLiteral("Óbitos por período"));
    AdicionaPeriodo(true);
}

void TFrmRelObitosPeriodo::GeraRelatorio()
{
    if (!ConfereFiltros()) return;
    const auto linhas = ObitosPeriodo(Dm(), edInicial->data(), edFinal->data());
    if (!TemLinhas(int(linhas.size()), QStringLiteral("óbitos"), edInicial)) return;
    const auto r = RelatorioObitos(linhas, TextoPeriodo());
    Visualiza(*r, r->cabecalhoPagina);
}

}  // namespace velkor
