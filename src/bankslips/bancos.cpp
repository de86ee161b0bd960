/*
 * Pairs each bank module's name with a factory, so that a module can be made from a piece of text.
 * The name is the class name spelled out, and the factory is a lambda without captures that
 * returns a new object owned by a std::unique_ptr, so no module object is built during the
 * registration itself.
 */
#include "bankslips/bancos.h"

#include "bankslips/banks/banco000.h"
#include "bankslips/banks/banco001.h"
#include "bankslips/banks/banco033.h"
#include "bankslips/banks/banco104.h"
#include "bankslips/banks/banco237.h"
#include "bankslips/banks/banco341.h"
#include "bankslips/banks/banco399.h"
#include "bankslips/banks/banco409.h"
#include "bankslips/banks/banco748.h"
#include "bankslips/banks/banco756.h"
#include "bankslips/banks/bancoreal.h"
#include "bankslips/modulobanco.h"

namespace velkor {

// A new bank needs its include above and one line here. The compiler does not tie the text to the
// class in the lambda, so the two must be changed together.
void RegistraBancos()
{
    RegistraModuloBanco(QStringLiteral("TRLBanco000"), [] { return std::make_unique<TRLBanco000>(); });
    RegistraModuloBanco(QStringLiteral("TRLBanco001"), [] { return std::make_unique<TRLBanco001>(); });
    RegistraModuloBanco(QStringLiteral("TRLBanco033"), [] { return std::make_unique<TRLBanco033>(); });
    RegistraModuloBanco(QStringLiteral("TRLBanco104"), [] { return std::make_unique<TRLBanco104>(); });
    RegistraModuloBanco(QStringLiteral("TRLBanco237"), [] { return std::make_unique<TRLBanco237>(); });
    RegistraModuloBanco(QStringLiteral("TRLBanco275"), [] { return std::make_unique<TRLBanco275>(); });
    RegistraModuloBanco(QStringLiteral("TRLBanco341"), [] { return std::make_unique<TRLBanco341>(); });
    RegistraModuloBanco(QStringLiteral("TRLBanco356"), [] { return std::make_unique<TRLBanco356>(); });
    RegistraModuloBanco(QStringLiteral("TRLBanco399"), [] { return std::make_unique<TRLBanco399>(); });
    RegistraModuloBanco(QStringLiteral("TRLBanco409"), [] { return std::make_unique<TRLBanco409>(); });
    RegistraModuloBanco(QStringLiteral("TRLBanco748"), [] { return std::make_unique<TRLBanco748>(); });
    RegistraModuloBanco(QStringLiteral("TRLBanco756"), [] { return std::make_unique<TRLBanco756>(); });
}

}  // namespace velkor
