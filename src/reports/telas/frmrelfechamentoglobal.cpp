#include "reports/telas/frmrelfechamentoglobal.h"

#include "core/components/data.h"
#include "core/database/dm.h"
#include "core/report/destino.h"
#include "core/shell/aguarde.h"
#include "reports/fechamentoglobal.h"
#include "reports/telas/filtrostela.h"

#include <QGridLayout>
#include <QLabel>

namespace velkor {

TFrmRelFechamentoGlobal::TFrmRelFechamentoGlobal(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelFechamentoGlobal"));
    setWindowTitle(QStringLiteral("Fechamento global"));
    AdicionaPeriodo(true);
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
}

void TFrmRelFechamentoGlobal::GeraRelatorio()
{
    if (!ConfereFiltros()) return;
    // Empty parts print as empty layouts: there is no no-rows message here.
    FechamentoGlobal g = ComAguarde(AguardeRelatorio, [&] {
        return LeFechamentoGlobal(Dm(), edInicial->data(), edFinal->data(), QDate::currentDate());
    });
    // Fixed captions of their own instead of the common header.
    relatorio::DestinoImpressao destino;
    destino.visualizar = true;
    relatorio::EmiteDocumento(g.gera(), destino, this);
}

}  // namespace velkor
