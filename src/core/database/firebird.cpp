#include "core/database/firebird.h"

#include "core/base/erros.h"
#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/base/sinais.h"
#include "core/database/arquivolocal.h"

#include <ibase.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QThread>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <deque>
#include <chrono>
#include <functional>
#include <thread>
#include <string>
#include <vector>

namespace velkor::firebird {

namespace {
// The client library's own function of that name, which a door of ours
// hands on to (the executable's replacement hides it).
template <typename F>
F doCliente(const char *nome)
{
    auto *f = reinterpret_cast<F>(dlsym(RTLD_NEXT, nome));
    if (!f) {
        std::fprintf(stderr, "velkor: the client library has no %s\n", nome);
        std::abort();
    }
    return f;
}

std::atomic<int> g_espera{5};
thread_local bool g_somenteLeitura = false;
thread_local bool g_instantanea = false;
thread_local CodigosMotor g_falhaConexao;

// An engine that shares a file with other processes (MotorAbreArquivoSozinho)
// opens a local one only while this process holds it (ReservaParaOMotor):
// every way in passes here, whoever calls.
bool motorPodeAbrir(const QString &database, QString *motivo)
{
    return MotorAbreArquivoSozinho() || ReservaParaOMotor(database, motivo);
}

QString mensagemStatus(const ISC_STATUS *status)
{
    QString msg;
    char buf[512];
    const ISC_STATUS *p = status;
    while (fb_interpret(buf, sizeof buf, &p)) {
        if (!msg.isEmpty()) msg += QStringLiteral(" - ");
        msg += QString::fromUtf8(buf);
    }
    return msg;
}

QString entreApostrofos(const QString &s)
{
    QString t = s;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

// "host/port:path" or "host:path"; a one-letter "host" is a Windows drive. An
// IPv6 address goes in brackets: "[::1]/3050:path".
QRegularExpressionMatch partesDoBanco(const QString &database)
{
    static const QRegularExpression re(
        QStringLiteral("^((?:\\[[^\\]/\\\\]+\\]|[^:/\\\\]{2,})(?:/[^:/\\\\]+)?):(.+)$"));
    return re.match(database);
}

void poeTexto(std::string &spb, char item, const QByteArray &valor, bool doisBytes)
{
    spb += item;
    const auto n = std::size_t(valor.size());
    spb += char(n & 0xFF);
    if (doisBytes) spb += char((n >> 8) & 0xFF);
    spb.append(valor.constData(), n);
}

void poeNumero(std::string &spb, char item, ISC_ULONG valor)
{
    spb += item;
    for (int i = 0; i < 4; ++i) spb += char((valor >> (8 * i)) & 0xFF);
}

// A failure's status vector, kept past the call that told it: the client
// library reuses the space of the texts it points to.
class StatusGuardado {
public:
    bool vazio() const { return m_itens.size() <= 1; }
    const ISC_STATUS *itens() const { return m_itens.data(); }
    // Appends the items of `status` (an error told in pieces).
    void acrescenta(const ISC_STATUS *status)
    {
        m_itens.pop_back();
        for (const ISC_STATUS *p = status; *p != isc_arg_end; p += 2) {
            m_itens.push_back(p[0]);
            switch (p[0]) {
            case isc_arg_cstring:
                m_textos.emplace_back(reinterpret_cast<const char *>(p[2]), qsizetype(p[1]));
                m_itens.push_back(p[1]);
                ++p;
                break;
            case isc_arg_string:
            case isc_arg_interpreted:
            case isc_arg_sql_state:
                m_textos.emplace_back(reinterpret_cast<const char *>(p[1]));
                break;
            default:
                m_itens.push_back(p[1]);
                continue;
            }
            m_itens.push_back(reinterpret_cast<ISC_STATUS>(m_textos.back().constData()));
        }
        m_itens.push_back(isc_arg_end);
    }

    // Writes the items over `status`, which held as many (the one appended).
    void poeEm(ISC_STATUS *status) const { std::copy(m_itens.begin(), m_itens.end(), status); }

private:
    std::vector<ISC_STATUS> m_itens{isc_arg_end};
    std::deque<QByteArray> m_textos;  // a deque never moves what it holds
};

// gfix's "Summary of validation errors", which a validation that found
// something ends with in place of success; ibase.h names none of these codes.
constexpr ISC_STATUS ResumoValidacao = 335740952;

// Each count of that summary, by the engine's message code.
const AchadoValidacao *tipoDoAchado(ISC_STATUS codigo)
{
    static const struct {
        ISC_STATUS codigo;
        AchadoValidacao achado;
    } tipos[] = {
        {335740983, {QStringLiteral("registros"), false, 0}},
        {335740984, {QStringLiteral("páginas de blob"), false, 0}},
        {335740985, {QStringLiteral("páginas de dados"), false, 0}},
        {335740986, {QStringLiteral("páginas de índice"), false, 0}},
        {335740987, {QStringLiteral("páginas de ponteiros"), false, 0}},
        {335740988, {QStringLiteral("páginas de transações"), false, 0}},
        {335740989, {QStringLiteral("páginas do banco de dados"), false, 0}},
        {335741050, {QStringLiteral("páginas de inventário"), false, 0}},
        {335741051, {QStringLiteral("registros"), true, 0}},
        {335741052, {QStringLiteral("páginas de blob"), true, 0}},
        {335741053, {QStringLiteral("páginas de dados"), true, 0}},
        {335741054, {QStringLiteral("páginas de índice"), true, 0}},
        {335741055, {QStringLiteral("páginas de ponteiros"), true, 0}},
        {335741056, {QStringLiteral("páginas de transações"), true, 0}},
        {335741057, {QStringLiteral("páginas do banco de dados"), true, 0}},
        {335741058, {QStringLiteral("páginas de inventário"), true, 0}},
    };
    for (const auto &t : tipos)
        if (t.codigo == codigo) return &t.achado;
    return nullptr;
}

// The counts of a validation's summary; a status that is no summary is the
// failure of the validation itself.
std::vector<AchadoValidacao> leResumo(const ISC_STATUS *status, const QString &descricao)
{
    if (status[0] != isc_arg_gds || status[1] != ResumoValidacao) throw ErroBanco(mensagemStatus(status), descricao);
    std::vector<AchadoValidacao> achados;
    for (const ISC_STATUS *p = status + 2; *p != isc_arg_end; p += 2) {
        if (p[0] != isc_arg_gds) continue;
        AchadoValidacao a;
        if (const AchadoValidacao *tipo = tipoDoAchado(p[1])) a = *tipo;
        else {
            // A kind this table does not know: the engine's own words.
            const ISC_STATUS um[] = {isc_arg_gds, p[1], isc_arg_number, 0, isc_arg_end};
            a.descricao = mensagemStatus(um).section(u':', 0, 0).trimmed();
        }
        if (p[2] == isc_arg_number) {
            a.quantidade = long(p[3]);
            p += 2;
        }
        achados.push_back(a);
    }
    return achados;
}

// One attachment to a services manager, running one action at a time to its end.
class Servico {
public:
    Servico(const QString &database, const QString &usuario, const QString &senha)
    {
        PreparaMotorPara(database);
        if (QString motivo; !motorPodeAbrir(database, &motivo)) throw ErroBanco(motivo, database);
        const QString servidor = servidorDoBanco(database);
        m_nome = servidor.isEmpty() ? QStringLiteral("service_mgr") : servidor + QStringLiteral(":service_mgr");
        std::string spb;
        spb += char(isc_spb_version);
        spb += char(isc_spb_current_version);
        poeTexto(spb, char(isc_spb_user_name), usuario.toUtf8(), false);
        poeTexto(spb, char(isc_spb_password), senha.toUtf8(), false);
        const QByteArray nome = m_nome.toLocal8Bit();
        QString erro;
        // The failure's words are read on the thread that made them: the
        // client library keeps them with that thread.
        const auto conecta = [&] {
            ISC_STATUS_ARRAY status{};
            if (isc_service_attach(status, 0, nome.constData(), &m_handle, static_cast<unsigned short>(spb.size()),
                                   spb.data()))
                erro = mensagemStatus(status);
        };
        // A server that does not answer is told, as at a connection.
        if (servidor.isEmpty())
            conecta();
        else
            esperaPeloMotor(database, QStringLiteral("ao conectar ao serviço de manutenção do banco de dados \"%1\"")
                                          .arg(database),
                            conecta);
        if (!erro.isEmpty()) throw ErroBanco(erro, m_nome);
    }
    ~Servico()
    {
        ISC_STATUS_ARRAY status{};
        if (m_handle) isc_service_detach(status, &m_handle);
    }
    Servico(const Servico &) = delete;
    Servico &operator=(const Servico &) = delete;

    // Starts the action and reads its output until the end, each line to
    // `linha` when given. The engine's status when the action failed, empty
    // when it went well.
    StatusGuardado tenta(const std::string &acao, const std::function<void(const QString &)> &linha = {})
    {
        // The engine hands an action's failure to the first call that asks
        // after it, and forgets it: a failure still being written (such as a
        // validation's summary, count by count) comes in pieces over several
        // calls, so every piece is gathered until the action has ended. A
        // refused start keeps its status: the calls after it tell it again.
        StatusGuardado falha, naPartida, semResposta;
        ISC_STATUS_ARRAY status{};
        const bool partiu = !isc_service_start(status, &m_handle, nullptr, static_cast<unsigned short>(acao.size()),
                                               acao.data());
        if (!partiu) naPartida.acrescenta(status);
        std::vector<char> resposta(4096);
        // False when the call itself failed: no answer came with its error.
        const auto pergunta = [&](char item) {
            const char pedido[] = {item};
            std::fill(resposta.begin(), resposta.end(), char(isc_info_end));
            ISC_STATUS_ARRAY erro{};
            if (!isc_service_query(erro, &m_handle, nullptr, 0, nullptr, sizeof pedido, pedido,
                                   static_cast<unsigned short>(resposta.size()), resposta.data()))
                return true;
            const bool respondeu = resposta[0] == item;
            (respondeu ? falha : semResposta).acrescenta(erro);
            return respondeu;
        };
        const auto desfecho = [&] {
            return std::move(!falha.vazio() ? falha : !naPartida.vazio() ? naPartida : semResposta);
        };
        if (partiu) {
            for (;;) {
                if (!pergunta(isc_info_svc_line)) return desfecho();
                const char *p = resposta.data();
                if (*p != isc_info_svc_line) break;
                const auto tamanho = isc_vax_integer(p + 1, 2);
                if (tamanho == 0) break;
                if (linha) linha(QString::fromUtf8(p + 3, tamanho));
            }
        }
        // The output may end before the action has.
        for (;;) {
            if (!pergunta(isc_info_svc_running)) return desfecho();
            if (resposta[0] != isc_info_svc_running || isc_vax_integer(resposta.data() + 1, 4) == 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return desfecho();
    }
    void executa(const std::string &acao, const QString &descricao, const std::function<void(const QString &)> &linha = {})
    {
        const StatusGuardado falha = tenta(acao, linha);
        if (!falha.vazio()) throw ErroBanco(mensagemStatus(falha.itens()), descricao);
    }

private:
    QString m_nome;
    isc_svc_handle m_handle = 0;
};

// A change of the database's properties (the items after its name) by the
// services manager.
void alteraPropriedades(const QString &database, const QString &usuario, const QString &senha,
                        const std::string &itens, const QString &descricao)
{
    Servico servico(database, usuario, senha);
    std::string spb;
    spb += char(isc_action_svc_properties);
    poeTexto(spb, char(isc_spb_dbname), arquivoDoBanco(database).toLocal8Bit(), true);
    spb += itens;
    servico.executa(spb, descricao);
}
}  // namespace

LeituraSemTransacao::LeituraSemTransacao(bool ativa) : m_anterior(g_somenteLeitura) { g_somenteLeitura = ativa; }
LeituraSemTransacao::~LeituraSemTransacao() { g_somenteLeitura = m_anterior; }
bool leituraSemTransacao() { return g_somenteLeitura; }

TransacaoInstantanea::TransacaoInstantanea() : m_anterior(g_instantanea) { g_instantanea = true; }
TransacaoInstantanea::~TransacaoInstantanea() { g_instantanea = m_anterior; }

namespace {
isc_db_handle handleDaConexao(const QSqlDatabase &conexao, const char *descricao)
{
    // The Firebird driver hands out its attachment handle as the plain value.
    const QVariant h = conexao.isOpen() ? conexao.driver()->handle() : QVariant();
    if (conexao.driverName() != QLatin1String("QIBASE") || h.metaType() != QMetaType::fromType<isc_db_handle>())
        throw ErroBanco(QStringLiteral("sem conexão com o banco de dados"), QLatin1String(descricao));
    return *static_cast<const isc_db_handle *>(h.data());
}
}  // namespace

TabelasProtegidas::TabelasProtegidas(const QSqlDatabase &conexao, const QStringList &tabelas)
{
    isc_db_handle db = handleDaConexao(conexao, "RESERVING");
    std::vector<char> tpb = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_nowait};
    for (const QString &t : tabelas) {
        const QByteArray nome = t.toUpper().toLatin1();
        tpb.push_back(isc_tpb_lock_read);
        tpb.push_back(char(nome.size()));
        tpb.insert(tpb.end(), nome.begin(), nome.end());
        tpb.push_back(isc_tpb_protected);
    }
    ISC_STATUS_ARRAY status{};
    isc_tr_handle tr = 0;
    if (isc_start_transaction(status, &tr, 1, &db, static_cast<unsigned short>(tpb.size()), tpb.data())) {
        // Someone's open transaction has written to one of them.
        if (status[1] == isc_lock_conflict) return;
        throw ErroBanco(mensagemStatus(status), QStringLiteral("RESERVING ") + tabelas.join(QStringLiteral(", ")));
    }
    m_transacao = quintptr(tr);
}

TabelasProtegidas::~TabelasProtegidas() { libera(); }

void TabelasProtegidas::libera()
{
    if (!m_transacao) return;
    isc_tr_handle tr = isc_tr_handle(m_transacao);
    m_transacao = 0;
    ISC_STATUS_ARRAY status{};
    // Read only: nothing to keep; a link fallen meanwhile took the hold with it.
    if (isc_commit_transaction(status, &tr)) isc_rollback_transaction(status, &tr);
}

QString servidorDoBanco(const QString &database)
{
    const auto m = partesDoBanco(database);
    return m.hasMatch() ? m.captured(1) : QString();
}

bool bancoLocal(const QString &database) { return servidorDoBanco(database).isEmpty(); }

QString arquivoDoBanco(const QString &database)
{
    const auto m = partesDoBanco(database);
    return m.hasMatch() ? m.captured(2) : database;
}

void copiaSeguranca(const QString &database, const QString &arquivoCopia, const QString &usuario,
                    const QString &senha, bool ignoraDanos)
{
    Servico servico(database, usuario, senha);
    std::string spb;
    spb += char(isc_action_svc_backup);
    poeTexto(spb, char(isc_spb_dbname), arquivoDoBanco(database).toLocal8Bit(), true);
    poeTexto(spb, char(isc_spb_bkp_file), arquivoCopia.toLocal8Bit(), true);
    if (ignoraDanos)
        poeNumero(spb, char(isc_spb_options),
                  isc_spb_bkp_ignore_checksums | isc_spb_bkp_ignore_limbo | isc_spb_bkp_no_garbage_collect);
    servico.executa(spb, QStringLiteral("BACKUP %1").arg(database));
}

void restauraCopia(const QString &arquivoCopia, const QString &database, const QString &usuario,
                   const QString &senha)
{
    Servico servico(database, usuario, senha);
    std::string spb;
    spb += char(isc_action_svc_restore);
    poeTexto(spb, char(isc_spb_bkp_file), arquivoCopia.toLocal8Bit(), true);
    poeTexto(spb, char(isc_spb_dbname), arquivoDoBanco(database).toLocal8Bit(), true);
    poeNumero(spb, char(isc_spb_options), isc_spb_res_replace);
    servico.executa(spb, QStringLiteral("RESTORE %1").arg(database));
}

std::vector<AchadoValidacao> validaBanco(const QString &database, const QString &usuario, const QString &senha)
{
    Servico servico(database, usuario, senha);
    std::string spb;
    spb += char(isc_action_svc_repair);
    poeTexto(spb, char(isc_spb_dbname), arquivoDoBanco(database).toLocal8Bit(), true);
    poeNumero(spb, char(isc_spb_options), isc_spb_rpr_validate_db | isc_spb_rpr_full | isc_spb_rpr_check_db);
    const StatusGuardado falha = servico.tenta(spb);
    if (falha.vazio()) return {};
    std::vector<AchadoValidacao> achados = leResumo(falha.itens(), QStringLiteral("VALIDATE %1").arg(database));
    // A summary without its counts still says something was found.
    if (achados.empty())
        throw ErroBanco(QStringLiteral("o motor do banco de dados encontrou problemas, mas não disse quais; verifique de "
                                       "novo."),
                        QStringLiteral("VALIDATE %1").arg(database));
    return achados;
}

QStringList detalhesValidacao(const QString &database, const QString &usuario, const QString &senha)
{
    Servico servico(database, usuario, senha);
    std::string spb;
    spb += char(isc_action_svc_validate);
    poeTexto(spb, char(isc_spb_dbname), arquivoDoBanco(database).toLocal8Bit(), true);
    // "hh:mm:ss.cc Relation 128 (T)", "hh:mm:ss.cc Error: Page 172 wrong type ..."
    static const QRegularExpression hora(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d+\\s+"));
    static const QRegularExpression tabela(QStringLiteral("^Relation \\d+ \\((.*)\\)\\s*$"));
    QString atual;
    QStringList detalhes;
    servico.executa(spb, QStringLiteral("VALIDATE ONLINE %1").arg(database), [&](const QString &linha) {
        const QString texto = QString(linha).remove(hora).trimmed();
        const auto m = tabela.match(texto);
        if (m.hasMatch()) atual = m.captured(1).trimmed();
        else if (texto.startsWith(QLatin1String("Error:")) || texto.startsWith(QLatin1String("Warning:")))
            detalhes.append(atual.isEmpty() ? texto : QStringLiteral("Tabela %1: %2").arg(atual, texto));
    });
    return detalhes;
}

void corrigeDanos(const QString &database, const QString &usuario, const QString &senha)
{
    Servico servico(database, usuario, senha);
    std::string spb;
    spb += char(isc_action_svc_repair);
    poeTexto(spb, char(isc_spb_dbname), arquivoDoBanco(database).toLocal8Bit(), true);
    poeNumero(spb, char(isc_spb_options), isc_spb_rpr_mend_db | isc_spb_rpr_full);
    // The mend ends with the summary of what it found (and marked).
    const StatusGuardado falha = servico.tenta(spb);
    if (!falha.vazio()) leResumo(falha.itens(), QStringLiteral("MEND %1").arg(database));
}

void defineEscritaForcada(const QString &database, const QString &usuario, const QString &senha, bool forcada)
{
    std::string itens;
    itens += char(isc_spb_prp_write_mode);
    itens += char(forcada ? isc_spb_prp_wm_sync : isc_spb_prp_wm_async);
    alteraPropriedades(database, usuario, senha, itens, QStringLiteral("WRITE MODE %1").arg(database));
}

void fechaParaUmaConexao(const QString &database, const QString &usuario, const QString &senha)
{
    std::string itens;
    itens += char(isc_spb_prp_shutdown_mode);
    itens += char(isc_spb_prp_sm_single);
    // No wait: an attachment still there refuses the shutdown.
    poeNumero(itens, char(isc_spb_prp_attachments_shutdown), 0);
    alteraPropriedades(database, usuario, senha, itens, QStringLiteral("SHUTDOWN SINGLE %1").arg(database));
}

void reabreBanco(const QString &database, const QString &usuario, const QString &senha)
{
    std::string itens;
    itens += char(isc_spb_prp_online_mode);
    itens += char(isc_spb_prp_sm_normal);
    alteraPropriedades(database, usuario, senha, itens, QStringLiteral("ONLINE %1").arg(database));
}

qint64 proximaTransacao(const QSqlDatabase &conexao)
{
    isc_db_handle db = handleDaConexao(conexao, "isc_info_next_transaction");
    ISC_STATUS_ARRAY status{};
    const char pedido[] = {isc_info_next_transaction, isc_info_end};
    char resposta[32] = {};
    if (isc_database_info(status, &db, sizeof pedido, pedido, sizeof resposta, resposta))
        throw ErroBanco(mensagemStatus(status), QStringLiteral("isc_info_next_transaction"));
    if (resposta[0] != isc_info_next_transaction)
        throw ErroBanco(QStringLiteral("resposta inesperada do servidor"), QStringLiteral("isc_info_next_transaction"));
    const short tamanho = short(isc_vax_integer(resposta + 1, 2));
    return qint64(isc_portable_integer(reinterpret_cast<const ISC_UCHAR *>(resposta + 3), tamanho));
}

TransacoesAbertas transacoesAbertas(const QSqlDatabase &conexao)
{
    isc_db_handle db = handleDaConexao(conexao, "isc_info_active_transactions");
    // The last one begun before the engine's own, then the list, then the
    // last one begun after it: one apart when nothing else began between.
    const char pedido[] = {isc_info_next_transaction, isc_info_active_transactions, isc_info_next_transaction,
                           isc_info_end};
    std::vector<char> resposta(32000);
    ISC_STATUS_ARRAY status{};
    if (isc_database_info(status, &db, sizeof pedido, pedido, static_cast<short>(resposta.size()), resposta.data()))
        throw ErroBanco(mensagemStatus(status), QStringLiteral("isc_info_active_transactions"));
    TransacoesAbertas r;
    qint64 depois = 0;
    int ultimas = 0;
    const char *p = resposta.data();
    const char *const fim = p + resposta.size();
    while (p + 3 <= fim && *p != isc_info_end) {
        const char item = *p++;
        // A list longer than the answer holds: nothing can be told from it.
        if (item == isc_info_truncated) return {};
        const auto tamanho = short(isc_vax_integer(p, 2));
        p += 2;
        if (tamanho < 0 || p + tamanho > fim) return {};
        const auto valor = qint64(isc_portable_integer(reinterpret_cast<const ISC_UCHAR *>(p), tamanho));
        p += tamanho;
        if (item == isc_info_next_transaction) (ultimas++ == 0 ? r.antes : depois) = valor;
        else if (item == isc_info_active_transactions) r.abertas.push_back(valor);
    }
    std::sort(r.abertas.begin(), r.abertas.end());
    if (ultimas == 2 && depois == r.antes + 1) r.propria = depois;
    return r;
}

bool nenhumaTerminou(const TransacoesAbertas &a, const TransacoesAbertas &b)
{
    if (a.propria == 0) return false;
    const auto aberta = [&](qint64 t) { return std::binary_search(b.abertas.begin(), b.abertas.end(), t); };
    for (qint64 t : a.abertas)
        if (!aberta(t)) return false;
    for (qint64 t = a.propria + 1; t <= b.antes; ++t)
        if (!aberta(t)) return false;
    return true;
}

void defineEsperaBloqueio(int segundos) { g_espera = segundos < 0 ? 0 : segundos; }
int esperaBloqueio() { return g_espera; }

std::chrono::seconds esperaDoMotor()
{
    static const int segundos = [] {
        bool ok = false;
        const int dado = qEnvironmentVariableIntValue("VELKOR_ESPERA_MOTOR", &ok);
        return ok && dado > 0 ? dado : 30;
    }();
    return std::chrono::seconds(segundos);
}

namespace {
// Calls of esperaPeloMotor still inside the engine.
std::atomic<int> g_chamadasNoMotor{0};
std::function<bool(const QString &)> g_avisoMotorParado;

// A call run on a thread of its own (the termination signals blocked in it,
// and in the engine's threads it starts), which the caller waits for a while
// at a time (esperaPor: true once it has returned).
struct Chamada {
    std::mutex trava;
    std::condition_variable pronta;
    bool feita = false;
};
std::shared_ptr<Chamada> emOutraThread(std::function<void()> chamada)
{
    auto c = std::make_shared<Chamada>();
    SinaisBloqueados bloqueio;
    std::thread([c, chamada = std::move(chamada)] {
        chamada();
        {
            const std::lock_guard<std::mutex> g(c->trava);
            c->feita = true;
        }
        c->pronta.notify_all();
    }).detach();
    return c;
}

bool esperaPor(Chamada &c, std::chrono::seconds espera)
{
    std::unique_lock<std::mutex> g(c.trava);
    return c.pronta.wait_for(g, espera, [&] { return c.feita; });
}

bool avisaMotorParado(const QString &texto)
{
    try {
        GravaLogErro(texto, QString(), QStringLiteral("Motor do banco de dados"));
    } catch (const std::runtime_error &) {
        // No log to write to: the user is told all the same.
    }
    if (g_avisoMotorParado) return g_avisoMotorParado(texto);
    // No box off the window's thread: it goes on waiting, the log told.
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
        return true;
    return Pergunta(texto + QStringLiteral("\n\nContinuar aguardando? Se não, o sistema será fechado."));
}

// The engine's own handler of SIGTERM and SIGINT asks, before it stops the
// engine: never on a signal (the attachments would close under the program's
// threads, which go on without a database); the program ends its own way.
int recusaEncerrarNoSinal(const int motivo, const int, void *)
{
    if (motivo != fb_shutrsn_signal) return 0;
    SinalDeTerminoDoMotor(SIGTERM);
    return 1;
}

// The process's own exit status stays whichever way it ends: a run whose
// work is done is not told failed for a thread left waiting in the engine.
void aoSair(int codigo, void *)
{
    static std::atomic<bool> saiu{false};
    if (saiu.exchange(true)) return;
    if (!encerraMotor()) TerminaJa(codigo);
    RemoveTravasDaExecucao();
}

// The exit's routines run newest first, and the engine registers its own
// cleanup as it loads (at the first attach), which waits for a thread stuck
// inside it: the program's is registered again once the engine is there, so
// it comes before it. `quando`: the moment (0: the engine did not answer in
// time, 1: it answered), each one registered once.
void saiAntesDoMotor(int quando)
{
    static std::atomic<bool> feito[2]{false, false};
    if (!feito[quando].exchange(true)) ::on_exit(aoSair, nullptr);
}
}  // namespace

bool encerraMotor()
{
    // A thread waits inside the engine: the shutdown would wait for it.
    if (g_chamadasNoMotor.load() > 0) return false;
    auto resultado = std::make_shared<std::atomic<int>>(-1);
    const auto c = emOutraThread([resultado] { *resultado = fb_shutdown(5000, fb_shutrsn_app_stopped) == 0 ? 1 : 0; });
    return esperaPor(*c, std::chrono::seconds(15)) && *resultado == 1;
}

void vigiaOMotor()
{
    static std::once_flag uma;
    std::call_once(uma, [] {
        ISC_STATUS_ARRAY status{};
        fb_shutdown_callback(status, recusaEncerrarNoSinal, fb_shut_confirmation, nullptr);
        ::on_exit(aoSair, nullptr);
    });
}

namespace {
// What the user is told after `esperado` without an answer.
QString textoDaEspera(const QString &database, const QString &oQue, std::chrono::seconds esperado)
{
    const QString tempo = esperado.count() == 1 ? QStringLiteral("1 segundo")
                                                : QStringLiteral("%1 segundos").arg(esperado.count());
    if (!bancoLocal(database))
        return QStringLiteral("O servidor de banco de dados %1 não responde há %2 %3. Ele pode estar parado ou "
                              "sobrecarregado, ou a rede entre este computador e ele pode ter caído.")
            .arg(servidorDoBanco(database), tempo, oQue);
    return QStringLiteral("O motor do banco de dados local não responde há %1 %2. Ele pode estar preso por outro "
                          "programa parado que usa as mesmas travas do motor (na pasta \"%3\") ou por um disco que "
                          "não responde.")
        .arg(tempo, oQue, PastaTravasMotor());
}
}  // namespace

void esperaPeloMotor(const QString &database, const QString &oQue, const std::function<void()> &chamada)
{
    auto erro = std::make_shared<std::exception_ptr>();
    ++g_chamadasNoMotor;
    const auto c = emOutraThread([chamada, erro] {
        try {
            chamada();
        } catch (...) {
            *erro = std::current_exception();
        }
        --g_chamadasNoMotor;
    });
    for (auto esperado = esperaDoMotor(); !esperaPor(*c, esperaDoMotor()); esperado += esperaDoMotor()) {
        saiAntesDoMotor(0);
        if (!avisaMotorParado(textoDaEspera(database, oQue, esperado))) TerminaJa(EXIT_FAILURE);
    }
    saiAntesDoMotor(1);
    // The engine may have taken the signals over in that thread.
    RetomaSinaisDeTermino();
    if (*erro) std::rethrow_exception(*erro);
}

void defineAvisoMotorParado(std::function<bool(const QString &)> aviso) { g_avisoMotorParado = std::move(aviso); }

void provaMotor(const QString &database, const QString &usuario, const QString &senha)
{
    static std::mutex trava;
    static QSet<QString> provados;
    {
        const std::lock_guard<std::mutex> g(trava);
        if (!bancoLocal(database) || provados.contains(database)) return;
    }
    std::string dpb(1, char(isc_dpb_version1));
    poeTexto(dpb, char(isc_dpb_user_name), usuario.toUtf8(), false);
    poeTexto(dpb, char(isc_dpb_password), senha.toUtf8(), false);
    const QByteArray nome = QFile::encodeName(database);
    esperaPeloMotor(database, QStringLiteral("ao abrir o banco de dados \"%1\"").arg(database), [dpb, nome] {
        ISC_STATUS_ARRAY status{};
        isc_db_handle db = 0;
        if (isc_attach_database(status, short(nome.size()), nome.constData(), &db, short(dpb.size()), dpb.data()) == 0)
            isc_detach_database(status, &db);
    });
    const std::lock_guard<std::mutex> g(trava);
    provados.insert(database);
}

bool abreConexao(QSqlDatabase &db)
{
    std::optional<SinaisBloqueados> bloqueio;
    if (bancoLocal(db.databaseName())) bloqueio.emplace();
    const bool aberto = db.open();
    // The engine, loaded by the first attach, took the signals over: they go
    // back to the program before one held meanwhile is delivered.
    RetomaSinaisDeTermino();
    return aberto;
}

CodigosMotor codigosDaUltimaConexao() { return g_falhaConexao; }
void esqueceFalhaConexao() { g_falhaConexao = {}; }

bool caminhoInexistente(const CodigosMotor &c)
{
    // 2: the C library's "no such file", and Windows' "file not found"; 3
    // Windows' "path not found". A server passes on only its system's words
    // for them (a Windows server in its own language).
    static const char *const inexistente[] = {"No such file or directory",
                                              "The system cannot find the file specified.",
                                              "The system cannot find the path specified.",
                                              "O sistema não pode encontrar o arquivo especificado.",
                                              "O sistema não pode encontrar o caminho especificado."};
    if (c.sistema == 2 || c.sistema == 3) return true;
    for (const char *t : inexistente)
        if (c.textoSistema.trimmed() == QString::fromUtf8(t)) return true;
    return false;
}

CausaFalhaConexao causaFalhaConexao(const CodigosMotor &c)
{
    if (c.tem(isc_login)) return CausaFalhaConexao::UsuarioOuSenha;
    if (c.tem(isc_io_open_err) && caminhoInexistente(c)) return CausaFalhaConexao::ArquivoInexistente;
    if (c.tem(isc_net_write_err) || c.tem(isc_lost_db_connection) || c.tem(isc_conn_lost))
        return CausaFalhaConexao::ConexaoPerdida;
    if (c.tem(isc_net_lookup_err) || c.tem(isc_host_unknown)) return CausaFalhaConexao::ServidorDesconhecido;
    // Refused, timed out, or something that is no Firebird server at that
    // port: another program answers there and the engine's greeting is
    // turned away (a mail or web server's port typed).
    if (c.tem(isc_network_error) || c.tem(isc_net_connect_err) || c.tem(isc_connect_reject))
        return CausaFalhaConexao::ServidorSemResposta;
    if (c.tem(isc_unavailable)) return CausaFalhaConexao::ServidorIndisponivel;
    if (c.tem(isc_shutdown) || c.tem(isc_shutinprog)) return CausaFalhaConexao::BancoFechado;
    return CausaFalhaConexao::Outra;
}

static CodigosMotor codigosDoStatus(const ISC_STATUS *status)
{
    CodigosMotor c;
    for (const ISC_STATUS *p = status; p && *p != isc_arg_end; p += 2) {
        switch (p[0]) {
        case isc_arg_gds:
            c.erros.append(p[1]);
            break;
        case isc_arg_unix:
        case isc_arg_win32:
            if (c.sistema == 0) c.sistema = p[1];
            break;
        case isc_arg_interpreted:
            if (c.textoSistema.isEmpty()) c.textoSistema = QString::fromUtf8(reinterpret_cast<const char *>(p[1]));
            break;
        case isc_arg_cstring:
            ++p;  // length, then the text
            break;
        default:
            break;
        }
    }
    return c;
}

static void guardaFalhaConexao(const ISC_STATUS *status) { g_falhaConexao = codigosDoStatus(status); }

void criaBanco(const QString &database, const QString &usuario, const QString &senha)
{
    PreparaMotorPara(database);
    const QString sql = QStringLiteral("CREATE DATABASE %1 USER %2 PASSWORD %3 PAGE_SIZE 16384 "
                                       "DEFAULT CHARACTER SET ISO8859_1")
                            .arg(entreApostrofos(database), entreApostrofos(usuario), entreApostrofos(senha));
    const QByteArray ba = sql.toUtf8();
    const auto cria = [ba, database] {
        ISC_STATUS_ARRAY status{};
        isc_db_handle db = 0;
        isc_tr_handle tr = 0;
        if (isc_dsql_execute_immediate(status, &db, &tr, 0, ba.constData(), SQL_DIALECT_V6, nullptr)) {
            throw ErroBanco(mensagemStatus(status), QStringLiteral("CREATE DATABASE %1").arg(database), false,
                            codigosDoStatus(status));
        }
        isc_detach_database(status, &db);
    };
    esperaPeloMotor(database, QStringLiteral("ao criar o banco de dados \"%1\"").arg(database), cria);
}

void apagaBanco(const QString &database, const QString &usuario, const QString &senha)
{
    PreparaMotorPara(database);
    std::string dpb(1, char(isc_dpb_version1));
    poeTexto(dpb, char(isc_dpb_user_name), usuario.toUtf8(), false);
    poeTexto(dpb, char(isc_dpb_password), senha.toUtf8(), false);
    const QByteArray nome = database.toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    if (isc_attach_database(status, short(nome.size()), nome.constData(), &db, short(dpb.size()), dpb.data()) ||
        isc_drop_database(status, &db)) {
        const QString erro = mensagemStatus(status);
        if (db) isc_detach_database(status, &db);
        throw ErroBanco(erro, QStringLiteral("DROP DATABASE %1").arg(database));
    }
}

}  // namespace velkor::firebird

// Every transaction the Qt driver starts comes through here: the driver asks
// for the client's default (wait forever on a locked row), which would freeze a
// workstation behind another's open edit. We start read-committed transactions
// that give up after a short wait instead; a read outside the program's own
// transaction gets a read-only one, which the server never has to keep old
// record versions for. The executable exports this symbol so the driver plugin
// binds to it before the client library's own.
extern "C" ISC_STATUS ISC_EXPORT_VARARG isc_start_transaction(ISC_STATUS *status, isc_tr_handle *tr, short count, ...)
{
    struct Teb {
        isc_db_handle *db;
        long tpbLength;
        const char *tpb;
    };
    const int espera = velkor::firebird::esperaBloqueio();
    const bool leitura = velkor::firebird::leituraSemTransacao();
    std::vector<char> tpb = {isc_tpb_version3, char(leitura ? isc_tpb_read : isc_tpb_write), isc_tpb_read_committed,
                             isc_tpb_rec_version};
    if (velkor::firebird::g_instantanea) {
        // A snapshot that only reads: it waits on nothing.
        tpb = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_nowait};
    } else if (leitura) {
        tpb.push_back(isc_tpb_nowait);
    } else if (espera > 0) {
        tpb.push_back(isc_tpb_wait);
        tpb.push_back(isc_tpb_lock_timeout);
        tpb.push_back(4);
        for (int i = 0; i < 4; ++i) tpb.push_back(char((espera >> (8 * i)) & 0xFF));
    } else {
        tpb.push_back(isc_tpb_nowait);
    }

    std::vector<Teb> tebs;
    va_list args;
    va_start(args, count);
    for (short i = 0; i < count; ++i) {
        Teb teb{};
        teb.db = va_arg(args, isc_db_handle *);
        const int len = va_arg(args, int);
        const char *own = va_arg(args, const char *);
        if (len > 0 && own) {
            teb.tpbLength = len;
            teb.tpb = own;
        } else {
            teb.tpbLength = long(tpb.size());
            teb.tpb = tpb.data();
        }
        tebs.push_back(teb);
    }
    va_end(args);
    return isc_start_multiple(status, tr, count, tebs.data());
}

// And every connection opened: the driver hands on only the words of a
// failure; its codes are kept here for the one who asks (codigosDaUltimaConexao).
// A server that took the connection and does not answer is waited for as a
// local engine is (esperaPeloMotor): told, and never keeping the run from
// ending on a termination signal.
extern "C" ISC_STATUS ISC_EXPORT isc_attach_database(ISC_STATUS *status, short tamanhoNome, const ISC_SCHAR *nome,
                                                     isc_db_handle *db, short tamanhoDpb, const ISC_SCHAR *dpb)
{
    using Conecta = ISC_STATUS(ISC_EXPORT *)(ISC_STATUS *, short, const ISC_SCHAR *, isc_db_handle *, short,
                                             const ISC_SCHAR *);
    static const auto original = velkor::firebird::doCliente<Conecta>("isc_attach_database");
    const QByteArray arquivo = tamanhoNome > 0 ? QByteArray(nome, tamanhoNome) : QByteArray(nome);
    const QString database = QFile::decodeName(arquivo);
    if (QString motivo; !velkor::firebird::motorPodeAbrir(database, &motivo)) {
        // Refused as the engine refuses, in words of the program's own.
        static thread_local QByteArray texto;
        texto = motivo.toUtf8();
        status[0] = isc_arg_gds;
        status[1] = isc_random;
        status[2] = isc_arg_string;
        status[3] = ISC_STATUS(reinterpret_cast<intptr_t>(texto.constData()));
        status[4] = isc_arg_end;
        velkor::firebird::guardaFalhaConexao(status);
        return status[1];
    }
    ISC_STATUS r = 0;
    if (velkor::firebird::bancoLocal(database)) {
        r = original(status, tamanhoNome, nome, db, tamanhoDpb, dpb);
    } else {
        // The texts of a failure live with the thread that made them, which
        // ends: they are kept by this one until its next such failure.
        static thread_local velkor::firebird::StatusGuardado destaThread;
        velkor::firebird::StatusGuardado &falha = destaThread;
        falha = {};
        velkor::firebird::esperaPeloMotor(database, QStringLiteral("ao abrir o banco de dados \"%1\"").arg(database),
                                          [&] {
                                              r = original(status, tamanhoNome, nome, db, tamanhoDpb, dpb);
                                              if (r) falha.acrescenta(status);
                                          });
        if (r) falha.poeEm(status);
    }
    velkor::firebird::guardaFalhaConexao(r ? status : nullptr);
    return r;
}

// And every commit: when the engine refuses one (work it only checks at
// commit, such as a unique index over repeated values), the transaction is
// still open and keeps its locks, but the driver forgets its handle. It is
// rolled back here, keeping the commit's error for the caller.
extern "C" ISC_STATUS ISC_EXPORT isc_commit_transaction(ISC_STATUS *status, isc_tr_handle *tr)
{
    using Commit = ISC_STATUS(ISC_EXPORT *)(ISC_STATUS *, isc_tr_handle *);
    static const auto original = velkor::firebird::doCliente<Commit>("isc_commit_transaction");
    const ISC_STATUS r = original(status, tr);
    if (r && tr && *tr) {
        ISC_STATUS_ARRAY outro{};
        isc_rollback_transaction(outro, tr);
    }
    return r;
}

// And every execution of a prepared statement. The driver copies a bound
// text into a buffer of the length the engine gives the parameter (four
// bytes a character on our UTF-8 connection) and cuts a longer one there by
// bytes; the engine tells such a text as too long for what it is compared
// with or stored in ("string right truncation", which the data module
// answers as for any long text), but when the cut falls inside a letter (a
// pasted "ç" is two bytes) it refuses the value as a malformed string
// instead, and would do so even for the text handed whole, as it cuts to the
// parameter's length itself. A text cut inside a letter was longer than the
// parameter takes, and not by blanks: it is told as the engine tells a too
// long text, without running the statement.
namespace velkor::firebird {
namespace {
// Bytes a character takes at most in the engine's character sets whose
// characters can be cut: UNICODE_FSS and UTF8. 0 for the others.
int bytesPorLetra(const XSQLVAR &v)
{
    switch (v.sqlsubtype & 0xFF) {
    case 3: return 3;
    case 4: return 4;
    default: return 0;
    }
}

// The number of characters of a UTF-8 text of `n` bytes whose last one the
// driver cut; -1 when the text ends in a whole character.
qsizetype letrasAntesDoCorte(const char *texto, qsizetype n)
{
    qsizetype inicio = n;
    while (inicio > 0 && n - inicio < 3 && (uchar(texto[inicio - 1]) & 0xC0) == 0x80) --inicio;
    if (inicio == 0) return -1;
    const uchar primeiro = uchar(texto[inicio - 1]);
    const qsizetype mede = (primeiro & 0xE0) == 0xC0 ? 2 : (primeiro & 0xF0) == 0xE0 ? 3 : (primeiro & 0xF8) == 0xF0 ? 4 : 1;
    if (n - (inicio - 1) >= mede) return -1;
    qsizetype letras = 0;
    for (qsizetype i = 0; i < inicio - 1; ++i)
        if ((uchar(texto[i]) & 0xC0) != 0x80) ++letras;
    return letras;
}

// The first parameter holding a text the driver cut inside a letter: the
// characters the parameter takes and at least how many the text had.
std::optional<std::pair<qsizetype, qsizetype>> textoCortadoNaLetra(const XSQLDA *entrada)
{
    if (!entrada) return std::nullopt;
    for (int i = 0; i < entrada->sqld && i < entrada->sqln; ++i) {
        const XSQLVAR &v = entrada->sqlvar[i];
        const int tipo = v.sqltype & ~1;
        const int largura = bytesPorLetra(v);
        if ((tipo != SQL_VARYING && tipo != SQL_TEXT) || !v.sqldata || v.sqllen <= 0 || largura == 0) continue;
        if ((v.sqltype & 1) && v.sqlind && *v.sqlind < 0) continue;
        const char *dados = v.sqldata;
        if (tipo == SQL_VARYING) {
            short usados;
            std::memcpy(&usados, dados, sizeof usados);
            if (usados < v.sqllen) continue;  // it fit whole
            dados += sizeof usados;
        }
        if (const qsizetype letras = letrasAntesDoCorte(dados, v.sqllen); letras >= 0)
            return std::pair{qsizetype(v.sqllen / largura), letras + 1};
    }
    return std::nullopt;
}

// The engine's own refusal of a too long text, as it words it.
ISC_STATUS recusaTextoLongo(ISC_STATUS *status, qsizetype esperado, qsizetype real)
{
    const ISC_STATUS recusa[] = {isc_arg_gds,    isc_dsql_error,   isc_arg_gds,    isc_sqlerr,
                                 isc_arg_number, -303,             isc_arg_gds,    isc_arith_except,
                                 isc_arg_gds,    isc_string_truncation, isc_arg_gds, isc_trunc_limits,
                                 isc_arg_number, ISC_STATUS(esperado), isc_arg_number, ISC_STATUS(real),
                                 isc_arg_end};
    std::copy(std::begin(recusa), std::end(recusa), status);
    return status[1];
}
}  // namespace
}  // namespace velkor::firebird

extern "C" ISC_STATUS ISC_EXPORT isc_dsql_execute(ISC_STATUS *status, isc_tr_handle *tr, isc_stmt_handle *stmt,
                                                  unsigned short dialeto, const XSQLDA *entrada)
{
    using Executa = ISC_STATUS(ISC_EXPORT *)(ISC_STATUS *, isc_tr_handle *, isc_stmt_handle *, unsigned short,
                                             const XSQLDA *);
    static const auto original = velkor::firebird::doCliente<Executa>("isc_dsql_execute");
    if (const auto corte = velkor::firebird::textoCortadoNaLetra(entrada))
        return velkor::firebird::recusaTextoLongo(status, corte->first, corte->second);
    return original(status, tr, stmt, dialeto, entrada);
}

extern "C" ISC_STATUS ISC_EXPORT isc_dsql_execute2(ISC_STATUS *status, isc_tr_handle *tr, isc_stmt_handle *stmt,
                                                   unsigned short dialeto, const XSQLDA *entrada, const XSQLDA *saida)
{
    using Executa2 = ISC_STATUS(ISC_EXPORT *)(ISC_STATUS *, isc_tr_handle *, isc_stmt_handle *, unsigned short,
                                              const XSQLDA *, const XSQLDA *);
    static const auto original = velkor::firebird::doCliente<Executa2>("isc_dsql_execute2");
    if (const auto corte = velkor::firebird::textoCortadoNaLetra(entrada))
        return velkor::firebird::recusaTextoLongo(status, corte->first, corte->second);
    return original(status, tr, stmt, dialeto, entrada, saida);
}
