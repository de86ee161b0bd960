#pragma once
// What the program asks of the Firebird client library beyond the Qt driver:
// creating a database file, backup, restore and validation through the
// services manager, and the lock policy and commit of every transaction.

#include "core/base/erros.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <vector>

class QSqlDatabase;

namespace velkor::firebird {

// Creates an empty database (dialect 3, ISO8859_1) at a local path or
// "host/port:path". Throws ErroBanco, with the engine's codes, on failure.
void criaBanco(const QString &database, const QString &usuario, const QString &senha);
// Removes a database (its file too), local or on a server, with no other
// attachment to it. Throws ErroBanco.
void apagaBanco(const QString &database, const QString &usuario, const QString &senha);

// The server part of a database string: "host/port" of "host/port:path"
// ("[::1]/port" for an IPv6 address), empty for a local path.
QString servidorDoBanco(const QString &database);
// The name is a plain path, with no server part. What it says only: on the
// server's own computer the client may hand such a path to the server. Where
// it matters which engine an open connection reached, that connection tells
// (ConexaoPeloServidor).
bool bancoLocal(const QString &database);
// The file part: the path the engine (local or on the server) opens.
QString arquivoDoBanco(const QString &database);

// Backup of a database to a file, by the services manager of its engine: the
// embedded one for a local path, the server's for "host/port:path" (then the
// backup file is a path on the server). Blocks until done; throws ErroBanco.
// ignoraDanos: for a damaged database after a mend (corrigeDanos): records
// the mend marked as broken are left out, old versions are not collected.
void copiaSeguranca(const QString &database, const QString &arquivoCopia, const QString &usuario,
                    const QString &senha, bool ignoraDanos = false);
// Restores a backup over a database, replacing it; the same engine rules. The
// database must have no attachment. Throws ErroBanco.
void restauraCopia(const QString &arquivoCopia, const QString &database, const QString &usuario,
                   const QString &senha);

// One count of the summary the engine's full validation ends with.
struct AchadoValidacao {
    QString descricao;  // the kind of page or record, in Portuguese ("páginas de dados")
    bool aviso = false;  // a warning (such as an orphan page), not an error
    long quantidade = 0;
};
// The engine's full validation of every page, read only (it changes
// nothing): empty when the database is sound, otherwise the summary of what
// the engine found. The database must have no other attachment. Throws
// ErroBanco when the validation could not run.
std::vector<AchadoValidacao> validaBanco(const QString &database, const QString &usuario, const QString &senha);
// The engine's validation of tables and indexes, reported line by line: the
// errors and warnings it wrote, in its own words, each after the table it was
// checking ("Tabela T: Error: Page 172 wrong type ...").
QStringList detalhesValidacao(const QString &database, const QString &usuario, const QString &senha);
// The engine's mend of a damaged database, in place: broken records and
// pages are marked so a backup (with ignoraDanos) skips them, orphan pages
// are released. Only for a copy that can be thrown away. Throws ErroBanco.
void corrigeDanos(const QString &database, const QString &usuario, const QString &senha);

// Forced writes on (each page written through to the disk) or off; the same
// engine rules. Throws ErroBanco.
void defineEscritaForcada(const QString &database, const QString &usuario, const QString &senha, bool forcada);

// A database on a server closed to everyone but a single administrator's
// attachment (the engine's single-user shutdown), refused at once while
// anyone is attached; and opened to everyone again. Throw ErroBanco.
void fechaParaUmaConexao(const QString &database, const QString &usuario, const QString &senha);
void reabreBanco(const QString &database, const QString &usuario, const QString &senha);

// The number the database gives its next transaction, read from an open
// connection without starting one: it moves as soon as anyone works on the
// database, this connection included. Throws ErroBanco.
qint64 proximaTransacao(const QSqlDatabase &conexao);

// The transactions open on the database at one reading, of every connection,
// as the engine lists them: a read-only read-committed one (a read outside the
// program's transaction) is never listed, being counted as committed from its
// start. The engine begins a transaction of its own to read the list. Throws
// ErroBanco.
struct TransacoesAbertas {
    qint64 antes = 0;    // the last transaction begun before the reading
    qint64 propria = 0;  // the reading's own; 0 when it cannot be told (another began beside it, a list too long)
    std::vector<qint64> abertas;  // ascending
};
TransacoesAbertas transacoesAbertas(const QSqlDatabase &conexao);
// True when no transaction ended between the readings `a` and `b`: each one
// open at `a`, and each begun after `a`'s own and before `b`, is still open
// at `b`. Snapshots begun on any connections between the two readings (and
// still open at `b`) then all see the database as it stood at `a`, though
// none of them holds anything against another connection's writes.
bool nenhumaTerminou(const TransacoesAbertas &a, const TransacoesAbertas &b);

// The engine's codes of the last connection this thread tried to open
// (through the driver or not): empty when it opened, or after esqueceFalhaConexao.
CodigosMotor codigosDaUltimaConexao();
void esqueceFalhaConexao();

// Why a connection failed, told by the engine's codes.
enum class CausaFalhaConexao {
    Outra,
    UsuarioOuSenha,       // the user or password refused
    ArquivoInexistente,   // no file at the database's path
    ServidorDesconhecido, // the server's name not found on the network
    ServidorSemResposta,  // nothing answered at the server's address and port
    ServidorIndisponivel, // no engine to reach (the engine's "unavailable database")
    ConexaoPerdida,       // the link fell while it was being made
    BancoFechado,         // the database shut down (an update, a maintenance)
};
CausaFalhaConexao causaFalhaConexao(const CodigosMotor &codigos);
// The engine's codes tell that a path named (the file, or a folder on the
// way to it) is not there.
bool caminhoInexistente(const CodigosMotor &codigos);

// Closes every attachment and stops the engine's threads, so the program can
// end at once (after a termination signal, or at its exit). False when the
// engine could not stop within a bounded time, or a call into it never came
// back (esperaPeloMotor): a thread of this process still waits inside it, and
// the process must end without the engine's own exit cleanup (TerminaJa),
// which would wait for that thread.
bool encerraMotor();

// Once, before the engine loads (PreparaMotorLocal): the engine's own
// handler of SIGTERM and SIGINT no longer stops it behind the program's back
// (the program's handling ends the process, sinais.h), and the exit of the
// process stops the engine as encerraMotor does, removing the run's lock
// tables after it (or ends at once, without it, with the status the process
// was ending with).
void vigiaOMotor();

// How long the program waits on an engine or a server that does not answer
// before it tells the user (30 seconds, or VELKOR_ESPERA_MOTOR's); a run
// ending on a termination signal waits no longer than that for its last
// words to the database (EncerraNosSinaisDeTermino).
std::chrono::seconds esperaDoMotor();

// Runs `chamada` (a call into the engine that may not answer: a creation,
// the first attach to a file, any attach to a server) on a thread of its own,
// the termination signals blocked there, while this one waits for it, open
// to them. Each time the wait allowed passes without an answer
// (esperaDoMotor), the user is told in Portuguese what is waited
// for (`oQue`: "ao abrir o banco de dados ...") and who does not answer (the
// server of `database`, or the local engine and where it keeps its locks),
// and asked whether to go on waiting (defineAvisoMotorParado); when not, the
// process ends (TerminaJa). It returns only once `chamada` has; what
// `chamada` throws is thrown here.
void esperaPeloMotor(const QString &database, const QString &oQue, const std::function<void()> &chamada);
// Before the first attach of this process to a local file (or its first
// since the engine did not answer): an attach and detach of their own, on
// another thread (esperaPeloMotor), so that an engine that does not answer
// is told, not waited on forever. A failure is left to the attach after it.
// A server's attach is waited for that way itself: nothing is done for one.
void provaMotor(const QString &database, const QString &usuario, const QString &senha);
// Opens a connection the driver was given (QSqlDatabase::open). The attach
// to a local file runs on this thread with the termination signals blocked:
// the threads the engine starts at it must not take them. A server's is
// waited for (esperaPeloMotor) with this thread open to them, so that a
// server that does not answer never keeps the run from ending. Either way the
// program's handling of the signals is put back after it.
bool abreConexao(QSqlDatabase &db);
// Who is told: the text, true to go on waiting. Unset, the question goes to
// Pergunta (the program's box; without boxes it is answered No) and the
// error log.
void defineAvisoMotorParado(std::function<bool(const QString &texto)> aviso);

// While one lives, the transactions the driver starts for its statements are
// read-only (reads outside the program's own transaction).
class LeituraSemTransacao {
public:
    explicit LeituraSemTransacao(bool ativa);
    ~LeituraSemTransacao();
    LeituraSemTransacao(const LeituraSemTransacao &) = delete;
    LeituraSemTransacao &operator=(const LeituraSemTransacao &) = delete;

private:
    bool m_anterior;
};
bool leituraSemTransacao();

// While one lives, the transaction the driver starts on this thread
// (TDm::IniciaTransacao) is a read-only snapshot: every statement in it sees
// the database as it stood when the transaction began.
class TransacaoInstantanea {
public:
    TransacaoInstantanea();
    ~TransacaoInstantanea();
    TransacaoInstantanea(const TransacaoInstantanea &) = delete;
    TransacaoInstantanea &operator=(const TransacaoInstantanea &) = delete;

private:
    bool m_anterior;
};

// Tables held against every change (the engine's protected read), tried
// once without waiting: granted only when no open transaction has written
// to any of them, and while held a write to them waits for its release (a
// transaction that must not wait fails with the record-in-use message). So
// the transactions begun meanwhile on any connection all see those tables
// as they stood when it was granted. Let go when it goes. Throws ErroBanco
// when it could not be asked for (no connection, a table unknown).
class TabelasProtegidas {
public:
    TabelasProtegidas(const QSqlDatabase &conexao, const QStringList &tabelas);
    ~TabelasProtegidas();
    TabelasProtegidas(const TabelasProtegidas &) = delete;
    TabelasProtegidas &operator=(const TabelasProtegidas &) = delete;

    bool concedida() const { return m_transacao != 0; }
    void libera();

private:
    quintptr m_transacao = 0;
};

// Seconds a statement waits for a row locked by another workstation before it
// fails with the record-in-use message. 0 = fail at once.
void defineEsperaBloqueio(int segundos);
int esperaBloqueio();

}  // namespace velkor::firebird
