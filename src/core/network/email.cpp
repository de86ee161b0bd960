/*
 * Builds a MIME message from a MensagemEmail and sends it over SMTP with libcurl, and also derives
 * the sending account from the mail settings. EnviaEmail has MontaMensagemEmail build the whole
 * message in memory, collects the envelope recipients, and then lets libcurl pull the bytes
 * through leDados. Header texts and addresses pass through cabecalho and endereco, so a line break
 * in them cannot start a new header. The sending blocks the calling thread, and failures come back
 * as text in ResultadoEmail.
 */
#include "core/network/email.h"

#include <curl/curl.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cstring>
#include <stdexcept>

namespace velkor {

namespace {

// Only two encodings are produced: UTF-8 when that is the charset, and Latin-1 for any other name.
// In Latin-1 "ç" (U+00E7) survives, while "€" (U+20AC) becomes "?".
QByteArray codificaTexto(const QString &texto, const QString &charset)
{
    if (charset.compare(QStringLiteral("UTF-8"), Qt::CaseInsensitive) == 0) return texto.toUtf8();
    QString t = texto;
    for (QChar &c : t)
        if (c.unicode() > 0xFF) c = u'?';
    return t.toLatin1();
}

// Accepts 0x20 to 0x7E and the tab; other control characters count as not plain, so cabecalho
// encodes them.
bool soAscii(const QString &t)
{
    for (QChar c : t)
        if (c.unicode() > 0x7E || (c.unicode() < 0x20 && c != u'\t')) return false;
    return true;
}

// A header text: plain when it is ASCII, otherwise an RFC 2047 encoded word.
QByteArray cabecalho(const QString &texto)
{
    // A line break would end the header and start another one, so it becomes a space before
    // anything else is decided.
    QString limpo = texto;
    limpo.replace(u'\r', u' ').replace(u'\n', u' ');
    if (soAscii(limpo)) return limpo.toLatin1();
    // Headers use UTF-8 whatever the charset of the body: "Olá" becomes "=?UTF-8?B?T2zDoQ==?=".
    return "=?UTF-8?B?" + limpo.toUtf8().toBase64() + "?=";
}

// Expects one bare address. Brackets and commas are removed because they would change the
// structure of the address list, so a "name <address>" entry does not survive as such.
QByteArray endereco(const QString &e)
{
    QString a = e.trimmed();
    a.remove(u'\r').remove(u'\n').remove(u'<').remove(u'>').remove(u',');
    return a.toUtf8();
}

// Blank entries are skipped, and a list with nothing else gives an empty result, which is how the
// Cc header is left out.
QByteArray listaEnderecos(const QStringList &lista)
{
    QList<QByteArray> partes;
    for (const QString &e : lista)
        if (!e.trimmed().isEmpty()) partes.append(endereco(e));
    return partes.join(", ");
}

// MIME limits base64 lines to 76 characters. 100 bytes become 136 characters, written as lines of
// 76 and 60; with two line ends that is 140 bytes, exactly what is reserved.
QByteArray base64EmLinhas(const QByteArray &dados)
{
    const QByteArray b = dados.toBase64();
    QByteArray out;
    out.reserve(b.size() + b.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b.size(); i += 76) {
        out += b.mid(i, 76);
        out += "\r\n";
    }
    return out;
}

// Goes by the file extension alone, in any letter case; the content is not examined.
QByteArray tipoDoAnexo(const QString &arquivo)
{
    const QString ext = QFileInfo(arquivo).suffix().toLower();
    if (ext == u"pdf") return "application/pdf";
    if (ext == u"jpg" || ext == u"jpeg") return "image/jpeg";
    if (ext == u"png") return "image/png";
    if (ext == u"txt") return "text/plain";
    if (ext == u"xlsx") return "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    return "application/octet-stream";
}

// The read position in a message it does not own; the byte array must outlive the transfer.
struct Leitura {
    const QByteArray *dados;
    qsizetype pos = 0;
};

// Returning 0 tells libcurl that the message is over. With a 16,384-byte buffer, a message of
// 40,000 bytes goes out as 16,384, 16,384 and 7,232, and the next call returns 0.
size_t leDados(char *buffer, size_t tamanho, size_t n, void *usuario)
{
    auto *l = static_cast<Leitura *>(usuario);
    const size_t resta = size_t(l->dados->size() - l->pos);
    const size_t qtd = std::min(resta, tamanho * n);
    std::memcpy(buffer, l->dados->constData() + l->pos, qtd);
    l->pos += qsizetype(qtd);
    return qtd;
}

}  // namespace

// Throws std::runtime_error when an attachment cannot be opened. The blind-copy recipients are
// left out of the headers on purpose: they appear only in the envelope that EnviaEmail builds.
QByteArray MontaMensagemEmail(const ContaEmail &conta, const MensagemEmail &msg)
{
    // Base64 has no underscore and the parts are all base64, so this mark cannot occur inside
    // their content.
    const QByteArray fronteira = "=_velkor_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    const QByteArray charset = msg.charset.toLatin1();
    QByteArray m;
    const QByteArray de = endereco(conta.remetente);
    m += "From: " + (conta.nomeRemetente.trimmed().isEmpty() ? de : cabecalho(conta.nomeRemetente.trimmed()) + " <" + de + ">") + "\r\n";
    m += "To: " + listaEnderecos(msg.para) + "\r\n";
    if (!listaEnderecos(msg.copia).isEmpty()) m += "Cc: " + listaEnderecos(msg.copia) + "\r\n";
    m += "Subject: " + cabecalho(msg.assunto) + "\r\n";
    m += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    m += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::Id128) + "@velkor>\r\n";
    m += "MIME-Version: 1.0\r\n";
    // The empty line after this header ends the message headers; each part below ends its own
    // headers the same way.
    m += "Content-Type: multipart/mixed; boundary=\"" + fronteira + "\"\r\n\r\n";

    m += "--" + fronteira + "\r\n";
    m += "Content-Type: text/plain; charset=" + charset + "\r\n";
    m += "Content-Transfer-Encoding: base64\r\n\r\n";
    m += base64EmLinhas(codificaTexto(msg.texto, msg.charset));

    for (const QString &anexo : msg.anexos) {
        QFile f(anexo);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(QStringLiteral("Anexo não encontrado: %1").arg(anexo).toStdString());
        // The name goes between double quotes, so a quote inside it would close the value early:
        // a"b.pdf is sent as a'b.pdf.
        const QByteArray nome = cabecalho(QFileInfo(anexo).fileName()).replace('"', '\'');
        m += "--" + fronteira + "\r\n";
        m += "Content-Type: " + tipoDoAnexo(anexo) + "; name=\"" + nome + "\"\r\n";
        m += "Content-Transfer-Encoding: base64\r\n";
        m += "Content-Disposition: attachment; filename=\"" + nome + "\"\r\n\r\n";
        m += base64EmLinhas(f.readAll());
    }
    // The two extra hyphens mark the end of the last part.
    m += "--" + fronteira + "--\r\n";
    return m;
}

// The message is built first, so a missing attachment is reported before any connection is made.
ResultadoEmail EnviaEmail(const ContaEmail &conta, const MensagemEmail &msg)
{
    ResultadoEmail r;
    QByteArray corpo;
    try {
        corpo = MontaMensagemEmail(conta, msg);
    } catch (const std::exception &e) {
        r.erro = QString::fromUtf8(e.what());
        return r;
    }
    QStringList destinos;
    // All three lists become envelope recipients, which is what makes the blind copies arrive.
    // Repeated addresses are not merged.
    for (const QStringList *l : {&msg.para, &msg.copia, &msg.copiaOculta})
        for (const QString &e : *l)
            if (!e.trimmed().isEmpty()) destinos.append(QString::fromUtf8(endereco(e)));
    if (destinos.isEmpty()) {
        r.erro = QStringLiteral("Nenhum destinatário informado.");
        return r;
    }

    static const bool iniciado = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)iniciado;
    CURL *curl = curl_easy_init();
    if (!curl) {
        r.erro = QStringLiteral("Falha ao iniciar o envio de e-mail.");
        return r;
    }
    const QByteArray url = QStringLiteral("%1://%2:%3")
                               .arg(conta.ssl ? QStringLiteral("smtps") : QStringLiteral("smtp"), conta.host.trimmed())
                               .arg(conta.porta)
                               .toUtf8();
    const QByteArray de = "<" + endereco(conta.remetente) + ">";
    const QByteArray usuario = conta.usuario.toUtf8();
    const QByteArray senha = conta.senha.toUtf8();
    const QByteArray ca = conta.arquivoCertificadosCA.toUtf8();
    curl_slist *rcpt = nullptr;
    // libcurl copies each text into the list, so the temporary string may go; the list itself is
    // not copied and has to last until the transfer ends.
    for (const QString &d : destinos) rcpt = curl_slist_append(rcpt, ("<" + d.toUtf8() + ">").constData());
    Leitura leitura{&corpo};
    char erroCurl[CURL_ERROR_SIZE] = {0};

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, de.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    // An account without a user name sends without logging in.
    if (!usuario.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, senha.constData());
    }
    // Requires the upgrade to TLS: if the server does not offer it, the sending fails instead of
    // going on in clear.
    if (conta.tls) curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    if (!ca.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, leDados);
    curl_easy_setopt(curl, CURLOPT_READDATA, &leitura);
    // Makes libcurl send a mail whose content comes from the read callback.
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 300L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, erroCurl);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);

    const CURLcode res = curl_easy_perform(curl);
    if (res == CURLE_OK) {
        r.enviado = true;
    } else {
        r.erro = QString::fromUtf8(erroCurl[0] ? erroCurl : curl_easy_strerror(res));
    }
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);
    return r;
}

// The login doubles as the sender here, in lower case, so this suits accounts whose user name is
// the mail address itself.
ContaEmail ContaEmailCliente(const TInfoMail &info)
{
    ContaEmail c;
    c.host = info.Mail_host;
    c.porta = info.Mail_Port;
    c.usuario = info.Mail_userName;
    c.senha = info.Mail_password;
    c.ssl = info.Mail_SSL;
    c.tls = info.Mail_TLS;
    c.remetente = info.Mail_userName.toLower();
    return c;
}

// Starts from the client account and replaces only the sender. A Mail_text made only of spaces
// counts as empty and falls back to Mail_Adress, which endereco trims when the message is built.
ContaEmail ContaEmailPadrao(const TInfoMail &info)
{
    ContaEmail c = ContaEmailCliente(info);
    // The sender text is set after the address and holds the address itself,
    // so it decides who the mail comes from.
    c.remetente = info.Mail_text.trimmed().isEmpty() ? info.Mail_Adress : info.Mail_text.trimmed();
    return c;
}

}  // namespace velkor
