/*
 * Forwards a field and its exit function to AoSairDoCampo, passing this object along.
 */
#include "members/telas/saidascampo.h"

#include "core/components/funcoescomponentes.h"

namespace velkor {

void SaidasCampo::liga(QWidget *campo, std::function<void()> saida) { AoSairDoCampo(campo, this, std::move(saida)); }

}  // namespace velkor
