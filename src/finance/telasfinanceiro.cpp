/*
 * Ties the finance forms to the ways a user reaches them. RegistraTelasFinanceiro hands over
 * lambdas, so a form is built when the menu or an F2 lookup calls for it, not at registration.
 * Cost centres are registered from a description instead of a form class.
 */
#include "finance/telasfinanceiro.h"

#include "core/forms/abreformulario.h"
#include "core/forms/consultaf2.h"
#include "core/forms/frmregistros.h"
#include "core/shell/acoesmenu.h"
#include "finance/centroscusto.h"
#include "finance/frmcontacorrente.h"
#include "finance/frmplanoconta.h"

namespace velkor {

namespace {
constexpr int F2PlanoConta = 2;
constexpr int F2Conta = 4;
}  // namespace

void RegistraTelasFinanceiro()
{
    RegistraAcao(QStringLiteral("TFrmPlanoConta"),
                 [](QWidget *dono, const QVariant &) { AbreFormulario<TFrmPlanoConta>(dono, 0, 0, 0); });
    RegistraConsultaF2(F2PlanoConta, [](QWidget *o) -> QDialog * { return new TFrmPlanoConta(o); });
    RegistraAcao(QStringLiteral("TFrmContaCorrente"),
                 [](QWidget *dono, const QVariant &) { AbreFormulario<TFrmContaCorrente>(dono, 0, 0, 0); });
    // The lookup's factory returns a new dialog with the caller's widget as its parent.
    RegistraConsultaF2(F2Conta, [](QWidget *o) -> QDialog * { return new TFrmContaCorrente(o); });
    RegistraCadastro(DescricaoCentroCusto());
}

}  // namespace velkor
