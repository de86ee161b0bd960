#pragma once
// A query's result read into plain values: the query, and the transaction the
// driver keeps for it, are released before anyone looks at the rows.

#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace velkor {

class TDm;

struct Linhas {
    QStringList campos;  // field names in upper case, in the query's order
    QList<QVariantList> valores;

    int tamanho() const { return valores.size(); }
    bool vazio() const { return valores.isEmpty(); }
    // Position of a field (any case); -1 when the query has none.
    int coluna(const QString &campo) const;
    // Null when the row or the field does not exist.
    QVariant valor(int linha, const QString &campo) const;
    // The row as field name -> value.
    QVariantMap registro(int linha) const;
};

Linhas LeLinhas(TDm &dm, const QString &sql, const QVariantList &valores = {});
// q.next(), except that a fetch that fails (a row held by another desk met by
// a select ... with lock, a lost link) throws the engine's error instead of
// reading as the end of the rows, and one whose snapshot of one moment or
// transaction has ended since it ran throws TDm::MensagemConsultaEncerrada.
bool ProximaLinha(TDm &dm, QSqlQuery &q);
// The first column of the query's first row, null when it finds none; a
// fetch that fails throws, as in ProximaLinha: a row held past the wait is
// never taken for a row that is not there.
QVariant PrimeiroValor(TDm &dm, const QString &sql, const QVariantList &valores = {});

// The current row of `q` in `molde`, a record() of the same query taken
// once: the driver answers each record() with a catalogue query for every
// scaled numeric column, too dear for each row.
QSqlRecord LinhaNoMolde(const QSqlQuery &q, QSqlRecord molde);

// A page of a list query in the order of its key column `chaveSql`: the first
// `tamanho` rows, or (with `depois` valid) the next ones after that key.
QString SqlPaginaLista(const QString &sql, const QString &chaveSql, bool depoisDaChave);
Linhas LePaginaLista(TDm &dm, const QString &sql, const QVariantList &valores, const QString &chaveSql,
                     const QVariant &depois, int tamanho);

}  // namespace velkor
