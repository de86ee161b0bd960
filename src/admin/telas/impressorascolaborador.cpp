/*
 * Moves printer names between a staff record and four combos. Loading rebuilds each combo before
 * selecting a name, and reading returns the current texts to the record.
 */
#include "admin/telas/impressorascolaborador.h"

#include "core/shell/aparencia.h"

#include <QComboBox>

namespace velkor {

namespace {
void carrega(QComboBox *combo, const QString &nome)
{
    if (!combo) return;
    combo->clear();
    CarregaImpressoras(combo);
    if (nome.isEmpty()) {
        combo->setCurrentIndex(-1);
        return;
    }
    // findText matches the whole name and its case, so a name differing only in case is added as
    // another item.
    int i = combo->findText(nome);
    if (i < 0) {
        combo->addItem(nome);
        i = combo->count() - 1;
    }
    combo->setCurrentIndex(i);
}
}  // namespace

QString ImpressoraEscolhida(const QComboBox *combo)
{
    return combo && combo->currentIndex() >= 0 ? combo->currentText() : QString();
}

void CarregaImpressorasColaborador(const CombosImpressora &combos, const ImpressorasColaborador &imp)
{
    carrega(combos.contrato, imp.contrato);
    carrega(combos.carterinha, imp.carterinha);
    carrega(combos.carne, imp.carne);
    carrega(combos.autenticacao, imp.autenticacao);
}

// Overwrites all four names: a null combo or one without a selection empties its field.
void LeImpressorasColaborador(const CombosImpressora &combos, ImpressorasColaborador &imp)
{
    imp.contrato = ImpressoraEscolhida(combos.contrato);
    imp.carterinha = ImpressoraEscolhida(combos.carterinha);
    imp.carne = ImpressoraEscolhida(combos.carne);
    imp.autenticacao = ImpressoraEscolhida(combos.autenticacao);
}

}  // namespace velkor
