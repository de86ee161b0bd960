#include "servidorfirebird.h"

#include "bancoteste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace velkor::teste {

namespace {
const QString RaizFirebird = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");
const QString Executavel = QStringLiteral("/usr/sbin/firebird");

int portaLivre()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

QProcessEnvironment ambiente(const QString &pasta)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), pasta);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), pasta + QStringLiteral("/lock"));
    return env;
}
}  // namespace

ServidorFirebird::ServidorFirebird() = default;

ServidorFirebird::~ServidorFirebird() { para(); }

QString ServidorFirebird::database(const QString &arquivo) const
{
    const QString endereco = m_ipv6 ? QStringLiteral("[::1]") : QStringLiteral("127.0.0.1");
    return QStringLiteral("%1/%2:%3").arg(endereco).arg(m_porta).arg(arquivo);
}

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
    const QString p = m_pasta.path();
    for (const char *item : {"plugins", "UDF", "firebird.msg", "lib"})
        QFile::link(RaizFirebird + u'/' + QLatin1String(item), p + u'/' + QLatin1String(item));
    // The server will not load the character sets through a linked folder.
    QDir().mkpath(p + QStringLiteral("/intl"));
    QFile::copy(RaizFirebird + QStringLiteral("/intl/libfbintl.so"), p + QStringLiteral("/intl/libfbintl.so"));
    QFile::copy(RaizFirebird + QStringLiteral("/intl/fbintl.conf"), p + QStringLiteral("/intl/fbintl.conf"));
    QFile::copy(RaizFirebird + QStringLiteral("/plugins.conf"), p + QStringLiteral("/plugins.conf"));
    QDir().mkpath(p + QStringLiteral("/lock"));
    m_porta = portaLivre();
    QFile conf(p + QStringLiteral("/firebird.conf"));
    if (!conf.open(QIODevice::WriteOnly)) {
        *erro = QStringLiteral("firebird.conf");
        return false;
    }
    conf.write(QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = %3\nSecurityDatabase = %2/security3.fdb\n"
                              "IpcName = velkor_teste_%1\nGuardianOption = 0\n")
                   .arg(m_porta)
                   .arg(p, m_ipv6 ? QStringLiteral("::1") : QStringLiteral("127.0.0.1"))
                   .toUtf8());
    conf.close();
    QFile(p + QStringLiteral("/databases.conf")).open(QIODevice::WriteOnly);

    // The security database: created with the embedded engine of this folder.
    QProcess isql;
    isql.setProcessEnvironment(ambiente(p));
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-q")});
    if (!isql.waitForStarted(10000)) {
        *erro = QStringLiteral("isql-fb não iniciou");
        return false;
    }
    isql.write(QStringLiteral("create database '%1/security3.fdb'; create user SYSDBA password '%2'; commit; exit;\n")
                   .arg(p, senha())
                   .toUtf8());
    isql.closeWriteChannel();
    isql.waitForFinished(30000);
    if (!QFileInfo::exists(p + QStringLiteral("/security3.fdb"))) {
        *erro = QStringLiteral("base de segurança: %1").arg(QString::fromLocal8Bit(isql.readAll()));
        return false;
    }
    m_preparada = true;
    return true;
}

bool ServidorFirebird::inicia(QString *erro)
{
    if (!preparaPasta(erro)) return false;
    QProcessEnvironment env = ambiente(m_pasta.path());
    if (!m_fuso.isEmpty()) env.insert(QStringLiteral("TZ"), m_fuso);
    m_processo.setProcessEnvironment(env);
    m_processo.setProcessChannelMode(QProcess::MergedChannels);
    m_processo.start(Executavel, {});
    if (!m_processo.waitForStarted(10000)) {
        *erro = QStringLiteral("o servidor não iniciou");
        return false;
    }
    for (int i = 0; i < 100; ++i) {
        QTcpSocket s;
        s.connectToHost(m_ipv6 ? QHostAddress::LocalHostIPv6 : QHostAddress::LocalHost, quint16(m_porta));
        if (s.waitForConnected(100)) return true;
        if (m_processo.state() == QProcess::NotRunning) break;
        QThread::msleep(50);
    }
    *erro = QStringLiteral("o servidor não atendeu na porta %1: %2").arg(m_porta).arg(QString::fromLocal8Bit(m_processo.readAll()));
    para();
    return false;
}

void ServidorFirebird::para()
{
    if (m_processo.state() == QProcess::NotRunning) return;
    m_processo.kill();  // its own child only, by pid
    m_processo.waitForFinished(10000);
}

bool ServidorFirebird::rodando() const { return m_processo.state() == QProcess::Running; }

}  // namespace velkor::teste
