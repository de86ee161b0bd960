#include "reports/telas/telasrelatorios.h"

#include "core/shell/acoesmenu.h"
#include "reports/telas/frmrelaniversariante.h"
#include "reports/telas/frmrelassociadoempresa.h"
#include "reports/telas/frmrelassociadosemmengerada.h"
#include "reports/telas/frmrelassocsel.h"
#include "reports/telas/frmreldependenteporassociado.h"
// Collection and overdue reports
#include "reports/telas/frmrelatrasoperiodo.h"
#include "reports/telas/frmrelcobranca.h"
#include "reports/telas/frmrelmenatraso.h"
#include "reports/telas/frmrelmetacobranca.h"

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
    // Collection and overdue reports
    RegistraTela(QStringLiteral("TFrmRelMetaCobranca"), Abre<TFrmRelMetaCobranca>());
    RegistraTela(QStringLiteral("TFrmRelCobranca"), Abre<TFrmRelCobranca>());
    RegistraTela(QStringLiteral("TFrmRelMenAtraso"), Abre<TFrmRelMenAtraso>());
    RegistraTela(QStringLiteral("TFrmRelAtrasoPeriodo"), Abre<TFrmRelAtrasoPeriodo>());
}

}  // namespace velkor
