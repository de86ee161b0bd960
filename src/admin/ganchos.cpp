/*
 * Keeps the one shared set of login hooks and the program exit that consults it.
 */
#include "admin/ganchos.h"

#include <cstdlib>

namespace velkor {

GanchosLogin &ganchosLogin()
{
    static GanchosLogin g;
    return g;
}

void EncerraPrograma()
{
    if (ganchosLogin().Encerra) {
        ganchosLogin().Encerra();
        return;
    }
    std::exit(0);
}

}  // namespace velkor
