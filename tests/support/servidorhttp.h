#pragma once
// A one-request-at-a-time HTTP server on 127.0.0.1 for the tests of the
// routines that call outside services.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QTcpServer>

namespace velkor::teste {

struct PedidoHttp {
    QByteArray metodo;
    QByteArray alvo;  // path and query as sent
    QMap<QByteArray, QByteArray> cabecalhos;  // names in lower case
    QByteArray corpo;
};

class ServidorHttp : public QObject {
public:
    ServidorHttp();
    quint16 porta() const { return m_servidor.serverPort(); }
    QString base() const;  // http://127.0.0.1:<port>

    void defineResposta(int status, const QByteArray &corpo) { m_status = status; m_corpo = corpo; }
    const QList<PedidoHttp> &pedidos() const { return m_pedidos; }
    void fecha() { m_servidor.close(); }

private:
    void atende();

    QTcpServer m_servidor;
    int m_status = 200;
    QByteArray m_corpo = "OK";
    QList<PedidoHttp> m_pedidos;
};

// The query parameters of a target, percent-decoded, in order.
QList<QPair<QString, QString>> parametros(const QByteArray &alvo);

}  // namespace velkor::teste
