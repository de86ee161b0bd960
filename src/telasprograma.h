#pragma once
// Every screen and handler the main menu reaches, registered under the names
// the menu table gives them: the program at its start and the test that opens
// every item of the menu register the same ones.

#include "admin/telas/janelaprincipal.h"
#include "bankslips/bancos.h"
#include "bankslips/telas/telasremessa.h"
#include "clinic/telas/telasclinica.h"
#include "finance/telas/telasfinanceiro.h"
#include "members/telas/telasassociado.h"
#include "members/telas/telasimpressos.h"
#include "members/telas/telasparcelas.h"
#include "partners/telas/telasparceiros.h"
#include "reports/telas/telasrelatorios.h"
#include "services/telas/telasservicos.h"

namespace velkor {

inline void RegistraTelasDoPrograma()
{
    RegistraTelasAdmin();
    RegistraTelasAssociado();
    RegistraTelasParcelas();
    RegistraImpressosAssociado();
    RegistraImpressoContrato();
    RegistraTelasFinanceiro();
    RegistraBancos();
    RegistraTelasRemessa();
    RegistraTelasServicos();
    RegistraTelasParceiros();
    RegistraTelasClinica();
    RegistraTelasRelatorios();
}

}  // namespace velkor
