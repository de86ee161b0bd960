#pragma once
// Item lines of the service records (funeral, loan): the line as the item
// tables keep it, its total, the sum of the lines, their read and write.

#include "core/base/money.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/edicao.h"

#include <QList>
#include <QSqlQuery>
#include <QString>

#include <optional>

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
    int linha = 0;  // its number among the record's lines; 0 for one new on the screen
};

template <int Escala>
Money SomaItens(const QList<ItemServico<Escala>> &itens)
{
    Money t;
    for (const auto &i : itens) t += i.total;
    return t;
}

// The lines `sql` selects for the record `codigo`: pro_codigo,
// pro_descricao, and the quantity, unit price, total and line number named
// qtde, unitario, total and linha.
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
            .valor(QStringLiteral("total"), &I::total)
            .inteiro(QStringLiteral("linha"), &I::linha);
        return t;
    }();
    return colunas.lista(dm, sql, {codigo});
}

// Where a record's lines are kept: the table, the record's key, and the
// columns of the line number, quantity, unit price and total.
struct TabelaItens {
    const char *tabela, *registro, *linha, *qtde, *unitario, *total;
};

// In the caller's transaction, after the record's row: the lines the screen
// added, changed or removed since `lidos` (all of them replaced when nothing
// was loaded), each only while another desk left it as loaded (otherwise the
// refusal names it); a new line takes the number after the record's highest.
template <int Escala>
Desfecho GravaItens(TDm &dm, const TabelaItens &t, qint64 codigo,
                    const std::optional<QList<ItemServico<Escala>>> &lidos, const QList<ItemServico<Escala>> &agora)
{
    using I = ItemServico<Escala>;
    ColunasRegistro<I> colunas;
    colunas.codigo(QString::fromLatin1(t.linha), &I::linha)
        .codigo(QStringLiteral("pro_codigo"), &I::produto)
        .rotulo(QStringLiteral("Produto"))
        .liga(QString::fromLatin1(t.qtde), [](const I &i) { return i.qtde.toVariant(); },
              [](I &i, const QVariant &v) { i.qtde = Quantidade::fromVariant(v); })
        .rotulo(QStringLiteral("Qtde"))
        .liga(QString::fromLatin1(t.unitario), [](const I &i) { return i.unitario.toVariant(); },
              [](I &i, const QVariant &v) { i.unitario = Decimal<Escala>::fromVariant(v); })
        .rotulo(QStringLiteral("Valor"))
        .valor(QString::fromLatin1(t.total), &I::total)
        .rotulo(QStringLiteral("Total"));
    const ColunasValores registro{{QString::fromLatin1(t.registro), codigo}};
    AlteracaoLista a = AlteracaoDaLista(colunas, QString::fromLatin1(t.tabela), QStringLiteral("Produtos"), registro,
                                        {QString::fromLatin1(t.linha)}, lidos, agora);
    a.descreve = [&](const ValoresColunas &l) {
        const qint64 produto = l.value(QStringLiteral("pro_codigo")).toLongLong();
        for (const QList<I> *lista : {&agora, lidos ? &*lidos : nullptr})
            if (lista)
                for (const I &i : *lista)
                    if (i.produto == produto) return i.descricao;
        return QString::number(produto);
    };
    a.insercao = NumeroSeguinte(QString::fromLatin1(t.tabela), QString::fromLatin1(t.linha), registro);
    return GravaAlteracaoLista(dm, a);
}

}  // namespace velkor
