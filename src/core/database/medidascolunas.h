#pragma once
// What a table's columns hold, as the database's metadata says: the most
// characters of a text column and the decimals of a number column. A save
// refuses, naming the field, what the column would not take (a text too long)
// or would round in silence (an amount with more decimals).

#include <QString>
#include <QVariantList>

#include <map>

namespace velkor {

class TDm;

struct MedidaColuna {
    int caracteres = 0;  // a text column's most characters; 0: not a text column
    int casas = -1;      // a number column's decimals (0 for integers); -1: not an exact number
};

// Every column of the table, by its name in upper case.
std::map<QString, MedidaColuna> MedidasDasColunas(TDm &dm, const QString &tabela);

// The refusal for a value the column cannot take as it is, naming the field
// by its caption; empty when it fits. `texto` is what is written to a text
// column, what was typed for a number column.
QString ExcessoNaColuna(const MedidaColuna &m, const QString &rotulo, const QString &texto);

// For an insert or update the database refused for a text too long: the
// refusal naming the first column whose bound text is longer than the column
// takes, and its limit; empty when none is found (a statement of another shape).
QString TextoAlemDaColuna(TDm &dm, const QString &sql, const QVariantList &valores);

// For a statement the database refused because a bound text holds a
// character its character set cannot hold: the refusal naming the character,
// the field (the column, and its table) and the record (the key of an update,
// the text itself); empty when no bound text holds such a character.
QString CaractereAlemDoBanco(const QString &sql, const QVariantList &valores);

}  // namespace velkor
