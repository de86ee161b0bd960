// Every benchmark program opens its databases as the program does: the
// custody of local files installed before main.

#include "core/custodia/custodia.h"

namespace {
[[maybe_unused]] const bool instalada = [] {
    velkor::InstalaCustodia();
    return true;
}();
}  // namespace
