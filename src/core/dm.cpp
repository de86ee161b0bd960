/*
 * Runs statements on one named Qt connection and turns driver errors into ErroBanco. Nested
 * transactions rest on the counter m_nivel: level 1 is the database transaction, and each deeper
 * level is a savepoint named after the level it was opened from. Starts must be matched by a
 * confirm or a cancel in reverse order, which Transacao does by scope. Dm() gives the registered
 * module to code that is not handed one.
 */
#include "core/dm.h"

#include "core/firebird.h"

#include <QRegularExpression>
#include <QSqlError>

#include <cstdio>
#include <cstdlib>

namespace velkor {

namespace {
TDm *g_dm = nullptr;

bool erroDeBloqueio(const QSqlError &erro)
{
    // Locks are recognised by the words of the message, so both texts are searched, whatever their
    // case.
    const QString t = erro.databaseText() + u' ' + erro.driverText();
    static const char *marcas[] = {"lock conflict", "deadlock", "update conflicts with concurrent update",
                                   "lock time-out", "concurrent transaction"};
    for (const char *m : marcas)
        if (t.contains(QLatin1String(m), Qt::CaseInsensitive)) return true;
    return false;
}
}  // namespace

TDm &Dm()
{
    if (!g_dm) {
        std::fputs("velkor: database used before the data module exists\n", stderr);
        std::abort();
    }
    return *g_dm;
}

void DefineDm(TDm *dm) { g_dm = dm; }

TDm::TDm(const QString &nomeConexao, QObject *parent) : QObject(parent), m_nomeConexao(nomeConexao)
{
    if (!g_dm) g_dm = this;
}

TDm::~TDm()
{
    Desconecta();
    // Cleared only when this module is the registered one, so destroying another leaves Dm()
    // working.
    if (g_dm == this) g_dm = nullptr;
}

// The false asks for the connection without opening it.
QSqlDatabase TDm::FDConexao() const { return QSqlDatabase::database(m_nomeConexao, false); }

bool TDm::conectado() const
{
    return QSqlDatabase::contains(m_nomeConexao) && FDConexao().isOpen();
}

void TDm::ConectaBanco(const QString &database, const QString &usuario, const QString &senha)
{
    Desconecta();
    // The lock policy lives in our isc_start_transaction; asking for it here
    // keeps that object linked into every program that connects.
    (void)firebird::esperaBloqueio();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_nomeConexao);
    db.setDatabaseName(database);
    db.setUserName(usuario);
    db.setPassword(senha);
    if (!db.open()) {
        const QSqlError erro = db.lastError();
        // The handle lets go of the connection first, because removeDatabase expects no user of it
        // to remain. The error was copied before that.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_nomeConexao);
        throw ErroBanco(erro.databaseText().isEmpty() ? erro.text() : erro.databaseText(), QString());
    }
    m_database = database;
    m_qBd = QSqlQuery(db);
    m_nivel = 0;
}

void TDm::Desconecta()
{
    if (!QSqlDatabase::contains(m_nomeConexao)) return;
    // The shared query, and the handle in the block below, must be gone before removeDatabase is
    // called.
    m_qBd = QSqlQuery();
    {
        QSqlDatabase db = FDConexao();
        if (db.isOpen()) {
            // At whatever depth, one rollback of the whole transaction undoes its savepoints too.
            if (m_nivel > 0) db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_nomeConexao);
    m_nivel = 0;
}

void TDm::falha(const QSqlError &erro, const QString &sql) const
{
    // A lock conflict gets the record-in-use message in place of the driver's own text.
    if (erroDeBloqueio(erro)) throw ErroBanco(ErroBanco::MensagemRegistroEmUso(), sql, true);
    QString msg = erro.databaseText().trimmed();
    if (msg.isEmpty()) msg = erro.text().trimmed();
    throw ErroBanco(msg, sql);
}

QSqlQuery TDm::executa(const QString &sql, const QVariantList &valores)
{
    QSqlQuery q(FDConexao());
    if (valores.isEmpty()) {
        // Straight to the server: PSQL bodies use ":name" and must not be read
        // as placeholders.
        if (!q.exec(sql)) falha(q.lastError(), sql);
        return q;
    }
    if (!q.prepare(sql)) falha(q.lastError(), sql);
    for (const QVariant &v : valores) q.addBindValue(v);
    if (!q.exec()) falha(q.lastError(), sql);
    return q;
}

int TDm::executaComando(const QString &sql, const QVariantList &valores)
{
    return executa(sql, valores).numRowsAffected();
}

QSqlQuery TDm::prepara(const QString &sql)
{
    QSqlQuery q(FDConexao());
    if (!q.prepare(sql)) falha(q.lastError(), sql);
    return q;
}

int TDm::executaPreparado(QSqlQuery &q, const QVariantList &valores)
{
    // Bound by position, so each run replaces the values of the one before; the list must follow
    // the order of the marks.
    for (int i = 0; i < valores.size(); ++i) q.bindValue(i, valores.at(i));
    if (!q.exec()) falha(q.lastError(), q.lastQuery());
    return q.numRowsAffected();
}

void TDm::IniciaTransacao()
{
    if (m_nivel == 0) {
        QSqlDatabase db = FDConexao();
        if (!db.transaction()) falha(db.lastError(), QStringLiteral("START TRANSACTION"));
    } else {
        // A start at level 1 opens VK_1 and leads to level 2. The counter rises only after the
        // statement has worked, so a failed start leaves the level as it was.
        executa(QStringLiteral("SAVEPOINT VK_%1").arg(m_nivel));
    }
    ++m_nivel;
}

void TDm::ConfirmaTransacao()
{
    if (m_nivel == 0) return;
    if (m_nivel == 1) {
        QSqlDatabase db = FDConexao();
        // Set before the commit, so the counter is 0 also when falha throws.
        m_nivel = 0;
        if (!db.commit()) falha(db.lastError(), QStringLiteral("COMMIT"));
        return;
    }
    // Lowered first so that the name matches the one used at the start: from level 3 it becomes 2,
    // and VK_2 is released.
    --m_nivel;
    executa(QStringLiteral("RELEASE SAVEPOINT VK_%1 ONLY").arg(m_nivel));
}

void TDm::CancelaTransacao()
{
    if (m_nivel == 0) return;
    if (m_nivel == 1) {
        QSqlDatabase db = FDConexao();
        m_nivel = 0;
        if (!db.rollback()) falha(db.lastError(), QStringLiteral("ROLLBACK"));
        return;
    }
    --m_nivel;
    // Rolling back to a savepoint leaves it in place, so it is released in a second step. The work
    // of the outer levels stays.
    executa(QStringLiteral("ROLLBACK TO SAVEPOINT VK_%1").arg(m_nivel));
    executa(QStringLiteral("RELEASE SAVEPOINT VK_%1 ONLY").arg(m_nivel));
}

qint64 TDm::GeraCodigo(const QString &gerador)
{
    // The name is put into the SQL text, since an identifier cannot be bound; anything but
    // letters, digits, "_" and "$" is refused.
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z0-9_$]+$"));
    const QString g = gerador.trimmed();
    if (!nome.match(g).hasMatch())
        throw ErroBanco(QStringLiteral("Nome de gerador inválido: %1").arg(g), QString());
    // A generator moves outside transaction control: a later rollback does not give the number
    // back, so codes may have gaps.
    QSqlQuery q = executa(QStringLiteral("select gen_id(%1, 1) as numero from rdb$database").arg(g));
    if (!q.next()) falha(q.lastError(), q.lastQuery());
    return q.value(0).toLongLong();
}

Transacao::Transacao(TDm &dm) : m_dm(dm)
{
    m_dm.IniciaTransacao();
    // The level this object opened, for example 2 when one transaction was already open.
    m_nivel = m_dm.nivelTransacao();
}

Transacao::~Transacao()
{
    // If the level was already ended through TDm, the counter no longer matches, and cancelling
    // here would undo an outer level instead.
    if (!m_aberta || m_dm.nivelTransacao() != m_nivel) return;
    // An exception leaving a destructor would end the program.
    try {
        m_dm.CancelaTransacao();
    } catch (...) {
        // Nothing more can be done here: the outer level still rolls back.
    }
}

void Transacao::confirma()
{
    if (!m_aberta) return;
    // Cleared before the call, so the destructor does not cancel after a commit that threw.
    m_aberta = false;
    m_dm.ConfirmaTransacao();
}

}  // namespace velkor
