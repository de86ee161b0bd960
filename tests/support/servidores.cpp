/*
 * Runs each test server as a Python child process and talks to it through its standard output and
 * a temporary folder. The base constructor returns only once the port is known, so a built object
 * can be connected to at once. After that, files carry everything: `publica` and `responde` write
 * into the folder, while `recebidos` and `pedidos` read numbered files from it anew at each call.
 * Failures to start or to write are thrown as `std::runtime_error`.
 */
#include "servidores.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

namespace velkor::teste {

QString ArquivoDeApoio(const QString &nome) { return QStringLiteral(VELKOR_TESTES_APOIO "/") + nome; }

ServidorPython::ServidorPython(const QString &script, const QStringList &argumentos)
{
    QStringList args = {ArquivoDeApoio(script), QStringLiteral("--pasta"), m_pasta.path()};
    args += argumentos;
    // Keeps the script's errors in the test's own log and out of the output parsed below for the
    // port.
    m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_processo.start(QStringLiteral("/usr/bin/python3"), args);
    // However busy the machine: until it says where it listens, or ends.
    if (!m_processo.waitForStarted(-1)) throw std::runtime_error("servidor de teste não iniciou");
    QByteArray linha;
    // One read may bring only part of the line, so the pieces are joined until a line break
    // arrives; the wait fails when the script ends first.
    while (!linha.contains('\n')) {
        if (!m_processo.waitForReadyRead(-1)) throw std::runtime_error("servidor de teste não respondeu");
        linha += m_processo.readAllStandardOutput();
    }
    const QByteArray l = linha.left(linha.indexOf('\n')).trimmed();
    if (!l.startsWith("PORTA ")) throw std::runtime_error(("resposta inesperada: " + l).toStdString());
    // Skips the six characters of "PORTA ": "PORTA 40123" gives 40123.
    m_porta = l.mid(6).toInt();
}

ServidorPython::~ServidorPython()
{
    // The script gets end of file on its standard input and 5 seconds to end before it is killed.
    // This comes before the members are destroyed, as `m_pasta` then removes the folder the script
    // works in.
    m_processo.closeWriteChannel();
    if (!m_processo.waitForFinished(5000)) {
        m_processo.kill();
        m_processo.waitForFinished(2000);
    }
}

ServidorSmtp::ServidorSmtp(const QString &usuario, const QString &senha)
    : ServidorPython(QStringLiteral("smtp_sink.py"),
                     usuario.isEmpty() ? QStringList{} : QStringList{QStringLiteral("--usuario"), usuario,
                                                                      QStringLiteral("--senha"), senha})
{
}

void ServidorFtp::publica(const QString &caminho, const QByteArray &dados) const
{
    const QString completo = QDir(pasta()).filePath(caminho);
    QDir().mkpath(QFileInfo(completo).absolutePath());
    QFile f(completo);
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size())
        throw std::runtime_error("não foi possível publicar no servidor de teste");
}

QList<EmailRecebido> ServidorSmtp::recebidos() const
{
    QList<EmailRecebido> lista;
    // Messages are numbered from 1 without gaps: the first number lacking either its .eml or its
    // .json ends the list.
    for (int n = 1;; ++n) {
        QFile eml(QDir(pasta()).filePath(QStringLiteral("%1.eml").arg(n)));
        QFile env(QDir(pasta()).filePath(QStringLiteral("%1.json").arg(n)));
        if (!eml.open(QIODevice::ReadOnly) || !env.open(QIODevice::ReadOnly)) break;
        EmailRecebido e;
        e.conteudo = eml.readAll();
        const QJsonObject o = QJsonDocument::fromJson(env.readAll()).object();
        e.de = o.value(QStringLiteral("de")).toString();
        for (const auto &v : o.value(QStringLiteral("para")).toArray()) e.para.append(v.toString());
        lista.append(e);
    }
    return lista;
}

QByteArray PedidoHttps::cabecalho(const QByteArray &nome) const
{
    for (const auto &[n, v] : cabecalhos)
        if (n.compare(nome, Qt::CaseInsensitive) == 0) return v;
    return {};
}

QString ServidorHttps::certificado() const { return QDir(pasta()).filePath(QStringLiteral("servidor.crt")); }

void ServidorHttps::responde(const QString &fimDoCaminho, int status, const QString &corpo)
{
    // The same ending given again replaces its earlier answer; the others stay, since the whole
    // map is written out each time.
    m_respostas.insert(fimDoCaminho, {status, corpo});
    QJsonObject o;
    for (auto it = m_respostas.cbegin(); it != m_respostas.cend(); ++it)
        o.insert(it.key(), QJsonArray{it->first, it->second});
    QFile f(QDir(pasta()).filePath(QStringLiteral("respostas.json")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(QJsonDocument(o).toJson()) < 0)
        throw std::runtime_error("não foi possível definir a resposta do servidor de teste");
}

QList<PedidoHttps> ServidorHttps::pedidos() const
{
    QList<PedidoHttps> lista;
    for (int n = 1;; ++n) {
        QFile f(QDir(pasta()).filePath(QStringLiteral("%1.json").arg(n)));
        if (!f.open(QIODevice::ReadOnly)) break;
        const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        PedidoHttps p;
        p.metodo = o.value(QStringLiteral("metodo")).toString().toUtf8();
        p.alvo = o.value(QStringLiteral("alvo")).toString().toUtf8();
        for (const auto &c : o.value(QStringLiteral("cabecalhos")).toArray()) {
            const QJsonArray par = c.toArray();
            p.cabecalhos.append({par.at(0).toString().toUtf8(), par.at(1).toString().toUtf8()});
        }
        // The body travels as base64 because a JSON string cannot hold arbitrary bytes.
        p.corpo = QByteArray::fromBase64(o.value(QStringLiteral("corpo")).toString().toLatin1());
        lista.append(p);
    }
    return lista;
}

}  // namespace velkor::teste
