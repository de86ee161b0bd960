#pragma once
// The item entry the service records share: the product code with its
// lookup, quantity, unit price, the line's total, the add button and the
// grid of the lines (code, description, quantity, unit price, total). What
// a screen does with a typed line (append, replace, refuse a repeated
// product) stays its own. Quantity and price are number fields: a text they
// refuse gives no total and no line.

#include "core/forms/vinculos.h"
#include "services/itensservico.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QGridLayout;
class QPushButton;
class QWidget;

namespace velkor {

class TCampoConsulta;
class TZNEdit;
class TZNStg;

struct CamposItens {
    TCampoConsulta *produto = nullptr;
    TZNEdit *qtde = nullptr, *unitario = nullptr, *total = nullptr;
    QPushButton *adicionar = nullptr;
    TZNStg *grade = nullptr;

    bool temProduto() const;  // the code found a product
    qint64 codigoProduto() const;
    QString descricaoProduto() const;
    std::optional<Quantidade> quantidade() const;  // nothing while refused
    // False, after telling the user, while the quantity or the price is refused.
    bool confere() const;
    // The line's total shown; "Adicionar" open for a product with a quantity.
    void mostraTotal(Money total) const;
    void mostraUnitario(const QString &preco) const;
    void fechaAdicionar() const;
    // Quantity 1, the price zero as `zero`, no product, "Adicionar" closed.
    void limpa(const QString &zero) const;
    // The line back in the fields, for change.
    void mostra(qint64 produto, const QString &qtde, const QString &unitario, const QString &total) const;
};

// The unit prices at the scale the record's item table keeps.
template <int Escala>
struct EntradaItens : CamposItens {
    using Item = ItemServico<Escala>;

    std::optional<Decimal<Escala>> preco() const { return LeDecimal<Escala>(unitario); }
    // The typed line with its total; nothing while the quantity or the price is refused.
    std::optional<Item> item() const
    {
        const auto q = quantidade();
        const auto u = preco();
        if (!q || !u) return std::nullopt;
        return Item{codigoProduto(), descricaoProduto(), *q, *u, TotalItem(*q, *u)};
    }
    // The same for adding it: a refused amount is named to the user.
    std::optional<Item> itemConferido() const { return confere() ? item() : std::nullopt; }
    void recalcula() const
    {
        if (const auto i = item())
            mostraTotal(i->total);
        else
            fechaAdicionar();
    }
    // The product code checked: its price, `precoDe(code)`, in the entry, or
    // "Adicionar" closed when no product was found.
    template <class F>
    void produtoConferido(F &&precoDe) const
    {
        if (!temProduto()) return fechaAdicionar();
        mostraUnitario(precoDe(codigoProduto()).toBr());
        recalcula();
    }
    void limpa() const { CamposItens::limpa(Decimal<Escala>().toBr()); }
    void mostra(const Item &i) const { CamposItens::mostra(i.produto, i.qtde.toBr(), i.unitario.toBr(), i.total.toBr()); }
};

// The entry on row 0 of `g`, the grid on row 1; the add button starts
// disabled; the price keeps `casasPreco` decimals.
CamposItens CriaCamposItens(QWidget *pai, QGridLayout *g, const QString &busca, int tipoF2, int casasPreco);
template <int Escala>
EntradaItens<Escala> CriaEntradaItens(QWidget *pai, QGridLayout *g, const QString &busca, int tipoF2)
{
    return {CriaCamposItens(pai, g, busca, tipoF2, Escala)};
}

// The grid filled with those lines, amounts to the right.
void MostraLinhasItens(TZNStg *grade, const QList<QStringList> &linhas);

// The item lines in a grid made like the entry's.
template <int Escala>
void MostraItens(TZNStg *grade, const QList<ItemServico<Escala>> &itens)
{
    QList<QStringList> linhas;
    for (const auto &it : itens)
        linhas << QStringList{QString::number(it.produto), it.descricao, it.qtde.toBr(), it.unitario.toBr(),
                              it.total.toBr()};
    MostraLinhasItens(grade, linhas);
}

}  // namespace velkor
