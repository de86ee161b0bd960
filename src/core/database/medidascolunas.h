#pragma once
// What a table's columns hold, as the database's metadata says: the most
// characters of a text column and the decimals of a number column. A save
// refuses, naming the field, what the column would not take (a text too long)
// or would round in silence (an amount with more decimals).

#include <QString>
#include <QVariantList>

#include <functional>
#include <initializer_list>
#include <map>
#include <utility>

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

// The caption of a column (lower case) a writer's screen shows; empty when unknown.
using RotuloColuna = std::function<QString(const QString &coluna)>;

// While it lives, a text the database refuses on this data module (too long
// for its column, or holding a character the database's set lacks) is named
// by the caption the writer's screen shows for its column, given once for
// the whole save (the column in lower case -> the caption). A column no
// writer names is left unnamed: the refusal then quotes the text, never the
// column's name. Kept per thread, as a data module is used by one at a time.
class RotulosDaGravacao {
public:
    RotulosDaGravacao(const TDm &dm, RotuloColuna rotulo);
    RotulosDaGravacao(const TDm &dm, std::initializer_list<std::pair<const char *, const char *>> pares);
    ~RotulosDaGravacao();
    RotulosDaGravacao(const RotulosDaGravacao &) = delete;
    RotulosDaGravacao &operator=(const RotulosDaGravacao &) = delete;
};

// The caption the innermost live writer of the data module gave the column;
// empty when none did (a lookup answering with the column itself names nothing).
QString RotuloDaColuna(const TDm &dm, const QString &coluna);

// A bound text the database refused: what the user is told, and the caption
// of the field it names (empty when it names none).
struct RecusaDeTexto {
    QString mensagem;
    QString campo;
    bool vazia() const { return mensagem.isEmpty(); }
};

// For an insert or update the database refused for a text too long: the
// refusal for the first column whose bound text is longer than the column
// takes, and its limit, naming the field by the caption the data module's
// writer gave it (RotulosDaGravacao) or, with none, quoting the text's start;
// empty when none is found (a statement of another shape).
RecusaDeTexto TextoAlemDaColuna(TDm &dm, const QString &sql, const QVariantList &valores);

// For a statement the database refused because a bound text holds a
// character its character set cannot hold: the refusal naming the character,
// the text, the field by its caption and the record (an update's key, by its
// caption) when the data module's writer gave them (RotulosDaGravacao); empty
// when no bound text holds such a character. A column's own name is never shown.
RecusaDeTexto CaractereAlemDoBanco(const TDm &dm, const QString &sql, const QVariantList &valores);

}  // namespace velkor
