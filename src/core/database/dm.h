#pragma once
// The data module: the program's one database connection, its transaction and
// the shared read query. Every screen reaches the database through here.

#include "core/base/erros.h"
#include "core/base/money.h"
#include "core/database/linhas.h"
#include "core/database/perfilconexao.h"

#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

class QSqlResult;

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

    // Chooses the database: the local file "Dados/VELKOR.FDB" of the program's
    // folder (its failure propagates), otherwise the user's connection profile.
    void EscolheBanco();
    // Connects with the profile named by the session's suffix. Without that
    // profile the connection dialog makes it; when it does not connect, the
    // dialog shows its values and why, until they connect or the user gives
    // up (which ends the program). Without a dialog (no window) a failure of
    // class 1 to 5 shows its message and asks the program to end.
    void ConectaRegistro();
    // Class 0 to 5 of a connection failure; shows the class's message. The
    // engine's codes of a failed ConectaBanco decide; a message alone is read
    // for the engine's words. Class 3: no server answered at `database`'s
    // address (its messages name the host and port). Class 5: the database is
    // closed (an update under way on another workstation, or one
    // interrupted); its message names `database`.
    int VerificaErroConexao(const ErroBanco &erro, const QString &database = {});
    int VerificaErroConexao(const QString &mensagem, const QString &database = {});
    // The same without showing anything: the class and the messages it would show.
    static int ClasseErroConexao(const ErroBanco &erro, QStringList *mensagens = nullptr,
                                 const QString &database = {});
    static int ClasseErroConexao(const QString &mensagem, QStringList *mensagens = nullptr,
                                 const QString &database = {});
    // Why a connection failed, told to someone who can still correct what he
    // typed: the class's message without the program's end, or the engine's
    // own words when no class matches.
    static QString MotivoFalhaConexao(const ErroBanco &erro, const QString &database);
    static QString MotivoFalhaConexao(const QString &mensagem, const QString &database);
    // An open that failed because another program (another copy of this
    // one) holds the local database file with its own embedded engine.
    static bool BancoEmUsoPorOutroPrograma(const QString &mensagem);
    // A statement's failure that means the link to the server was lost.
    static bool ConexaoPerdida(const QString &mensagem);
    // A statement that only reads (select, with): outside a transaction it may
    // run again after the link is restored.
    static bool ApenasLeitura(const QString &sql);
    // A read refused because a text it binds is longer than what it is
    // compared with (the engine's "string right truncation - expected length
    // 30", told as the statement runs or at its first row): the statement
    // with each such text compared as a text of its own length, which the
    // engine then answers as for any other text (no row equals it, every row
    // differs from it, a count of them is 0); a statement run so before for a
    // shorter text takes the longer one. A text of more than
    // TextoComparadoMaximo characters (a paste of thousands, which no index
    // key nor parameter holds) is bound as a stand-in of that length that
    // compares as it does with any shorter value. Empty for any other
    // refusal, or when every such text is compared so already.
    struct TextosMaiores {
        QString sql;
        QVariantList valores;
    };
    static constexpr qsizetype TextoComparadoMaximo = 1000;
    static std::optional<TextosMaiores> SqlComTextosMaiores(const QSqlError &erro, const QString &sql,
                                                            const QVariantList &valores);
    // The failure a write outside a transaction reports when the link fell
    // under it: it is not run again.
    static QString MensagemGravacaoInterrompida();

    // What the connection dialog is opened with: the profile it writes (the
    // suffix of its values), the values stored (empty the first time) and
    // why they did not connect (empty the first time).
    struct PedidoConexao {
        QString sufixo;
        DadosConexao perfil;
        QString motivo;
    };
    // The connection dialog (true once it stored values that connect; false
    // when the user gave up, which asks the program to end) and the
    // lost-connection question (true = try again): the shell installs its
    // windows (TFrmConexao, TFrmAvisoConexaoDown); tests replace them.
    // Without a window there is no dialog, and the question answers "end the
    // program".
    using DialogoConexao = std::function<bool(const PedidoConexao &)>;
    static void DefineJanelasPadrao(DialogoConexao dialogo, std::function<bool()> aviso);
    static void DefineDialogoConexao(DialogoConexao dialogo);
    static void DefineAvisoConexaoPerdida(std::function<bool()> aviso);
    void Desconecta();
    bool conectado() const;
    QString database() const { return m_database; }
    // The credentials of the open connection, for the services manager
    // (backup and restore of this same database).
    QString usuario() const { return m_usuario; }
    QString senha() const { return m_senha; }
    QSqlDatabase FDConexao() const;

    // Prepares, binds (positional "?") and runs a statement on a query of its own.
    // Throws ErroBanco; a row locked elsewhere gives the record-in-use message.
    // `avancaSo`: the rows are read once, front to back (next only), so the
    // driver keeps none of them behind the reader.
    QSqlQuery executa(const QString &sql, const QVariantList &valores = {}, bool avancaSo = false);
    // Number of rows a command changed.
    int executaComando(const QString &sql, const QVariantList &valores = {});
    // A statement prepared once and run row by row (bulk fixes): prepara
    // throws like executa; executaPreparado binds the row's values in order,
    // runs it, throws like executa and returns the rows it changed.
    QSqlQuery prepara(const QString &sql);
    int executaPreparado(QSqlQuery &q, const QVariantList &valores);

    // Scoped transactions: the first start begins the database transaction, a
    // start inside it opens a savepoint. Only the outermost level commits; a
    // cancel undoes just its own level's work. A commit the engine refuses is
    // rolled back (none of its work stays, none of its locks either) and
    // throws ErroBanco; the connection goes on.
    void IniciaTransacao();
    void ConfirmaTransacao();
    void CancelaTransacao();
    bool emTransacao() const { return m_nivel > 0; }
    int nivelTransacao() const { return m_nivel; }
    // Commits (or undoes) the outermost transaction's work so far and goes on
    // in the same transaction, whose locks are let go: what a run prepared in
    // it stays usable. Only at the outermost level, without savepoints open.
    void ConfirmaEContinua();
    void DesfazEContinua();
    // Changes whenever the connection or the outermost transaction begins or
    // ends: a statement prepared under one value runs only under the same.
    quint64 contexto() const { return m_contexto; }
    // A query of this module run, or a statement prepared, in a snapshot of
    // one moment or a transaction that has ended since: the engine has
    // closed its rows and runs it no more. ProximaLinha and executaPreparado
    // refuse it with these messages rather than read it as having no rows.
    bool deContextoEncerrado(const QSqlQuery &q) const;
    static QString MensagemConsultaEncerrada();
    static QString MensagemPreparadoEncerrado();

    // The snapshot a LeituraDeUmMomento began at its first read is open.
    bool emLeituraDeUmMomento() const { return m_momentoAberto; }
    // Ends that snapshot (it only read: nothing is kept); a read after it,
    // still inside the LeituraDeUmMomento, begins another.
    void EncerraMomento();

    // Next value of a generator; the name must be a plain identifier.
    qint64 GeraCodigo(const QString &gerador);

    // The companies the logged user may see (AbreEmpresasUsuario).
    const Linhas &empresas() const { return m_empresas; }
    void defineEmpresas(Linhas empresas) { m_empresas = std::move(empresas); }

    // Throws the error as ErroBanco (a lock conflict, or a row another transaction
    // deleted while this one waited on it, as the record-in-use one).
    [[noreturn]] void falha(const QSqlError &erro, const QString &sql) const;

private:
    // A write refused for a text too long for its column, or holding a
    // character the database's set lacks: thrown as ErroBanco::TextoRecusado
    // naming field and character; nothing when the error is another one.
    void recusaTexto(const QSqlError &erro, const QString &sql, const QVariantList &valores);
    // After a lost link: asks the user and reconnects. True when the statement
    // may run again (no transaction was lost with the link).
    bool recuperaConexao(const QSqlError &erro, const QString &sql);

    // Inside a LeituraDeUmMomento, a read outside a transaction first
    // begins its snapshot; anything else outside one first ends it.
    void preparaMomento(bool leitura);
    void passoDoMomento();
    // Notes the context `q` now runs under when a snapshot or a transaction
    // holds it (one that can end under it), and forgets it otherwise.
    void anotaContexto(const QSqlQuery &q);

    friend class LeituraDeUmMomento;
    int m_leiturasDeUmMomento = 0;  // LeituraDeUmMomento alive on this module
    bool m_momentoAberto = false;
    int m_passosDoMomento = 0;

    QString m_nomeConexao;
    QString m_database;
    QString m_usuario;
    QString m_senha;  // kept in memory only, for the reconnection
    Linhas m_empresas;
    int m_nivel = 0;
    quint64 m_contexto = 0;
    // By the query's result, which its copies share and a run keeps.
    QHash<const QSqlResult *, quint64> m_contextoDasConsultas;
    static constexpr qsizetype LimiteNotas = 1024;
    qsizetype m_limiteNotas = LimiteNotas;
};

// The program's data module. Aborts when none exists: a screen reached the
// database before start-up opened it.
TDm &Dm();
// Makes another data module the program's (tests, a reconnect).
void DefineDm(TDm *dm);
// The program's data module, or null before start-up made one.
TDm *DmAtual();

// Several reads that see the database as it stood when the first began,
// whatever other connections commit meanwhile (a read-only snapshot
// transaction), ended when it goes. Inside a transaction of the caller's
// the reads are that transaction's.
class LeituraInstantanea {
public:
    explicit LeituraInstantanea(TDm &dm);
    ~LeituraInstantanea();
    LeituraInstantanea(const LeituraInstantanea &) = delete;
    LeituraInstantanea &operator=(const LeituraInstantanea &) = delete;

private:
    TDm &m_dm;
    bool m_propria;
};

// The reading of one printout (a report, a list, a slip, a bill): while one
// lives, the first read outside a transaction begins a read-only snapshot
// that reserves no table and keeps no writer waiting, and every read after it
// joins it, so all the blocks of the document (its rows and the totals read
// apart) are of one moment. The snapshot lives only while the document reads:
// it ends with the last LeituraDeUmMomento of the module, and before
// anything turns to the user or writes: the document going out
// (relatorio::EmiteDocumento), a box or a question, the event loop waiting
// for the user, a write or a transaction of the program's (which then see
// the database as it stands). A read after that begins a new snapshot.
class LeituraDeUmMomento {
public:
    explicit LeituraDeUmMomento(TDm &dm);
    ~LeituraDeUmMomento();
    LeituraDeUmMomento(const LeituraDeUmMomento &) = delete;
    LeituraDeUmMomento &operator=(const LeituraDeUmMomento &) = delete;

    // For the program's data module, when there is one (a screen with no
    // database reads nothing).
    static std::optional<LeituraDeUmMomento> DoPrograma();

    // Tests drive another workstation between the blocks: `passo` is called
    // before each statement run in a snapshot with the number of those run
    // in it before (0: the snapshot has just begun; 1: the first block was
    // read); an empty function removes it.
    using PassoLeitura = std::function<void(int passo)>;
    static void DefinePasso(PassoLeitura passo);

private:
    TDm &m_dm;
};
// Ends the snapshots of every LeituraDeUmMomento of this thread (nothing is
// lost: they only read).
void EncerraLeiturasDeUmMomento();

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
