/*
 * Answers HTTP requests on a loopback port with the status and body set at that moment, and
 * records each for the test to inspect. The constructor starts listening and leaves the rest to
 * socket signals, so the test's event loop must run for a request to be answered. base() gives the
 * address to call; parametros() splits a recorded target's query.
 */
#include "servidorhttp.h"

#include <QTcpSocket>
#include <QUrl>

namespace velkor::teste {

ServidorHttp::ServidorHttp()
{
    // Port 0 lets the system pick a free one.
    m_servidor.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = m_servidor.nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
                buffer->append(s->readAll());
                const auto fim = buffer->indexOf("\r\n\r\n");
                // A request may arrive in pieces: the buffer keeps them, and parsing starts over
                // at the next readyRead.
                if (fim < 0) return;
                PedidoHttp p;
                const QList<QByteArray> linhas = buffer->left(fim).split('\n');
                const QList<QByteArray> primeira = linhas[0].trimmed().split(' ');
                p.metodo = primeira.value(0);
                p.alvo = primeira.value(1);
                for (qsizetype i = 1; i < linhas.size(); ++i) {
                    const auto dp = linhas[i].indexOf(':');
                    if (dp > 0) p.cabecalhos[linhas[i].left(dp).trimmed().toLower()] = linhas[i].mid(dp + 1).trimmed();
                }
                const int tamanho = p.cabecalhos.value("content-length").toInt();
                // With a content-length of 10 and 6 body bytes in, waits for more; without that
                // header the length is 0.
                if (buffer->size() - (fim + 4) < tamanho) return;
                p.corpo = buffer->mid(fim + 4, tamanho);
                m_pedidos << p;
                const QByteArray resposta = "HTTP/1.1 " + QByteArray::number(m_status) + " X\r\nContent-Type: text/plain; charset=utf-8\r\n"
                                            "Content-Length: " + QByteArray::number(m_corpo.size()) +
                                            "\r\nConnection: close\r\n\r\n" + m_corpo;
                s->write(resposta);
                // Closes only after the pending response is written.
                s->disconnectFromHost();
            });
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

QString ServidorHttp::base() const { return QStringLiteral("http://127.0.0.1:%1").arg(porta()); }

QList<QPair<QString, QString>> parametros(const QByteArray &alvo)
{
    QList<QPair<QString, QString>> r;
    const auto q = alvo.indexOf('?');
    if (q < 0) return r;
    for (const QByteArray &par : alvo.mid(q + 1).split('&')) {
        const auto ig = par.indexOf('=');
        const QByteArray nome = ig < 0 ? par : par.left(ig);
        const QByteArray valor = ig < 0 ? QByteArray() : par.mid(ig + 1);
        // Decoded after splitting, so "a=1%262" yields the value "1&2".
        r << qMakePair(QUrl::fromPercentEncoding(nome), QUrl::fromPercentEncoding(valor));
    }
    return r;
}

}  // namespace velkor::teste
