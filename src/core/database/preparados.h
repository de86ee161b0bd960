#pragma once
// The statements of one run (a batch that writes the same rows for many
// records), each prepared at its first use and run again with new values.
// They live only as long as the run, so no table stays in use for a schema
// change afterwards, and only inside the transaction and connection that
// prepared them: when either ends (a commit, a lost link) they are prepared
// again at their next use.

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>

#include <memory>

namespace velkor {

class TDm;

class ComandosPreparados {
public:
    explicit ComandosPreparados(TDm &dm) : m_dm(dm) {}
    ComandosPreparados(const ComandosPreparados &) = delete;
    ComandosPreparados &operator=(const ComandosPreparados &) = delete;

    TDm &dm() const { return m_dm; }
    // Binds the values in order and runs the statement; throws like TDm::executa.
    // The query stays valid until the next run of the same statement (other
    // statements may run and be prepared meanwhile).
    QSqlQuery &executa(const QString &sql, const QVariantList &valores);
    // Runs the statement and moves to its first row (the query is not
    // valid() when there is none); an error while fetching it throws too,
    // as a procedure that writes raises its errors there.
    QSqlQuery &primeiraLinha(const QString &sql, const QVariantList &valores);
    // The current row of `q`, a statement of this run, as a record (its
    // column names read once per statement: LinhaNoMolde).
    QSqlRecord linha(const QSqlQuery &q);
    // The first column of the first row; null when there is none.
    QVariant primeiro(const QString &sql, const QVariantList &valores);

private:
    struct Preparado {
        QSqlQuery query;
        QSqlRecord molde;  // the column names, once the first row was read
    };
    TDm &m_dm;
    quint64 m_contexto = 0;
    // Held by pointer: a growing table moves its values, and callers keep
    // references to the queries.
    QHash<QString, std::shared_ptr<Preparado>> m_comandos;
};

}  // namespace velkor
