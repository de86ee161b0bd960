#pragma once
// The data module: the program's one database connection, its transaction and
// the shared read query. Every screen reaches the database through here.

#include "core/erros.h"
#include "core/money.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace velkor {

class TDm : public QObject {
    Q_OBJECT
public:
    // The first data module created becomes the program's (see Dm()).
    explicit TDm(const QString &nomeConexao = QStringLiteral("FDConexao"), QObject *parent = nullptr);
    ~TDm() override;

    // Opens the connection: a local path (embedded engine) or "host/port:path".
    // Throws ErroBanco with the driver's text on failure.
    void ConectaBanco(const QString &database, const QString &usuario, const QString &senha);
    void Desconecta();
    bool conectado() const;
    QString database() const { return m_database; }
    QSqlDatabase FDConexao() const;

    // Prepares, binds (positional "?") and runs a statement on a query of its own.
    // Throws ErroBanco; a row locked elsewhere gives the record-in-use message.
    QSqlQuery executa(const QString &sql, const QVariantList &valores = {});
    // Number of rows a command changed.
    int executaComando(const QString &sql, const QVariantList &valores = {});
    // A statement prepared once and run row by row (bulk fixes): prepara
    // throws like executa; executaPreparado binds the row's values in order,
    // runs it, throws like executa and returns the rows it changed.
    QSqlQuery prepara(const QString &sql);
    int executaPreparado(QSqlQuery &q, const QVariantList &valores);

    // Scoped transactions: the first start begins the database transaction, a
    // start inside it opens a savepoint. Only the outermost level commits; a
    // cancel undoes just its own level's work.
    void IniciaTransacao();
    void ConfirmaTransacao();
    void CancelaTransacao();
    bool emTransacao() const { return m_nivel > 0; }
    int nivelTransacao() const { return m_nivel; }

    // Next value of a generator; the name must be a plain identifier.
    qint64 GeraCodigo(const QString &gerador);

    // The shared read query: one result at a time.
    QSqlQuery &qBd() { return m_qBd; }

private:
    [[noreturn]] void falha(const QSqlError &erro, const QString &sql) const;

    QString m_nomeConexao;
    QString m_database;
    QSqlQuery m_qBd;
    int m_nivel = 0;
};

// The program's data module. Aborts when none exists: a screen reached the
// database before start-up opened it.
TDm &Dm();
// Makes another data module the program's (tests, a reconnect).
void DefineDm(TDm *dm);

// RAII form of the transaction routines: cancels its level unless confirmed.
class Transacao {
public:
    explicit Transacao(TDm &dm = Dm());
    ~Transacao();
    Transacao(const Transacao &) = delete;
    Transacao &operator=(const Transacao &) = delete;

    void confirma();

private:
    TDm &m_dm;
    int m_nivel;
    bool m_aberta = true;
};

}  // namespace velkor
