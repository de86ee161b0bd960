#include "reports/telas/telasrelatorios.h"

#include "core/shell/acoesmenu.h"
#include "reports/telas/frmrelaniversariante.h"
#include "reports/telas/frmrelassociadoempresa.h"
#include "reports/telas/frmrelassociadosemmengerada.h"
#include "reports/telas/frmrelassocsel.h"
#include "reports/telas/frmrelcancelamentoperiodo.h"
#include "reports/telas/frmrelcancelamentoperiodomotivo.h"
#include "reports/telas/frmreldependenteporassociado.h"

namespace velkor {

namespace {

// A report screen, created with the main window as owner.
template <class Tela>
FabricaTela Abre()
{
    return [](QWidget *dono, const QVariant &) -> QDialog * { return new Tela(dono); };
}

}  // namespace

// One line per report screen, in the order of the menu.
void RegistraTelasRelatorios()
{
    RegistraTela(QStringLiteral("TFrmRelAniversariante"), Abre<TFrmRelAniversariante>());
    RegistraTela(QStringLiteral("TFrmRelAssocSel"), Abre<TFrmRelAssocSel>());
    RegistraTela(QStringLiteral("TFrmRelAssociadoEmpresa"), Abre<TFrmRelAssociadoEmpresa>());
    RegistraTela(QStringLiteral("TFrmRelDependentePorAssociado"), Abre<TFrmRelDependentePorAssociado>());
    RegistraTela(QStringLiteral("TFrmRelAssociadoSemMenGerada"), Abre<TFrmRelAssociadoSemMenGerada>());
    // Cancellations
    RegistraTela(QStringLiteral("TFrmRelCancelamentoPeriodo"), Abre<TFrmRelCancelamentoPeriodo>());
    RegistraTela(QStringLiteral("TFrmRelCancelamentoPeriodoMotivo"), Abre<TFrmRelCancelamentoPeriodoMotivo>());
}

}  // namespace velkor
