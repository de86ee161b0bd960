/*
 * Ties the names of the report screens to functions that build them, so that a screen can be
 * opened by name without the opener knowing its class. RegistraTelasRelatorios hands each name and
 * its function to RegistraTela. All but one of the functions come from the Abre template; the
 * exception has its own lambda because its screen also takes a mode. Registering builds no dialog:
 * that happens when a stored function is called with the owner window and a QVariant argument. The
 * registration therefore has to run before one of these names is looked up.
 */
#include "reports/telas/telasrelatorios.h"

#include "core/shell/acoesmenu.h"
#include "reports/telas/frmrelaniversariante.h"
#include "reports/telas/frmrelassociadoempresa.h"
#include "reports/telas/frmrelassociadosemmengerada.h"
#include "reports/telas/frmrelassocsel.h"
#include "reports/telas/frmrelcancelamentoperiodo.h"
#include "reports/telas/frmrelcancelamentoperiodomotivo.h"
#include "reports/telas/frmrelcontratocidade.h"
#include "reports/telas/frmrelcontratoporplano.h"
#include "reports/telas/frmrelcontratosporcobrador.h"
#include "reports/telas/frmrelcontratosporcobrador1men.h"
#include "reports/telas/frmreldependenteporassociado.h"
#include "reports/telas/frmrelprodutividadecadastro.h"
#include "reports/telas/frmrelcomissaoporvendedor.h"
#include "reports/telas/frmrelparcelasabonadasperiodo.h"
#include "reports/telas/frmrelprecebidasvendedor.h"
#include "reports/telas/frmrelprimeirasparcelasemaberto.h"
#include "reports/telas/frmrelrecebimentoperiodo.h"
#include "reports/telas/frmrelrecempresa.h"
#include "reports/telas/frmrelrenegociacoes.h"
#include "reports/telas/frmreltxadesao.h"
// Cash-desk reports and the account statement.
#include "reports/telas/frmrelconferenciacaixa.h"
#include "reports/telas/frmrelcontacorrente.h"
#include "reports/telas/frmrelfechamentocaixa.h"
#include "reports/telas/frmrelfechamentoglobal.h"
#include "reports/telas/frmreltransfcolaborador.h"
// Collection and overdue reports
#include "reports/telas/frmrelatrasoperiodo.h"
#include "reports/telas/frmrelcobranca.h"
#include "reports/telas/frmrelmenatraso.h"
#include "reports/telas/frmrelmetacobranca.h"
// Clinic reports
#include "reports/telas/frmrelconsultasclinica.h"
#include "reports/telas/frmrelrequisicaomedica.h"

namespace velkor {

namespace {

// A report screen, created with the main window as owner.
template <class Tela>
FabricaTela Abre()
{
    // The lambda captures nothing, as the class is fixed when the template is instantiated, and
    // each call makes a new dialog. The QVariant is dropped, so a screen that needs the caller's
    // argument cannot be registered through Abre. Tela must derive from QDialog and be
    // constructible from the owner alone; otherwise its registration line does not compile.
    return [](QWidget *dono, const QVariant &) -> QDialog * { return new Tela(dono); };
}

}  // namespace

// One line per report screen, in the order of the menu.
void RegistraTelasRelatorios()
{
    // The string and the template argument are written separately and the compiler does not
    // compare them: a mistyped name still builds, but the screen is then filed under a name its
    // opener does not use. A new screen needs its include above as well as its line here.
    RegistraTela(QStringLiteral("TFrmRelAniversariante"), Abre<TFrmRelAniversariante>());
    RegistraTela(QStringLiteral("TFrmRelContratosporCobrador"), Abre<TFrmRelContratosporCobrador>());
    RegistraTela(QStringLiteral("TFrmRelContratosPorCobrador1Men"), Abre<TFrmRelContratosPorCobrador1Men>());
    RegistraTela(QStringLiteral("TFrmRelContratoPorPlano"), Abre<TFrmRelContratoPorPlano>());
    RegistraTela(QStringLiteral("TFrmRelContratoCidade"), Abre<TFrmRelContratoCidade>());
    RegistraTela(QStringLiteral("TFrmRelAssocSel"), Abre<TFrmRelAssocSel>());
    RegistraTela(QStringLiteral("TFrmRelAssociadoEmpresa"), Abre<TFrmRelAssociadoEmpresa>());
    RegistraTela(QStringLiteral("TFrmRelProdutividadeCadastro"), Abre<TFrmRelProdutividadeCadastro>());
    RegistraTela(QStringLiteral("TFrmRelDependentePorAssociado"), Abre<TFrmRelDependentePorAssociado>());
    RegistraTela(QStringLiteral("TFrmRelAssociadoSemMenGerada"), Abre<TFrmRelAssociadoSemMenGerada>());
    // Cancellations
    RegistraTela(QStringLiteral("TFrmRelCancelamentoPeriodo"), Abre<TFrmRelCancelamentoPeriodo>());
    RegistraTela(QStringLiteral("TFrmRelCancelamentoPeriodoMotivo"), Abre<TFrmRelCancelamentoPeriodoMotivo>());
    // Financial: receipts, membership fees, renegotiations, waived fees and the sellers' and collectors' instalments.
    RegistraTela(QStringLiteral("TFrmRelRecEmpresa"), Abre<TFrmRelRecEmpresa>());
    RegistraTela(QStringLiteral("TFrmRelRecebimentoPeriodo"), Abre<TFrmRelRecebimentoPeriodo>());
    RegistraTela(QStringLiteral("TFrmRelTxAdesao"), Abre<TFrmRelTxAdesao>());
    RegistraTela(QStringLiteral("TFrmRelParcelasAbonadasPeriodo"), Abre<TFrmRelParcelasAbonadasPeriodo>());
    // This constructor takes a second argument, which Abre would throw away, so the screen brings
    // its own factory with the same signature.
    RegistraTela(QStringLiteral("TFrmRelPrimeirasParcelasEmAberto"), [](QWidget *dono, const QVariant &modo) -> QDialog * {
        // QVariant::toInt gives 0 for an empty variant or for text that is not a number, so
        // opening the screen without an argument means mode 0; 2 and "2" both arrive as mode 2.
        return new TFrmRelPrimeirasParcelasEmAberto(dono, modo.toInt());
    });
    RegistraTela(QStringLiteral("TFrmRelPRecebidasVendedor"), Abre<TFrmRelPRecebidasVendedor>());
    RegistraTela(QStringLiteral("TFrmRelRenegociacoes"), Abre<TFrmRelRenegociacoes>());
    RegistraTela(QStringLiteral("TFrmRelComissaoPorVendedor"), Abre<TFrmRelComissaoPorVendedor>());
    // Cash-desk reports and the account statement.
    RegistraTela(QStringLiteral("TFrmRelFechamentoCaixa"), Abre<TFrmRelFechamentoCaixa>());
    RegistraTela(QStringLiteral("TFrmRelFechamentoGlobal"), Abre<TFrmRelFechamentoGlobal>());
    RegistraTela(QStringLiteral("TFrmRelTransfColaborador"), Abre<TFrmRelTransfColaborador>());
    RegistraTela(QStringLiteral("TFrmRelConferenciaCaixa"), Abre<TFrmRelConferenciaCaixa>());
    RegistraTela(QStringLiteral("TFrmRelContaCorrente"), Abre<TFrmRelContaCorrente>());
    // Collection and overdue reports
    RegistraTela(QStringLiteral("TFrmRelMetaCobranca"), Abre<TFrmRelMetaCobranca>());
    RegistraTela(QStringLiteral("TFrmRelCobranca"), Abre<TFrmRelCobranca>());
    RegistraTela(QStringLiteral("TFrmRelMenAtraso"), Abre<TFrmRelMenAtraso>());
    RegistraTela(QStringLiteral("TFrmRelAtrasoPeriodo"), Abre<TFrmRelAtrasoPeriodo>());
    // Clinic reports
    RegistraTela(QStringLiteral("TFrmRelRepasseMedico"), Abre<TFrmRelRepasseMedico>());
    RegistraTela(QStringLiteral("TFrmRelRequisicaoMedica"), Abre<TFrmRelRequisicaoMedica>());
    // No include bears this class's name, nor that of TFrmRelRepasseMedico: both arrive through
    // one of the headers included above, so removing an include that seems unrelated can break
    // these lines.
    RegistraTela(QStringLiteral("TFrmRelConsultasPorPeriodo"), Abre<TFrmRelConsultasPorPeriodo>());
}

}  // namespace velkor
