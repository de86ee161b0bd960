#pragma once
// Real peers on 127.0.0.1 for the tests, started and stopped by the test.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace velkor::teste {

// Runs one of our python helper scripts (Debian's python, which has the
// server libraries) and waits for its "PORTA n" line.
class ServidorPython {
public:
    ServidorPython(const QString &script, const QStringList &argumentos);
    ~ServidorPython();
    int porta() const { return m_porta; }
    QString pasta() const { return m_pasta.path(); }

private:
    QTemporaryDir m_pasta;
    QProcess m_processo;
    int m_porta = 0;
};

struct EmailRecebido {
    QString de;
    QStringList para;  // envelope recipients
    QByteArray conteudo;
};

// SMTP sink; with a user, it requires AUTH with that user and password.
class ServidorSmtp : public ServidorPython {
public:
    explicit ServidorSmtp(const QString &usuario = {}, const QString &senha = {});
    QList<EmailRecebido> recebidos() const;
};

// FTP server serving its folder (pasta()) to user "velkor", password "v1e2k3".
class ServidorFtp : public ServidorPython {
public:
    ServidorFtp() : ServidorPython(QStringLiteral("ftp_server.py"), {}) {}
    QString url() const { return QStringLiteral("ftp://127.0.0.1:%1").arg(porta()); }
    // Writes a file under the served folder (sub-folders created).
    void publica(const QString &caminho, const QByteArray &dados) const;
};

// An HTTPS server with a self-signed certificate of its own, made when it
// starts: a client trusts it only when pointed at certificado().
struct PedidoHttps {
    QByteArray metodo;
    QByteArray alvo;
    QList<QPair<QByteArray, QByteArray>> cabecalhos;  // as sent, in order
    QByteArray corpo;
    QByteArray cabecalho(const QByteArray &nome) const;  // first of that name, any case
};
class ServidorHttps : public ServidorPython {
public:
    ServidorHttps() : ServidorPython(QStringLiteral("https_peer.py"), {}) {}
    QString url() const { return QStringLiteral("https://127.0.0.1:%1").arg(porta()); }
    QString certificado() const;
    // The answer to every path ending in `fimDoCaminho` from now on.
    void responde(const QString &fimDoCaminho, int status, const QString &corpo);
    QList<PedidoHttps> pedidos() const;

private:
    QMap<QString, QPair<int, QString>> m_respostas;
};

// Path of a file of tests/support.
QString ArquivoDeApoio(const QString &nome);

}  // namespace velkor::teste
