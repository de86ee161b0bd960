#pragma once
// What an agreement's bill adds its titles up by. Every title falls in one
// item and every item has its line in the bill's summary and its letter in
// the type column and the legend; a nature without an item of its own (a
// receivable typed by hand, a code no screen writes) falls among the other
// receivables, so no title billed is left out of the summary.

#include "core/base/money.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace velkor {

enum class ItemFatura { Mensalidade, Emprestimo, Remocao, TaxaAdesao, Funeral, Renegociacao, Consulta, Outros };
inline constexpr int QuantidadeItensFatura = 8;

struct DescricaoItemFatura {
    ItemFatura item;
    QString resumo;   // its line in the summary
    QString letra;    // in the type column
    QString legenda;  // after the letter; items sharing a letter join theirs with " / "
};

// Every item once, in the summary's order.
const QList<DescricaoItemFatura> &ItensFatura();
const DescricaoItemFatura &DescricaoDoItem(ItemFatura item);

// A funeral's instalment (told by its series, whatever its nature) is the
// funeral's; any other title goes by its nature.
ItemFatura ItemDoTitulo(int natureza, bool funeral);

// "M - MENSALIDADE", ...: one line per letter; items sharing a letter share its line.
QStringList LegendaItensFatura();

// A bill's sums, one per item.
class SomasItensFatura {
public:
    void soma(int natureza, bool funeral, Money valor);
    Money operator[](ItemFatura item) const { return m_somas[static_cast<size_t>(item)]; }
    Money total() const;

private:
    std::array<Money, QuantidadeItensFatura> m_somas{};
};

}  // namespace velkor
