/*
 * Delivers raw printer bytes to a file or, over one blocking HTTP POST, to a print queue.
 * EnviaTrabalhoBruto picks the route: a destination with a slash goes to gravaArquivo, any other
 * has its data wrapped by PedidoIppImpressao and sent to the address servidor() finds. The reply
 * must then pass an HTTP check and an IPP check.
 */
#include "core/network/impressaobruta.h"

#include <QSaveFile>
#include <QTcpSocket>
#include <QUrl>

#include <QtEndian>

namespace velkor {

namespace {
// Writes the tag byte, then name and value, each after its length in two big-endian bytes. For
// job-name with the value abc that is 0x42, 00 08, job-name, 00 03, abc. Neither may be longer
// than 65535 bytes.
void atributo(QByteArray &b, char tag, const QByteArray &nome, const QByteArray &valor)
{
    b.append(tag);
    char n[2];
    qToBigEndian<quint16>(quint16(nome.size()), n);
    b.append(n, 2).append(nome);
    qToBigEndian<quint16>(quint16(valor.size()), n);
    b.append(n, 2).append(valor);
}

void gravaArquivo(const QString &arquivo, const QByteArray &dados)
{
    // QSaveFile writes to a temporary file that commit() puts in place, so an earlier file
    // survives a write that falls short.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit())
        throw ErroImpressaoBruta(QStringLiteral("Não foi possível gravar em %1.").arg(arquivo));
}

// "host[:port]" of the print server.
std::pair<QString, quint16> servidor()
{
    const QString s = qEnvironmentVariable("CUPS_SERVER").trimmed();
    // A value starting with a slash is a local socket path, which this TCP client does not use, so
    // it is treated like an unset one.
    if (s.isEmpty() || s.startsWith(u'/')) return {QStringLiteral("localhost"), 631};
    const qsizetype i = s.lastIndexOf(u':');
    // print1:8631 gives print1 and port 8631; a name without a colon gets 631, the standard IPP
    // port.
    if (i > 0) return {s.left(i), quint16(s.mid(i + 1).toUInt())};
    return {s, 631};
}
}  // namespace

QByteArray PedidoIppImpressao(const QString &uriImpressora, const QString &usuario, const QString &titulo,
                              const QByteArray &dados)
{
    QByteArray b;
    b.append(char(1)).append(char(1));   // IPP 1.1
    b.append(char(0)).append(char(2));   // Print-Job
    // The length is explicit because a plain C string would end at the first zero byte.
    b.append("\0\0\0\1", 4);             // request id
    b.append(char(0x01));                // operation attributes
    // IPP requires the charset and the natural language first, in this order, with the printer's
    // URI after them.
    atributo(b, 0x47, "attributes-charset", "utf-8");
    atributo(b, 0x48, "attributes-natural-language", "pt-br");
    atributo(b, 0x45, "printer-uri", uriImpressora.toUtf8());
    atributo(b, 0x42, "requesting-user-name", usuario.isEmpty() ? QByteArray("velkor") : usuario.toUtf8());
    atributo(b, 0x42, "job-name", titulo.toUtf8());
    // This type makes CUPS pass the bytes to the printer without converting them.
    atributo(b, 0x49, "document-format", "application/vnd.cups-raw");
    b.append(char(0x03));                // end of attributes
    return b + dados;
}

void EnviaTrabalhoBruto(const QString &destino, const QByteArray &dados, const QString &titulo)
{
    if (destino.trimmed().isEmpty()) throw ErroImpressaoBruta(QStringLiteral("Nenhuma impressora informada."));
    if (destino.contains(u'/')) return gravaArquivo(destino, dados);
    const auto [host, porta] = servidor();
    // The queue's name only ever travels percent-encoded in the path.
    const QByteArray caminho = "/printers/" + QUrl::toPercentEncoding(destino);
    const QString uri = QStringLiteral("ipp://%1:%2").arg(host).arg(porta) + QString::fromLatin1(caminho);
    const QByteArray corpo = PedidoIppImpressao(uri, qEnvironmentVariable("USER"), titulo, dados);
    const QString semServidor =
        QStringLiteral("Não foi possível enviar a impressão para a impressora %1: servidor de impressão indisponível.")
            .arg(destino);
    QTcpSocket s;
    s.connectToHost(host, porta);
    if (!s.waitForConnected(5000)) throw ErroImpressaoBruta(semServidor);
    QByteArray pedido = "POST " + caminho + " HTTP/1.1\r\nHost: " + host.toUtf8() + ":" + QByteArray::number(porta) +
                        "\r\nContent-Type: application/ipp\r\nContent-Length: " + QByteArray::number(corpo.size()) +
                        "\r\nConnection: close\r\n\r\n" + corpo;
    s.write(pedido);
    if (!s.waitForBytesWritten(10000)) throw ErroImpressaoBruta(semServidor);
    // The request asks for the connection to be closed, so reading goes on until the server hangs
    // up or stays silent for 10 seconds. The readAll after the loop takes what is still buffered.
    QByteArray resposta;
    while (s.state() == QAbstractSocket::ConnectedState && s.waitForReadyRead(10000)) resposta += s.readAll();
    resposta += s.readAll();
    const qsizetype fimCabecalho = resposta.indexOf("\r\n\r\n");
    const QByteArray linhaStatus = resposta.left(resposta.indexOf("\r\n"));
    const QByteArray ipp = fimCabecalho >= 0 ? resposta.mid(fimCabecalho + 4) : QByteArray();
    if (!linhaStatus.contains(" 200") || ipp.size() < 4) throw ErroImpressaoBruta(semServidor);
    // HTTP 200 says only that the request was handled. The print result is in the IPP body: bytes
    // 0 and 1 are the version, 2 and 3 the status.
    const quint16 status = qFromBigEndian<quint16>(ipp.constData() + 2);
    if (status == 0x0406)
        throw ErroImpressaoBruta(QStringLiteral("Impressora %1 não encontrada.").arg(destino));
    // IPP statuses from 0x0000 to 0x00FF mean success, so a job accepted with warnings does not
    // throw.
    if (status > 0x00FF)
        throw ErroImpressaoBruta(
            QStringLiteral("A impressora %1 recusou a impressão (código %2).").arg(destino).arg(status, 4, 16, QChar(u'0')));
}

}  // namespace velkor
