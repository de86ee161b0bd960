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

// The lines `sql` selects for the record `codigo`: pro_codigo,
// pro_descricao, and the quantity, unit price and total named qtde, unitario
// and total.
template <int Escala>
QList<ItemServico<Escala>> LeItens(TDm &dm, const QString &sql, qint64 codigo)
{
    using I = ItemServico<Escala>;
    static const ColunasRegistro<I> colunas = [] {
        ColunasRegistro<I> t;
        t.inteiro(QStringLiteral("pro_codigo"), &I::produto)
            .texto(QStringLiteral("pro_descricao"), &I::descricao)
            .leitura(QStringLiteral("qtde"), [](I &i, const QVariant &v) { i.qtde = Quantidade::fromVariant(v); })
            .leitura(QStringLiteral("unitario"),
                     [](I &i, const QVariant &v) { i.unitario = Decimal<Escala>::fromVariant(v); })
            .valor(QStringLiteral("total"), &I::total);
        return t;
    }();
    return colunas.lista(dm, sql, {codigo});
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
