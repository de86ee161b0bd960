#include "servidorfirebird.h"

#include "bancoteste.h"

#include "core/custodia/motorlocal.h"

#include <ibase.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTest>

#include <mutex>
#include <string>

#include <csignal>
#include <unistd.h>

namespace velkor::teste {

namespace {
const QString RaizFirebird = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");
const QString Executavel = QStringLiteral("/usr/sbin/firebird");
// The user the security databases hold, with the password each server is given.
const QString Administrador = QStringLiteral("SYSDBA");

QProcessEnvironment ambiente(const QString &pasta)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), pasta);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), pasta + QStringLiteral("/lock"));
    return env;
}

// The engine's files every server folder reaches: linked, but the character
// sets copied (the server will not load them through a linked folder).
void montaRaiz(const QString &p)
{
    for (const char *item : {"plugins", "UDF", "firebird.msg", "lib"})
        QFile::link(RaizFirebird + u'/' + QLatin1String(item), p + u'/' + QLatin1String(item));
    QDir().mkpath(p + QStringLiteral("/intl"));
    QFile::copy(RaizFirebird + QStringLiteral("/intl/libfbintl.so"), p + QStringLiteral("/intl/libfbintl.so"));
    QFile::copy(RaizFirebird + QStringLiteral("/intl/fbintl.conf"), p + QStringLiteral("/intl/fbintl.conf"));
    QFile::copy(RaizFirebird + QStringLiteral("/plugins.conf"), p + QStringLiteral("/plugins.conf"));
    QDir().mkpath(p + QStringLiteral("/lock"));
}

bool escreve(const QString &arquivo, const QByteArray &conteudo)
{
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(conteudo) == conteudo.size();
}

// A security database with the administrator and `senha`, made once per
// process by the engine's own tool in a folder of its own and copied for
// each server: the tool is waited for to its end, and only a run that
// succeeded whole counts (one cut short leaves a file without the users'
// table, which a server answers with "Install incomplete").
QString modeloSeguranca(const QString &senha, QString *erro)
{
    static std::mutex trava;
    static QTemporaryDir pasta;
    static QString arquivo, falha;
    const std::lock_guard<std::mutex> g(trava);
    if (!arquivo.isEmpty() || !falha.isEmpty()) {
        *erro = falha;
        return arquivo;
    }
    const QString p = pasta.path();
    montaRaiz(p);
    const QString destino = p + QStringLiteral("/security3.fdb");
    if (!escreve(p + QStringLiteral("/firebird.conf"),
                 QStringLiteral("SecurityDatabase = %1\nIpcName = velkor_teste_seguranca_%2\n")
                     .arg(destino)
                     .arg(QCoreApplication::applicationPid())
                     .toUtf8()) ||
        !escreve(p + QStringLiteral("/databases.conf"), {})) {
        falha = QStringLiteral("firebird.conf da base de segurança");
        *erro = falha;
        return {};
    }
    QProcess isql;
    isql.setProcessEnvironment(ambiente(p));
    isql.setProcessChannelMode(QProcess::MergedChannels);
    // -b: the first error ends the tool with a failure.
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-user"), Administrador, QStringLiteral("-q"), QStringLiteral("-b")});
    if (isql.waitForStarted(-1)) {
        isql.write(QStringLiteral("create database '%1'; create user %2 password '%3'; commit; exit;\n")
                       .arg(destino, Administrador, senha)
                       .toUtf8());
        isql.closeWriteChannel();
        isql.waitForFinished(-1);
    }
    const QString saida = QString::fromLocal8Bit(isql.readAll()).trimmed();
    if (isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0 || !QFileInfo::exists(destino)) {
        falha = QStringLiteral("base de segurança (isql-fb %1): %2").arg(isql.exitCode()).arg(saida);
        *erro = falha;
        return {};
    }
    arquivo = destino;
    return arquivo;
}

// The engine's first words for a failure (enough to say why a start failed).
QString textoStatus(const ISC_STATUS *status)
{
    char buf[512] = {};
    const ISC_STATUS *p = status;
    return fb_interpret(buf, sizeof buf, &p) ? QString::fromUtf8(buf) : QString();
}

enum class Escuta { Ninguem, Servidor, Outro };

// The inodes of the sockets of 127.0.0.1 or ::1 listening on `porta`, or
// (`conectados`) connected to it from elsewhere: the kernel's tables.
QStringList socketsDaPorta(int porta, bool conectados)
{
    QStringList inodes;
    for (const char *tabela : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile f(QString::fromLatin1(tabela));
        if (!f.open(QIODevice::ReadOnly)) continue;
        f.readLine();  // the heading
        while (!f.atEnd()) {
            const QStringList c = QString::fromLatin1(f.readLine()).simplified().split(u' ');
            // sl local_address rem_address st ... inode (the tenth); 0A
            // listening, 01 established
            if (c.size() < 10 || c[3] != QLatin1String(conectados ? "01" : "0A")) continue;
            bool ok = false;
            if (c[conectados ? 2 : 1].section(u':', -1).toInt(&ok, 16) == porta && ok) inodes << c[9];
        }
    }
    return inodes;
}

// The process `pid` holds one of the sockets `inodes`.
bool temSocket(qint64 pid, const QStringList &inodes)
{
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char alvo[64] = {};
        const QByteArray caminho = fds.filePath(fd).toLocal8Bit();
        if (::readlink(caminho.constData(), alvo, sizeof alvo - 1) <= 0) continue;
        for (const QString &inode : inodes)
            if (QLatin1String(alvo) == QStringLiteral("socket:[%1]").arg(inode)) return true;
    }
    return false;
}

// Who listens on the port of 127.0.0.1 or ::1: the process `pid`, another
// one, or no one yet (the kernel's tables of sockets and the process's own).
Escuta quemEscuta(int porta, qint64 pid)
{
    const QStringList escutando = socketsDaPorta(porta, false);
    if (escutando.isEmpty()) return Escuta::Ninguem;
    return temSocket(pid, escutando) ? Escuta::Servidor : Escuta::Outro;
}

enum class Resposta { Atende, Outro, Recusa };

// Logs in to the services manager at `endereco` as the administrator and
// asks for its root folder: the server there takes logins and is the one of
// `pasta` (another test's server may have taken the port first).
Resposta pergunta(const QString &endereco, const QString &senha, const QString &pasta, QString *motivo)
{
    std::string spb;
    spb += char(isc_spb_version);
    spb += char(isc_spb_current_version);
    for (const auto &[item, valor] : {std::pair{char(isc_spb_user_name), Administrador.toUtf8()},
                                      std::pair{char(isc_spb_password), senha.toUtf8()}}) {
        spb += item;
        spb += char(valor.size());
        spb.append(valor.constData(), size_t(valor.size()));
    }
    const QByteArray nome = (endereco + QStringLiteral(":service_mgr")).toLocal8Bit();
    ISC_STATUS_ARRAY status{};
    isc_svc_handle servico = 0;
    if (isc_service_attach(status, 0, nome.constData(), &servico, static_cast<unsigned short>(spb.size()),
                           spb.data())) {
        *motivo = textoStatus(status);
        return Resposta::Recusa;
    }
    const char pedido[] = {isc_info_svc_get_env};
    char resposta[1024] = {};
    const bool respondeu =
        !isc_service_query(status, &servico, nullptr, 0, nullptr, sizeof pedido, pedido, sizeof resposta, resposta);
    ISC_STATUS_ARRAY fim{};
    isc_service_detach(fim, &servico);
    if (!respondeu || resposta[0] != isc_info_svc_get_env) {
        *motivo = textoStatus(status);
        return Resposta::Recusa;
    }
    const auto tamanho = isc_vax_integer(resposta + 1, 2);
    const QString raiz = QString::fromLocal8Bit(resposta + 3, tamanho);
    if (QDir(raiz).canonicalPath() == QDir(pasta).canonicalPath()) return Resposta::Atende;
    *motivo = QStringLiteral("outro servidor na porta (%1)").arg(raiz);
    return Resposta::Outro;
}
}  // namespace

QString ServidorFirebird::senha()
{
    // One per process: a server of another test process that took the port
    // first does not take its logins.
    static const QString s = QStringLiteral("teste-%1").arg(QRandomGenerator::global()->generate64(), 0, 36);
    return s;
}

int PortaFechada()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

ServidorFirebird::ServidorFirebird() = default;

ServidorFirebird::~ServidorFirebird() { para(); }

QString ServidorFirebird::endereco() const
{
    return QStringLiteral("%1/%2").arg(m_ipv6 ? QStringLiteral("[::1]") : QStringLiteral("127.0.0.1")).arg(m_porta);
}

QString ServidorFirebird::database(const QString &arquivo) const { return endereco() + u':' + arquivo; }

QString ServidorFirebird::copiaModelo() const
{
    const QString arquivo = pasta() + QStringLiteral("/VELKOR.FDB");
    if (!QFile::copy(TemplateBanco(), arquivo)) return {};
    QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
    return database(arquivo);
}

bool ServidorFirebird::preparaPasta(QString *erro)
{
    if (m_preparada) return true;
    if (!QFileInfo::exists(Executavel)) {
        *erro = QStringLiteral("servidor Firebird não instalado (%1)").arg(Executavel);
        return false;
    }
    // This process's own engine, set up before it first reaches a server.
    firebird::PreparaMotorLocal();
    const QString modelo = modeloSeguranca(senha(), erro);
    if (modelo.isEmpty()) return false;
    const QString p = m_pasta.path();
    montaRaiz(p);
    const QString seguranca = p + QStringLiteral("/security3.fdb");
    if (!QFile::copy(modelo, seguranca) || !escreve(p + QStringLiteral("/databases.conf"), {})) {
        *erro = QStringLiteral("não foi possível preparar a pasta do servidor");
        return false;
    }
    QFile::setPermissions(seguranca, QFile::ReadOwner | QFile::WriteOwner);
    m_preparada = true;
    return true;
}

bool ServidorFirebird::escreveConfiguracao(QString *erro)
{
    const QString p = m_pasta.path();
    m_porta = PortaFechada();
    if (escreve(p + QStringLiteral("/firebird.conf"),
                QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = %3\nSecurityDatabase = %2/security3.fdb\n"
                               "IpcName = velkor_teste_%1\nGuardianOption = 0\n")
                    .arg(m_porta)
                    .arg(p, m_ipv6 ? QStringLiteral("::1") : QStringLiteral("127.0.0.1"))
                    .toUtf8()))
        return true;
    *erro = QStringLiteral("firebird.conf");
    return false;
}

bool ServidorFirebird::inicia(QString *erro)
{
    if (!preparaPasta(erro)) return false;
    if (rodando()) return true;
    QProcessEnvironment env = ambiente(m_pasta.path());
    if (!m_fuso.isEmpty()) env.insert(QStringLiteral("TZ"), m_fuso);
    // The port is chosen free at the first start, but anyone may take it
    // before the server listens (a server that finds it taken waits for it,
    // silently): then the server starts again on another. A server started
    // again keeps its port, which the test's addresses name.
    const bool escolhePorta = m_porta == 0;
    QString motivo;
    for (int tentativa = 0; tentativa < (escolhePorta ? 5 : 1); ++tentativa) {
        if (escolhePorta && !escreveConfiguracao(erro)) return false;
        m_processo.setProcessEnvironment(env);
        m_processo.setProcessChannelMode(QProcess::MergedChannels);
        m_processo.start(Executavel, {});
        if (!m_processo.waitForStarted(-1)) {
            *erro = QStringLiteral("o servidor não iniciou: %1").arg(m_processo.errorString());
            return false;
        }
        // However busy the machine, until the server listens and answers a
        // login: a port that accepts is not yet a server that takes logins.
        int recusas = 0;
        while (m_processo.state() == QProcess::Running) {
            const Escuta e = quemEscuta(m_porta, m_processo.processId());
            if (e == Escuta::Outro) {
                motivo = QStringLiteral("porta %1 tomada por outro programa").arg(m_porta);
                break;
            }
            if (e == Escuta::Servidor) {
                const Resposta r = pergunta(endereco(), senha(), m_pasta.path(), &motivo);
                if (r == Resposta::Atende) return true;
                // A refusal answered by this server itself: given a few
                // more, then it starts again.
                if (r == Resposta::Outro || (r == Resposta::Recusa && ++recusas > 100)) break;
            }
            // Waits on the process itself: its state is only told by a wait
            // (no event loop runs here), so a server that died is seen.
            if (m_processo.waitForFinished(50)) break;
        }
        motivo += u' ' + QString::fromLocal8Bit(m_processo.readAll()).trimmed();
        para();
    }
    *erro = QStringLiteral("o servidor não atendeu na porta %1: %2").arg(m_porta).arg(motivo);
    return false;
}

void ServidorFirebird::para()
{
    if (m_processo.state() == QProcess::NotRunning) return;
    m_processo.kill();  // its own child only, by pid
    m_processo.waitForFinished(-1);
}

bool ServidorFirebird::rodando() const { return m_processo.state() == QProcess::Running; }

bool ServidorFirebird::congela() { return rodando() && ::kill(pid_t(m_processo.processId()), SIGSTOP) == 0; }

bool ServidorFirebird::descongela() { return rodando() && ::kill(pid_t(m_processo.processId()), SIGCONT) == 0; }

bool ServidorFirebird::esperaConexaoDe(qint64 pid) const
{
    return QTest::qWaitFor([&] { return temSocket(pid, socketsDaPorta(m_porta, true)); }, 60000);
}

}  // namespace velkor::teste
