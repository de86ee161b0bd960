#include "core/database/dm.h"

#include "core/database/estacoesbanco.h"
#include "core/database/firebird.h"
#include "core/database/arquivolocal.h"
#include "core/database/medidascolunas.h"
#include "core/database/reabertura.h"
#include "core/database/tabelareservada.h"
#include "core/base/instalacao.h"
#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/database/perfilconexao.h"
#include "core/base/programa.h"
#include "core/base/sessao.h"
#include "core/base/sqlliterals.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>
#include <QFileInfo>
#include <QDeadlineTimer>
#include <QThread>
#include <QRegularExpression>
#include <QSqlError>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace velkor {

namespace {
TDm *g_dm = nullptr;
// The modules of this thread whose snapshot of one moment is open.
thread_local std::vector<TDm *> g_momentosAbertos;
thread_local LeituraDeUmMomento::PassoLeitura g_passoMomento;
// Each dialog has the shell's window (installed at start-up) and a
// replacement tests may set over it.
TDm::DialogoConexao g_dialogoConexao, g_dialogoConexaoPadrao;
std::function<bool()> g_avisoConexaoPerdida, g_avisoConexaoPerdidaPadrao;

const TDm::DialogoConexao &dialogoConexao()
{
    return g_dialogoConexao ? g_dialogoConexao : g_dialogoConexaoPadrao;
}

bool perguntaReconexao()
{
    if (g_avisoConexaoPerdida) return g_avisoConexaoPerdida();
    return g_avisoConexaoPerdidaPadrao && g_avisoConexaoPerdidaPadrao();
}

// A row another transaction holds, or changed or deleted (the engine's
// "erased record") while this one waited on it.
bool erroDeBloqueio(const QSqlError &erro)
{
    const QString t = erro.databaseText() + u' ' + erro.driverText();
    static const char *marcas[] = {"lock conflict", "deadlock", "update conflicts with concurrent update",
                                   "lock time-out", "concurrent transaction", "cannot update erased record"};
    for (const char *m : marcas)
        if (t.contains(QLatin1String(m), Qt::CaseInsensitive)) return true;
    return false;
}

}  // namespace

bool EsperaTabelaReservada(const QSqlError &erro, std::optional<QDeadlineTimer> &prazo)
{
    const QString t = erro.databaseText() + u' ' + erro.driverText();
    if (!t.contains(QLatin1String("Acquire lock for relation"), Qt::CaseInsensitive)) return false;
    if (!prazo) prazo.emplace(2000);
    if (prazo->hasExpired()) return false;
    QThread::msleep(10);
    return true;
}

TDm &Dm()
{
    if (!g_dm) {
        std::fputs("velkor: database used before the data module exists\n", stderr);
        std::abort();
    }
    return *g_dm;
}

void DefineDm(TDm *dm) { g_dm = dm; }
TDm *DmAtual() { return g_dm; }

TDm::TDm(const QString &nomeConexao, QObject *parent) : QObject(parent), m_nomeConexao(nomeConexao)
{
    if (!g_dm) g_dm = this;
    // No snapshot of one moment stays open while the user reads a box. Set
    // once: the dashboard builds its workers' modules off the window's thread.
    static std::once_flag ganchoDaMensagem;
    std::call_once(ganchoDaMensagem, [] { DefineAntesDaMensagem(EncerraLeiturasDeUmMomento); });
}

TDm::~TDm()
{
    Desconecta();
    if (g_dm == this) g_dm = nullptr;
}

QSqlDatabase TDm::FDConexao() const { return QSqlDatabase::database(m_nomeConexao, false); }

bool TDm::conectado() const
{
    return QSqlDatabase::contains(m_nomeConexao) && FDConexao().isOpen();
}

void TDm::ConectaBanco(const QString &database, const QString &usuario, const QString &senha)
{
    Desconecta();
    firebird::PreparaMotorPara(database);
    // A reservation taken here goes again when the engine refuses the file:
    // a run that could not open it leaves no lock file of its own beside it.
    const bool reservado = firebird::ReservadoPorEsteProcesso(database);
    if (QString motivo; !firebird::ReservaBancoLocal(database, &motivo)) throw ErroBanco(motivo, QString());
    // An engine that does not answer is told, not waited on forever.
    firebird::provaMotor(database, usuario, senha);
    // The lock policy lives in our isc_start_transaction; asking for it here
    // keeps that object linked into every program that connects.
    (void)firebird::esperaBloqueio();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_nomeConexao);
    db.setDatabaseName(database);
    db.setUserName(usuario);
    db.setPassword(senha);
    firebird::esqueceFalhaConexao();
    if (!firebird::abreConexao(db)) {
        const QSqlError erro = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_nomeConexao);
        if (!reservado) firebird::DesisteDaReservaLocal(database);
        throw ErroBanco(erro.databaseText().isEmpty() ? erro.text() : erro.databaseText(), QString(), false,
                        firebird::codigosDaUltimaConexao());
    }
    m_database = database;
    m_usuario = usuario;
    m_senha = senha;
    m_empresas = {};
    m_nivel = 0;
    m_contextoDasConsultas.clear();
    ++m_contexto;
}

void TDm::DefineDialogoConexao(DialogoConexao dialogo) { g_dialogoConexao = std::move(dialogo); }
void TDm::DefineAvisoConexaoPerdida(std::function<bool()> aviso) { g_avisoConexaoPerdida = std::move(aviso); }
void TDm::DefineJanelasPadrao(DialogoConexao dialogo, std::function<bool()> aviso)
{
    g_dialogoConexaoPadrao = std::move(dialogo);
    g_avisoConexaoPerdidaPadrao = std::move(aviso);
}

void TDm::EscolheBanco()
{
    const QString local = ArquivoBancoLocal();
    if (QFileInfo::exists(local)) {
        ConectaBanco(local, QStringLiteral("sysdba"), Instalacao::SenhaAdministradorLocal());
        return;
    }
    ConectaRegistro();
}

void TDm::ConectaRegistro()
{
    const QString sufixo = sessao().SufixoPerfil;
    const DialogoConexao &dialogo = dialogoConexao();
    // No profile yet: the dialog makes it. A profile without its database
    // connects nothing and tells nothing.
    if (!PerfilConexao::existe()) {
        if (!dialogo || !dialogo(PedidoConexao{sufixo, {}, {}})) return;
    } else if (!PerfilConexao::valor(QStringLiteral("Database"))) {
        return;
    }
    for (;;) {
        const DadosConexao d = PerfilConexao::le(sufixo);
        const QString database = d.conexao();
        try {
            ConectaBanco(database, d.usuario, d.senha);
            return;
        } catch (const ErroBanco &e) {
            Desconecta();
            // A profile that does not connect (a typo, a server renamed) is
            // corrected in the dialog, never a dead end. A link that fell or
            // a database closed for an update is no fault of the profile:
            // those are told and the program ends, as without a dialog.
            const int classe = ClasseErroConexao(e, nullptr, database);
            if (!dialogo || classe >= 4) {
                VerificaErroConexao(e, database);
                if (classe >= 1) PedeEncerramento(1);
                return;
            }
            const QString motivo =
                d.database.trimmed().isEmpty()
                    ? QStringLiteral("O perfil de conexão não diz onde está o banco de dados.")
                    : MotivoFalhaConexao(e, database);
            if (!dialogo(PedidoConexao{sufixo, d, motivo})) return;
        }
    }
}

namespace {
const QString &NaoEncontrado()
{
    static const QString t = QStringLiteral("Banco de dados não encontrado.");
    return t;
}
const QString &ComunicacaoPerdida()
{
    static const QString t = QStringLiteral("O seu computador perdeu a comunicação com o servidor.");
    return t;
}
QString SemUsuario(bool fecha)
{
    return fecha ? QStringLiteral("Verifique o usuário e senha do banco de dados, o sistema será fechado "
                                  "automaticamente.")
                 : QStringLiteral("Verifique o usuário e senha do banco de dados.");
}
QString Fechando(bool fecha) { return fecha ? QStringLiteral("\n o sistema será fechado automaticamente.") : QString(); }
QString ServidorParado(bool fecha)
{
    return QStringLiteral("Verifique se servidor de banco de dados está instalado e se está rodando corretamente:\n"
                          "> Caso seu computador não seja o servidor verifique se ele está em rede.") +
           Fechando(fecha);
}

// The server's host and port as the messages name them: Firebird's own port
// (3050) when the address names none.
std::pair<QString, QString> HostEPorta(const QString &database)
{
    QString host = firebird::servidorDoBanco(database);
    QString porta = QStringLiteral("3050");
    const qsizetype barra = host.lastIndexOf(u'/');
    if (barra >= 0) {
        porta = host.mid(barra + 1);
        host.truncate(barra);
    }
    if (host.startsWith(u'[') && host.endsWith(u']')) host = host.mid(1, host.size() - 2);
    return {host, porta};
}

// Nothing answered at the address: a wrong port or host, a server stopped,
// or a network between that does not let it through.
QString ServidorSemResposta(const QString &database, bool fecha)
{
    const auto [host, porta] = HostEPorta(database);
    const QString onde = host.isEmpty() ? QStringLiteral("O servidor de banco de dados não respondeu.")
                                        : QStringLiteral("O servidor de banco de dados não respondeu em %1, porta %2.")
                                              .arg(host, porta);
    return onde +
           QStringLiteral("\nVerifique o endereço e a porta do servidor, se ele está rodando e, caso seu computador "
                          "não seja o servidor, se ele está em rede.") +
           Fechando(fecha);
}

QString ServidorDesconhecido(const QString &database, bool fecha)
{
    return QStringLiteral("O computador \"%1\" do servidor de banco de dados não foi encontrado na rede.\n"
                          "Verifique o nome ou IP do servidor e, caso seu computador não seja o servidor, se ele "
                          "está em rede.")
               .arg(HostEPorta(database).first) +
           Fechando(fecha);
}

// The classes of a connection failure and their messages; `fecha`: the
// messages say the program ends. The engine's codes decide where the
// failure carries them; a message alone is read for the engine's words.
int classifica(const QString &mensagem, const CodigosMotor &codigos, QStringList *mensagens, const QString &database,
               bool fecha)
{
    int classe = 0;
    auto mostra = [&](const QString &texto, int c) {
        if (mensagens) mensagens->append(texto);
        classe = c;
        return c;
    };
    if (!codigos.vazio()) {
        using C = firebird::CausaFalhaConexao;
        switch (firebird::causaFalhaConexao(codigos)) {
        case C::UsuarioOuSenha: return mostra(SemUsuario(fecha), 1);
        case C::ArquivoInexistente: return mostra(NaoEncontrado(), 2);
        case C::ServidorDesconhecido: return mostra(ServidorDesconhecido(database, fecha), 3);
        case C::ServidorSemResposta: return mostra(ServidorSemResposta(database, fecha), 3);
        case C::ServidorIndisponivel: return mostra(ServidorParado(fecha), 3);
        case C::ConexaoPerdida: return mostra(ComunicacaoPerdida(), 4);
        case C::BancoFechado: return mostra(MensagemBancoFechado(database), 5);
        case C::Outra: return 0;
        }
    }

    auto tem = [&](const char *texto) { return mensagem.contains(QString::fromUtf8(texto), Qt::CaseSensitive); };
    if (tem("Your user name and password are not defined.")) mostra(SemUsuario(fecha), 1);
    // The first text is the Windows wording of a missing file; the server on
    // Linux reports the same failure in the words of the C library.
    if (tem("O sistema não pode encontrar o arquivo especificado.") || tem("No such file or directory"))
        mostra(NaoEncontrado(), 2);
    else if (tem("Unable to complete network request to host"))
        mostra(ServidorSemResposta(database, fecha), 3);
    if (tem("unavailable database")) mostra(ServidorParado(fecha), 3);
    if (tem("Error writing data to the connection") || tem("connection lost to database"))
        return mostra(ComunicacaoPerdida(), 4);
    // The engine's answer while the database is shut down to everyone but the
    // workstation that updates it.
    if (RecusaDeBancoFechado(mensagem)) return mostra(MensagemBancoFechado(database), 5);
    return classe;
}

QString motivo(const QString &mensagem, const CodigosMotor &codigos, const QString &database)
{
    QStringList mensagens;
    classifica(mensagem, codigos, &mensagens, database, false);
    if (mensagens.isEmpty() && TDm::BancoEmUsoPorOutroPrograma(mensagem))
        mensagens << QStringLiteral("O banco de dados está aberto em outro programa.");
    return mensagens.isEmpty() ? mensagem.trimmed() : mensagens.join(u'\n');
}
}  // namespace

int TDm::ClasseErroConexao(const QString &mensagem, QStringList *mensagens, const QString &database)
{
    return classifica(mensagem, {}, mensagens, database, true);
}

int TDm::ClasseErroConexao(const ErroBanco &erro, QStringList *mensagens, const QString &database)
{
    return classifica(erro.mensagem(), erro.codigos(), mensagens, database, true);
}

QString TDm::MotivoFalhaConexao(const QString &mensagem, const QString &database)
{
    return motivo(mensagem, {}, database);
}

QString TDm::MotivoFalhaConexao(const ErroBanco &erro, const QString &database)
{
    return motivo(erro.mensagem(), erro.codigos(), database);
}

bool TDm::BancoEmUsoPorOutroPrograma(const QString &mensagem)
{
    // The engine's own words: the file is locked by another engine instance,
    // or (with a shared lock table) the other program's transactions never let go.
    static const char *const textos[] = {"Database already opened with engine instance",
                                         "I/O error during \"lock\" operation", "lock time-out on wait transaction"};
    for (const char *t : textos)
        if (mensagem.contains(QLatin1String(t), Qt::CaseInsensitive)) return true;
    // Or another run of the program holds the file (ReservaBancoLocal).
    return mensagem.startsWith(firebird::MotivoBancoReservado());
}

namespace {
int mostraClasse(const QStringList &mensagens, int classe)
{
    for (const QString &m : mensagens) Mensagem(m, MsgInformacao);
    return classe;
}
}  // namespace

int TDm::VerificaErroConexao(const QString &mensagem, const QString &database)
{
    QStringList mensagens;
    return mostraClasse(mensagens, ClasseErroConexao(mensagem, &mensagens, database));
}

int TDm::VerificaErroConexao(const ErroBanco &erro, const QString &database)
{
    QStringList mensagens;
    return mostraClasse(mensagens, ClasseErroConexao(erro, &mensagens, database));
}

bool TDm::ConexaoPerdida(const QString &mensagem)
{
    static const char *marcas[] = {"connection lost to database", "Error writing data to the connection",
                                   "Error reading data from the connection", "connection shutdown",
                                   "Unable to complete network request to host"};
    for (const char *m : marcas)
        if (mensagem.contains(QLatin1String(m), Qt::CaseInsensitive)) return true;
    return false;
}

bool TDm::recuperaConexao(const QSqlError &erro, const QString &sql)
{
    const QString texto = erro.databaseText() + u' ' + erro.driverText();
    if (m_database.isEmpty() || !ConexaoPerdida(texto)) return false;
    // A worker's connection asks nothing (no window off the window's thread):
    // its statement fails and the screen that started it tells the user.
    const QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) return false;
    // A snapshot of one moment lost with the link cannot be had again: what
    // the document read before it and what it would read after it would be
    // of two moments.
    const bool perdeuTransacao = m_nivel > 0 || m_momentoAberto;
    for (;;) {
        if (!perguntaReconexao()) {
            PedeEncerramento(1);
            return false;
        }
        try {
            const QString database = m_database, usuario = m_usuario, senha = m_senha;
            ConectaBanco(database, usuario, senha);
            break;
        } catch (const ErroBanco &) {
            // still down: the question comes again
        }
    }
    ConexaoReaberta(*this);
    if (perdeuTransacao) {
        // The work of the open transaction died with the link: the caller
        // must see the failure and start again, never half of it repeated.
        try {
            GravaLogErro(texto, sql, QStringLiteral("TDm"));
        } catch (...) {
        }
        return false;
    }
    return true;
}

void TDm::Desconecta()
{
    // Ended, not only forgotten: the engine keeps an attachment that closes
    // with a transaction still open.
    EncerraMomento();
    if (!QSqlDatabase::contains(m_nomeConexao)) return;
    m_empresas = {};
    {
        QSqlDatabase db = FDConexao();
        if (db.isOpen()) {
            if (m_nivel > 0) db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_nomeConexao);
    m_nivel = 0;
    m_contextoDasConsultas.clear();
    ++m_contexto;
}

void TDm::falha(const QSqlError &erro, const QString &sql) const
{
    if (erroDeBloqueio(erro)) throw ErroBanco(ErroBanco::MensagemRegistroEmUso(), sql, true);
    QString msg = erro.databaseText().trimmed();
    if (msg.isEmpty()) msg = erro.text().trimmed();
    throw ErroBanco(msg, sql);
}

bool TDm::ApenasLeitura(const QString &sql)
{
    static const QRegularExpression inicio(QStringLiteral("^\\s*(--[^\\n]*\\n\\s*|/\\*.*?\\*/\\s*)*(select|with)\\b"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    return inicio.match(sql).hasMatch();
}

namespace {
// The texts bound as the database keeps them: plain (TextoPlano), so a curly
// quote or a dash pasted from a phone, or an accent pasted apart from its
// letter, is stored, and compared, as the plain one. A read's character the
// database cannot hold matches nothing stored and goes as "?"; a write's
// stays, for the refusal that names it. Every statement passes here: a list
// of texts already plain is returned as it came, without reading the
// statement.
struct TextosGravaveis {
    QVariantList valores;
    bool comNulo = false;  // a write's text holds a NUL, which the engine would store
};

TextosGravaveis textosGravaveis(const QVariantList &valores, const QString &sql)
{
    TextosGravaveis r{valores};
    std::optional<bool> leitura;
    for (qsizetype i = 0; i < valores.size(); ++i) {
        const QVariant &v = valores.at(i);
        if (v.typeId() != QMetaType::QString || v.isNull()) continue;
        const QString t = v.toString();
        if (TextoJaPlano(t)) continue;
        if (!leitura) leitura = TDm::ApenasLeitura(sql);
        r.valores[i] = *leitura ? TextoInformativo(t) : TextoPlano(t);
        if (!*leitura && t.contains(QChar(0))) r.comNulo = true;
    }
    return r;
}

// The engine's refusal of a text its character set cannot hold.
bool caractereRecusado(const QSqlError &erro)
{
    return erro.databaseText().contains(QLatin1String("transliterate"), Qt::CaseInsensitive);
}
}  // namespace

QSqlQuery TDm::executa(const QString &sql, const QVariantList &valoresDados, bool avancaSo)
{
    // Outside the program's transaction a read runs in a read-only one of its
    // own, ended as soon as the caller lets the query go.
    const bool leitura = m_nivel == 0 && ApenasLeitura(sql);
    if (m_nivel == 0) preparaMomento(leitura);
    if (m_momentoAberto) passoDoMomento();
    const TextosGravaveis textos = textosGravaveis(valoresDados, sql);
    const QVariantList &valores = textos.valores;
    if (textos.comNulo) {
        const RecusaDeTexto r = CaractereAlemDoBanco(*this, sql, valores);
        throw ErroBanco::TextoRecusado(r.mensagem, sql, r.campo);
    }
    std::optional<QDeadlineTimer> tabelaReservada;
    QString comando = sql;
    QVariantList ligados = valores;  // a text too long to compare, bound as its stand-in
    for (;;) {
        QSqlQuery q(FDConexao());
        q.setForwardOnly(avancaSo);
        bool ok;
        {
            firebird::LeituraSemTransacao marca(leitura);
            if (ligados.isEmpty()) {
                // Straight to the server: PSQL bodies use ":name" and must not be
                // read as placeholders.
                ok = q.exec(comando);
            } else {
                ok = q.prepare(comando);
                if (ok) {
                    for (const QVariant &v : ligados) q.addBindValue(v);
                    ok = q.exec();
                }
            }
        }
        if (ok) {
            anotaContexto(q);
            return q;
        }
        const QSqlError erro = q.lastError();
        q = QSqlQuery();
        if (EsperaTabelaReservada(erro, tabelaReservada)) continue;
        if (recuperaConexao(erro, comando)) {
            // Only a read runs again: a write may have been committed just before
            // the link fell, and running it twice would apply it twice.
            if (leitura) continue;
            throw ErroBanco(MensagemGravacaoInterrompida(), comando);
        }
        if (auto maiores = SqlComTextosMaiores(erro, comando, ligados)) {
            comando = std::move(maiores->sql);
            ligados = std::move(maiores->valores);
            continue;
        }
        // The engine does not say which column a text did not fit, nor which
        // character it could not hold.
        recusaTexto(erro, sql, valores);
        falha(erro, sql);
    }
}

namespace {
// The placeholder at `posicao` is the value of a cast ("cast(? as ...").
bool parametroConvertido(const QString &sql, qsizetype posicao)
{
    static const QRegularExpression conversao(QStringLiteral("\\bcast\\s*\\(\\s*$"),
                                              QRegularExpression::CaseInsensitiveOption);
    return conversao.match(QStringView(sql).left(posicao)).hasMatch();
}

// What follows "cast(" to compare a long text at its own length. The
// character set is spelled out (every text a read binds is held in the
// database's) so a later, longer text finds this cast again and widens it.
QString textoNoTamanho(qsizetype tamanho)
{
    return QStringLiteral("? as varchar(%1) character set ISO8859_1)").arg(tamanho);
}

// The rest of a cast textoNoTamanho wrote, its placeholder at `posicao`:
// where it ends (after its parenthesis) and the length it gives; 0 when the
// cast is another.
std::pair<qsizetype, qsizetype> restoDoTextoNoTamanho(const QString &sql, qsizetype posicao)
{
    static const QRegularExpression resto(
        QStringLiteral("\\?\\s+as\\s+varchar\\s*\\(\\s*(\\d+)\\s*\\)\\s+character\\s+set\\s+iso8859_1\\s*\\)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = resto.match(sql, posicao, QRegularExpression::NormalMatch,
                               QRegularExpression::AnchorAtOffsetMatchOption);
    if (!m.hasMatch()) return {0, 0};
    return {m.capturedEnd(), m.captured(1).toLongLong()};
}

// Where the literal, quoted name or comment starting at `i` ends (the
// position after it); `i` itself when none starts there.
qsizetype depoisDoTrecho(const QString &sql, qsizetype i)
{
    const QChar c = sql[i];
    const QChar seguinte = i + 1 < sql.size() ? sql[i + 1] : QChar();
    qsizetype fim = -1;
    if (c == u'\'' || c == u'"') fim = sql.indexOf(c, i + 1);
    else if (c == u'-' && seguinte == u'-') fim = sql.indexOf(u'\n', i + 2);
    else if (c == u'/' && seguinte == u'*') fim = std::max<qsizetype>(-1, sql.indexOf(QStringLiteral("*/"), i + 2) + 1);
    else return i;
    return fim < 0 ? sql.size() : fim + 1;
}

// What a text too long to compare is bound as: its first characters and,
// last, the first of the rest that is no blank (a blank when none is). Any
// value shorter than the stand-in compares with it as with the text (the
// engine pads the shorter side with blanks), and starts with, contains or
// equals neither.
QString textoEmLugarDe(const QString &texto)
{
    const qsizetype n = TDm::TextoComparadoMaximo;
    QString r = texto.left(n - 1);
    qsizetype outro = -1;
    for (qsizetype i = n - 1; i < texto.size() && outro < 0; ++i)
        if (texto[i] != u' ') outro = i;
    r += outro < 0 ? QChar(u' ') : texto[outro];
    return r;
}

// A placeholder of a read whose bound text is longer than the engine expected.
struct TextoLongo {
    qsizetype posicao, indice, tamanho;
    bool convertido;          // the value of a cast
    qsizetype fim, largura;   // a cast textoNoTamanho wrote: where it ends and its length; 0 for another
    bool noProprioTamanho() const { return fim > posicao && largura >= tamanho; }
};

// The bound texts longer than `esperado`, in the statement's order.
std::vector<TextoLongo> textosLongos(const QString &sql, const QVariantList &valores, qsizetype esperado)
{
    std::vector<TextoLongo> r;
    for (qsizetype i = 0, parametro = 0; i < sql.size(); ++i) {
        if (const qsizetype fim = depoisDoTrecho(sql, i); fim > i) {
            i = fim - 1;
            continue;
        }
        if (sql[i] != u'?') continue;
        const QVariant v = valores.value(parametro++);
        const qsizetype tamanho = v.typeId() == QMetaType::QString ? v.toString().size() : 0;
        if (tamanho <= esperado) continue;
        TextoLongo t{i, parametro - 1, tamanho, parametroConvertido(sql, i), 0, 0};
        if (t.convertido) std::tie(t.fim, t.largura) = restoDoTextoNoTamanho(sql, i);
        r.push_back(t);
    }
    return r;
}
}  // namespace

std::optional<TDm::TextosMaiores> TDm::SqlComTextosMaiores(const QSqlError &erro, const QString &sql,
                                                          const QVariantList &valores)
{
    static const QRegularExpression medida(QStringLiteral("string right truncation.*expected length (\\d+)"),
                                           QRegularExpression::DotMatchesEverythingOption);
    const auto m = medida.match(erro.databaseText());
    if (!m.hasMatch() || !ApenasLeitura(sql)) return std::nullopt;
    // The length it gives as actual is not always the text's (it stops at 8
    // for some comparisons): every bound text longer than expected is taken.
    const qsizetype esperado = m.captured(1).toLongLong();
    const std::vector<TextoLongo> longos = textosLongos(sql, valores, esperado);
    // The engine tells one length for the whole statement, not whose: the
    // texts it may be refusing are those longer, not yet compared at their
    // own length. A stand-in is bound only for the one of them; with shorter
    // ones beside it, those are compared at their length first and the
    // engine then tells whether the long one fits its own column.
    qsizetype recusaveis = 0, recusaveisCurtos = 0;
    for (const TextoLongo &t : longos) {
        if (t.noProprioTamanho()) continue;
        ++recusaveis;
        if (t.tamanho <= TextoComparadoMaximo) ++recusaveisCurtos;
    }
    TextosMaiores r{{}, valores};
    r.sql.reserve(sql.size() + 32);
    qsizetype copiado = 0;  // the statement up to here is in r.sql
    bool mudou = false;
    for (const TextoLongo &t : longos) {
        const QString texto = valores.at(t.indice).toString();
        qsizetype tamanho = t.tamanho;
        // Compared with a column longer than the stand-in, a long text is
        // compared whole (up to what a parameter takes). A stand-in bound
        // before is told by its own cast.
        const bool deColunaCurta =
            esperado < TextoComparadoMaximo || (t.fim > t.posicao && t.largura == TextoComparadoMaximo);
        // A pattern's '%' stands for any run of characters: no shorter text
        // matches as it does.
        if (tamanho > TextoComparadoMaximo && deColunaCurta && !texto.contains(u'%')) {
            if (recusaveis > 1 && recusaveisCurtos > 0) continue;
            if (recusaveis == 1) {
                r.valores[t.indice] = textoEmLugarDe(texto);
                tamanho = TextoComparadoMaximo;
            }
        }
        // The longest text a parameter takes on this connection (UTF-8, four
        // bytes a character): past it, the engine's refusal stands.
        constexpr qsizetype MaiorTextoLigado = 32765 / 4;
        if (tamanho > MaiorTextoLigado) continue;
        if (!t.convertido) {
            r.sql += QStringView(sql).mid(copiado, t.posicao - copiado);
            r.sql += QStringLiteral("cast(") + textoNoTamanho(tamanho);
            copiado = t.posicao + 1;
            mudou = true;
        } else if (t.fim > t.posicao && tamanho > t.largura) {
            // Run again before for a shorter text (a statement prepared once
            // and run with many): the cast grows to this one.
            r.sql += QStringView(sql).mid(copiado, t.posicao - copiado);
            r.sql += textoNoTamanho(tamanho);
            copiado = t.fim;
            mudou = true;
        } else if (r.valores[t.indice] != valores.at(t.indice)) {
            // Already as long as the stand-in: only its value changes.
            mudou = true;
        }
    }
    if (!mudou) return std::nullopt;
    r.sql += QStringView(sql).mid(copiado);
    return r;
}

void TDm::recusaTexto(const QSqlError &erro, const QString &sql, const QVariantList &valores)
{
    if (erro.databaseText().contains(QLatin1String("string right truncation"))) {
        const RecusaDeTexto excesso = TextoAlemDaColuna(*this, sql, valores);
        if (!excesso.vazia()) throw ErroBanco::TextoRecusado(excesso.mensagem, sql, excesso.campo);
    }
    if (caractereRecusado(erro)) {
        const RecusaDeTexto fora = CaractereAlemDoBanco(*this, sql, valores);
        if (!fora.vazia()) throw ErroBanco::TextoRecusado(fora.mensagem, sql, fora.campo);
    }
}

QString TDm::MensagemGravacaoInterrompida()
{
    return QStringLiteral("A conexão com o banco de dados caiu durante a gravação. "
                          "Confira se a operação foi concluída antes de repeti-la.");
}

int TDm::executaComando(const QString &sql, const QVariantList &valores)
{
    return executa(sql, valores).numRowsAffected();
}

QSqlQuery TDm::prepara(const QString &sql)
{
    // Prepared under the snapshot, the statement runs in it.
    if (m_nivel == 0) preparaMomento(ApenasLeitura(sql));
    QSqlQuery q(FDConexao());
    if (!q.prepare(sql)) falha(q.lastError(), sql);
    anotaContexto(q);
    return q;
}

int TDm::executaPreparado(QSqlQuery &q, const QVariantList &valoresDados)
{
    // The engine would refuse it for a transaction it no longer has.
    if (deContextoEncerrado(q)) throw ErroBanco(MensagemPreparadoEncerrado(), q.lastQuery());
    // A write ends the snapshot of one moment, as through executa.
    if (m_nivel == 0) preparaMomento(ApenasLeitura(q.lastQuery()));
    const TextosGravaveis textos = textosGravaveis(valoresDados, q.lastQuery());
    const QVariantList &valores = textos.valores;
    if (textos.comNulo) {
        const RecusaDeTexto r = CaractereAlemDoBanco(*this, q.lastQuery(), valores);
        throw ErroBanco::TextoRecusado(r.mensagem, q.lastQuery(), r.campo);
    }
    for (int i = 0; i < valores.size(); ++i) q.bindValue(i, valores.at(i));
    std::optional<QDeadlineTimer> tabelaReservada;
    while (!q.exec()) {
        const QSqlError erro = q.lastError();
        if (EsperaTabelaReservada(erro, tabelaReservada)) continue;
        const QString sql = q.lastQuery();
        // Prepared again as any text is compared: its next runs take short texts as well.
        if (const auto maiores = SqlComTextosMaiores(erro, sql, q.boundValues())) {
            const bool avancaSo = q.isForwardOnly();
            q = prepara(maiores->sql);
            q.setForwardOnly(avancaSo);
            for (int i = 0; i < maiores->valores.size(); ++i) q.bindValue(i, maiores->valores.at(i));
            continue;
        }
        recusaTexto(erro, sql, valores);
        falha(erro, sql);
    }
    anotaContexto(q);
    return q.numRowsAffected();
}

void TDm::IniciaTransacao()
{
    if (m_nivel == 0) {
        EncerraMomento();
        for (;;) {
            QSqlDatabase db = FDConexao();
            if (db.transaction()) break;
            const QSqlError erro = db.lastError();
            if (!recuperaConexao(erro, QStringLiteral("START TRANSACTION")))
                falha(erro, QStringLiteral("START TRANSACTION"));
        }
        ++m_contexto;
    } else {
        executa(QStringLiteral("SAVEPOINT VK_%1").arg(m_nivel));
    }
    ++m_nivel;
}

void TDm::ConfirmaTransacao()
{
    if (m_nivel == 0) return;
    if (m_nivel == 1) {
        QSqlDatabase db = FDConexao();
        m_nivel = 0;
        ++m_contexto;
        // The client hook (firebird.cpp) has already rolled a refused commit back.
        if (!db.commit()) falha(db.lastError(), QStringLiteral("COMMIT"));
        return;
    }
    --m_nivel;
    executa(QStringLiteral("RELEASE SAVEPOINT VK_%1 ONLY").arg(m_nivel));
}

void TDm::CancelaTransacao()
{
    if (m_nivel == 0) return;
    if (m_nivel == 1) {
        QSqlDatabase db = FDConexao();
        m_nivel = 0;
        ++m_contexto;
        if (!db.rollback()) falha(db.lastError(), QStringLiteral("ROLLBACK"));
        return;
    }
    --m_nivel;
    executa(QStringLiteral("ROLLBACK TO SAVEPOINT VK_%1").arg(m_nivel));
    executa(QStringLiteral("RELEASE SAVEPOINT VK_%1 ONLY").arg(m_nivel));
}

void TDm::ConfirmaEContinua()
{
    if (m_nivel != 1) throw ErroBanco(QStringLiteral("COMMIT RETAIN fora da transação principal"), QString());
    executa(QStringLiteral("COMMIT RETAIN"));
}

void TDm::DesfazEContinua()
{
    if (m_nivel != 1) throw ErroBanco(QStringLiteral("ROLLBACK RETAIN fora da transação principal"), QString());
    executa(QStringLiteral("ROLLBACK RETAIN"));
}

qint64 TDm::GeraCodigo(const QString &gerador)
{
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z0-9_$]+$"));
    const QString g = gerador.trimmed();
    if (!nome.match(g).hasMatch())
        throw ErroBanco(QStringLiteral("Nome de gerador inválido: %1").arg(g), QString());
    QSqlQuery q = executa(QStringLiteral("select gen_id(%1, 1) as numero from rdb$database").arg(g));
    if (!q.next()) falha(q.lastError(), q.lastQuery());
    return q.value(0).toLongLong();
}

LeituraInstantanea::LeituraInstantanea(TDm &dm) : m_dm(dm), m_propria(!dm.emTransacao())
{
    if (!m_propria) return;
    firebird::TransacaoInstantanea instantanea;
    m_dm.IniciaTransacao();
}

LeituraInstantanea::~LeituraInstantanea()
{
    if (!m_propria || m_dm.nivelTransacao() != 1) return;
    try {
        m_dm.CancelaTransacao();  // it wrote nothing
    } catch (...) {
        // A link fallen meanwhile ended it already.
    }
}

void TDm::preparaMomento(bool leitura)
{
    if (!leitura) {
        EncerraMomento();
        return;
    }
    if (m_momentoAberto || m_leiturasDeUmMomento == 0 || !conectado()) return;
    for (;;) {
        QSqlDatabase db = FDConexao();
        bool ok;
        {
            firebird::TransacaoInstantanea instantanea;
            ok = db.transaction();
        }
        if (ok) break;
        const QSqlError erro = db.lastError();
        if (!recuperaConexao(erro, QStringLiteral("SET TRANSACTION READ ONLY SNAPSHOT")))
            falha(erro, QStringLiteral("SET TRANSACTION READ ONLY SNAPSHOT"));
    }
    // Whatever dialog turns up (one this module does not hear of), the
    // snapshot ends when the event loop waits for the user.
    static thread_local QPointer<QAbstractEventDispatcher> vigiado;
    if (QAbstractEventDispatcher *d = QAbstractEventDispatcher::instance(); d && d != vigiado) {
        connect(d, &QAbstractEventDispatcher::aboutToBlock, d, [] { EncerraLeiturasDeUmMomento(); });
        vigiado = d;
    }
    m_momentoAberto = true;
    m_passosDoMomento = 0;
    ++m_contexto;
    g_momentosAbertos.push_back(this);
}

void TDm::anotaContexto(const QSqlQuery &q)
{
    const QSqlResult *r = q.result();
    if (!r) return;
    // Outside both a read runs in a transaction of its own, ended only with
    // the query; the address may be a dead query's, noted before.
    if (m_nivel == 0 && !m_momentoAberto) {
        m_contextoDasConsultas.remove(r);
        return;
    }
    // The queries a caller still holds are few: the notes of ended contexts
    // are let go in bulk (such a query's next row is then refused with the
    // engine's own words), the next time after as many again.
    if (m_contextoDasConsultas.size() >= m_limiteNotas) {
        for (auto n = m_contextoDasConsultas.begin(); n != m_contextoDasConsultas.end();)
            n = *n != m_contexto ? m_contextoDasConsultas.erase(n) : std::next(n);
        m_limiteNotas = std::max<qsizetype>(LimiteNotas, 2 * m_contextoDasConsultas.size());
    }
    m_contextoDasConsultas.insert(r, m_contexto);
}

bool TDm::deContextoEncerrado(const QSqlQuery &q) const
{
    const auto n = m_contextoDasConsultas.constFind(q.result());
    if (n == m_contextoDasConsultas.cend() || *n == m_contexto) return false;
    // A query of another module whose result took the address of one of
    // this module's, gone.
    return q.driver() == FDConexao().driver();
}

QString TDm::MensagemConsultaEncerrada()
{
    return QStringLiteral("A consulta não pode mais ser lida: a leitura ou a transação em que foi aberta terminou "
                          "(por uma gravação, uma mensagem ou a saída do documento) antes da sua última linha.");
}

QString TDm::MensagemPreparadoEncerrado()
{
    return QStringLiteral("O comando não pode mais ser executado: a leitura ou a transação em que foi preparado "
                          "terminou. Ele deve ser preparado de novo.");
}

void TDm::passoDoMomento()
{
    if (g_passoMomento) g_passoMomento(m_passosDoMomento);
    ++m_passosDoMomento;
}

void TDm::EncerraMomento()
{
    if (!m_momentoAberto) return;
    m_momentoAberto = false;
    ++m_contexto;
    std::erase(g_momentosAbertos, this);
    QSqlDatabase db = FDConexao();
    // Read only: a commit keeps nothing and is the engine's cheapest end; a
    // link fallen meanwhile took the snapshot with it.
    if (!db.commit()) db.rollback();
}

LeituraDeUmMomento::LeituraDeUmMomento(TDm &dm) : m_dm(dm) { ++m_dm.m_leiturasDeUmMomento; }

LeituraDeUmMomento::~LeituraDeUmMomento()
{
    if (--m_dm.m_leiturasDeUmMomento == 0) m_dm.EncerraMomento();
}

std::optional<LeituraDeUmMomento> LeituraDeUmMomento::DoPrograma()
{
    TDm *dm = DmAtual();
    if (!dm) return std::nullopt;
    return std::optional<LeituraDeUmMomento>(std::in_place, *dm);
}

void LeituraDeUmMomento::DefinePasso(PassoLeitura passo) { g_passoMomento = std::move(passo); }

void EncerraLeiturasDeUmMomento()
{
    // Each end takes its module off the list.
    while (!g_momentosAbertos.empty()) g_momentosAbertos.back()->EncerraMomento();
}

Transacao::Transacao(TDm &dm) : m_dm(dm)
{
    m_dm.IniciaTransacao();
    m_nivel = m_dm.nivelTransacao();
}

Transacao::~Transacao()
{
    if (!m_aberta || m_dm.nivelTransacao() != m_nivel) return;
    try {
        m_dm.CancelaTransacao();
    } catch (...) {
        // Nothing more can be done here: the outer level still rolls back.
    }
}

void Transacao::confirma()
{
    if (!m_aberta) return;
    m_aberta = false;
    m_dm.ConfirmaTransacao();
}

}  // namespace velkor
