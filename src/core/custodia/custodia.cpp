#include "core/custodia/custodia.h"

#include "core/custodia/motorlocal.h"
#include "core/custodia/reservalocal.h"
#include "core/database/arquivolocal.h"

#include <mutex>

namespace velkor {

void InstalaCustodia()
{
    static std::once_flag uma;
    std::call_once(uma, [] {
        firebird::GanchosDoArquivoLocal ganchos;
        firebird::InstalaMotorLocal(ganchos);
        firebird::InstalaReservaLocal(ganchos);
        firebird::DefineGanchosDoArquivoLocal(std::move(ganchos));
    });
}

}  // namespace velkor
