#pragma once
// The printer combos of the staff editor: the printers installed here, with
// the edited record's own printer selected (never the logged user's).

#include "admin/colaborador.h"

class QComboBox;

namespace velkor {

struct CombosImpressora {
    QComboBox *contrato = nullptr;
    QComboBox *carterinha = nullptr;
    QComboBox *carne = nullptr;
    QComboBox *autenticacao = nullptr;
};

// Fills the four combos with the installed printers and selects the record's
// names; a name not installed here is kept as an item of its own so a save
// does not lose it, and an empty name selects nothing.
void CarregaImpressorasColaborador(const CombosImpressora &combos, const ImpressorasColaborador &imp);
// The name one combo holds now: empty when none is selected.
QString ImpressoraEscolhida(const QComboBox *combo);
// The names the combos hold now (previews untouched).
void LeImpressorasColaborador(const CombosImpressora &combos, ImpressorasColaborador &imp);

}  // namespace velkor
