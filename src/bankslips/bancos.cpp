#include "bankslips/bancos.h"

#include "bankslips/banks/banco000.h"
#include "bankslips/banks/banco341.h"
#include "bankslips/modulobanco.h"

namespace velkor {

void RegistraBancos()
{
    RegistraModuloBanco(QStringLiteral("TRLBanco000"), [] { return std::make_unique<TRLBanco000>(); });
    RegistraModuloBanco(QStringLiteral("TRLBanco341"), [] { return std::make_unique<TRLBanco341>(); });
}

}  // namespace velkor
