/*
 * Keeps one shared set of hooks, created empty on the first call.
 */
#include "core/forms/ganchosformularios.h"

namespace velkor {

GanchosFormularios &ganchosFormularios()
{
    static GanchosFormularios g;
    return g;
}

}  // namespace velkor
