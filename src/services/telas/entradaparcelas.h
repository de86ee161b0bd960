#pragma once
// The instalment lines a service screen edits under its split: a line typed
// with due date and value is appended, the grid's current line deleted after
// the question, and the grid (due date, value) and the sum label follow.

#include "services/parcelamento.h"

#include <functional>
#include <optional>

class QLabel;

namespace velkor {

class TData;
class TZNEdit;
class TZNStg;

class EntradaParcelas {
public:
    struct Textos {
        QString selecione;  // delete with no line chosen
        QString pergunta;   // before a delete
        QString soma;       // caption of the sum
    };
    EntradaParcelas(TZNStg *grade, TData *vencimento, TZNEdit *valor, QLabel *soma, Textos textos);

    const QList<LinhaParcela> &linhas() const { return m_linhas; }
    void define(const QList<LinhaParcela> &linhas);
    // An empty value gets what the lines still lack of the total; what is
    // typed is kept, also a value the field refused, and a total that is no
    // amount (refused where it is typed) proposes nothing, nor lines that
    // already reach it (never a negative amount). The due date and value
    // are an entry row: the record's save never checks them.
    void propoeValor(std::optional<Money> total) const;
    // The same each time the value field is entered, with the total `total` gives then.
    void propoeAoEntrar(std::function<std::optional<Money>()> total);
    // Appends the typed line when it has a due date and a value above zero,
    // then clears both and focuses the value; a refused value is named.
    void inclui();
    void exclui();

private:
    void mostra();

    TZNStg *m_grade;
    TData *m_vencimento;
    TZNEdit *m_valor;
    QLabel *m_soma;
    Textos m_textos;
    QList<LinhaParcela> m_linhas;
};

}  // namespace velkor
