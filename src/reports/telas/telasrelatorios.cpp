#include "reports/telas/telasrelatorios.h"

#include "core/shell/acoesmenu.h"
#include "reports/telas/frmrelaniversariante.h"
#include "reports/telas/frmrelassociadoempresa.h"
#include "reports/telas/frmrelassociadosemmengerada.h"
#include "reports/telas/frmrelassocsel.h"
#include "reports/telas/frmreldependenteporassociado.h"
// Cash-desk reports and the account statement.
#include "reports/telas/frmrelconferenciacaixa.h"
#include "reports/telas/frmrelcontacorrente.h"
#include "reports/telas/frmrelfechamentocaixa.h"
#include "reports/telas/frmrelfechamentoglobal.h"
#include "reports/telas/frmreltransfcolaborador.h"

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
    // Cash-desk reports and the account statement.
    RegistraTela(QStringLiteral("TFrmRelFechamentoCaixa"), Abre<TFrmRelFechamentoCaixa>());
    RegistraTela(QStringLiteral("TFrmRelFechamentoGlobal"), Abre<TFrmRelFechamentoGlobal>());
    RegistraTela(QStringLiteral("TFrmRelTransfColaborador"), Abre<TFrmRelTransfColaborador>());
    RegistraTela(QStringLiteral("TFrmRelConferenciaCaixa"), Abre<TFrmRelConferenciaCaixa>());
    RegistraTela(QStringLiteral("TFrmRelContaCorrente"), Abre<TFrmRelContaCorrente>());
}

}  // namespace velkor
