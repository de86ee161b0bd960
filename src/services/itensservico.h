#pragma once
// Item lines of the service records (funeral, loan): the line as the item
// tables keep it, its total, the sum of the lines, their read and write.

#include "core/base/money.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"

#include <QList>
#include <QSqlQuery>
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

// The lines `sql` selects for the record `codigo`: product, description,
// quantity, unit price and total, in that order.
template <int Escala>
QList<ItemServico<Escala>> LeItens(TDm &dm, const QString &sql, qint64 codigo)
{
    QList<ItemServico<Escala>> r;
    QSqlQuery q = dm.executa(sql, {codigo});
    while (q.next())
        r << ItemServico<Escala>{q.value(0).toLongLong(), LeColunaTexto(q.value(1)), Quantidade::fromVariant(q.value(2)),
                                 Decimal<Escala>::fromVariant(q.value(3)), Money::fromVariant(q.value(4))};
    return r;
}

// The lines written under the record `codigo`, numbered from 1, through
// `insert` (record, line number, product, quantity, unit price, total).
template <int Escala>
void GravaItens(TDm &dm, const QString &insert, qint64 codigo, const QList<ItemServico<Escala>> &itens)
{
    int linha = 0;
    for (const auto &i : itens)
        dm.executa(insert, {codigo, ++linha, i.produto, i.qtde.toVariant(), i.unitario.toVariant(), i.total.toVariant()});
}

}  // namespace velkor
