#include "bankslips/bancos.h"

#include "bankslips/modulobanco.h"

namespace velkor {

void RegistraBancos()
{
    // Each bank's module adds its RegistraModuloBanco("TRLBanco" + code, ...) here.
}

}  // namespace velkor
