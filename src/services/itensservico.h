#pragma once
// Item lines of the service records (funeral, loan): the line as the item
// tables keep it, its total and the sum of the lines.

#include "core/base/money.h"

#include <QList>
#include <QString>

namespace velkor {

using Quantidade = Decimal<3>;

// Quantity x unit price, rounded to cents.
template <int Escala>
Money TotalItem(Quantidade qtde, Decimal<Escala> unitario)
{
    return qtde.times(unitario).template to<2>();
}

// One line: the product, its description, the quantity, the unit price at
// the scale its table keeps and the line's total.
template <int Escala>
struct ItemServico {
    qint64 produto = 0;
    QString descricao;
    Quantidade qtde;
    Decimal<Escala> unitario;
    Money total;
};

template <int Escala>
Money SomaItens(const QList<ItemServico<Escala>> &itens)
{
    Money t;
    for (const auto &i : itens) t += i.total;
    return t;
}

}  // namespace velkor
