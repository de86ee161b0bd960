/*
 * Makes blocking HTTP calls, sends SMS through the configured gateway, and opens links and files
 * through a replaceable function. RequisicaoHttp and EnviaSms share envia, which waits in a local
 * event loop and returns either a status or a transport error. AbreUrl depends on two module-wide
 * functions, so DefineAbridorUrl or DefineAbridorUrlPadrao must have been called before anything
 * can open. The gateway address and the mail accounts are read from the session at each call.
 */
#include "core/network/servicos.h"

#include "core/base/carimbos.h"
#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QTime>

namespace velkor {

namespace {

// g_abridor takes precedence over g_abridorPadrao; setting it to an empty function brings the
// default back.
AbridorUrl g_abridor, g_abridorPadrao;

using Resposta = RespostaHttp;

Resposta envia(const QByteArray &metodo, const QNetworkRequest &pedido, const QByteArray &corpo = {})
{
    QNetworkAccessManager rede;
    QNetworkRequest req(pedido);
    // Qt takes milliseconds, so 30 becomes 30000. When no bytes move for that long it aborts the
    // request, which also emits finished and so ends the loop below.
    req.setTransferTimeout(EsperaServicoSegundos * 1000);
    QNetworkReply *reply = rede.sendCustomRequest(req, metodo, corpo);
    QEventLoop laco;
    QObject::connect(reply, &QNetworkReply::finished, &laco, &QEventLoop::quit);
    // A reply that has already finished will not emit the signal again, and the loop would never
    // quit. Keyboard and mouse events wait meanwhile, but timers and other events still run, so
    // code elsewhere can execute during this call.
    if (!reply->isFinished()) laco.exec(QEventLoop::ExcludeUserInputEvents);
    Resposta r;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Any status counts as an answer, 404 and 500 included, and leaves erro empty; callers must
    // check status themselves.
    if (status.isValid()) {
        r.status = status.toInt();
        r.corpo = reply->readAll();
    } else {
        r.erro = reply->errorString();
    }
    reply->deleteLater();
    return r;
}

void registraFalha(const QString &mensagem, const QString &rotina)
{
    try {
        GravaLogErro(mensagem, QString(), rotina);
    } catch (const std::exception &) {
        // a log that cannot be written must not turn a service failure into a crash
    }
}

// Encoding keeps an & or = inside a value from splitting the query: 12:30 becomes 12%3A30. The
// name is not encoded, so it must be plain ASCII with no reserved characters.
QByteArray parametro(const char *nome, const QString &valor)
{
    return QByteArray(nome) + '=' + QUrl::toPercentEncoding(valor);
}

}  // namespace

RespostaHttp RequisicaoHttp(const QByteArray &metodo, const QUrl &url, const QByteArray &corpo,
                            const QString &certificadosCA)
{
    QNetworkRequest pedido(url);
    if (!certificadosCA.trimmed().isEmpty()) {
        // Starts from the default configuration so that the extra authorities add to the system's
        // instead of replacing them.
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(certificadosCA.trimmed(), QSsl::Pem);
        pedido.setSslConfiguration(ssl);
    }
    return envia(metodo, pedido, corpo);
}

QString RecusaEnderecoHttps(const QString &endereco, const QString &servico)
{
    if (endereco.trimmed().isEmpty())
        return QStringLiteral("O endereço do serviço %1 não está configurado.").arg(servico);
    // Strict mode rejects a malformed address instead of repairing it, so the text that was
    // configured is what gets judged.
    const QUrl base(endereco.trimmed(), QUrl::StrictMode);
    if (!base.isValid() || base.host().isEmpty() || base.scheme().compare(u"https", Qt::CaseInsensitive) != 0)
        return QStringLiteral("O endereço do serviço %1 deve começar por https:// (%2).").arg(servico, endereco.trimmed());
    return {};
}

bool EnviaSms(const QString &numero, const QString &texto)
{
    const auto &s = sessao();
    const QUrl base(s.InfoCfg.Cfg_wsSms.trimmed(), QUrl::StrictMode);
    if (!base.isValid() || base.scheme().isEmpty() || base.host().isEmpty()) {
        registraFalha(QStringLiteral("SMS não enviado: endereço do serviço de SMS não configurado ou inválido"),
                      QStringLiteral("EnviaSms"));
        return false;
    }
    QString corpoSms = texto;
    // Blanks are swapped before encoding: Oi Ana travels as Oi_Ana and not as Oi%20Ana.
    corpoSms.replace(u' ', u'_');
    const QString ip = IpLocal();
    const QList<QByteArray> partes = {
        parametro("hremissao", QTime::currentTime().toString(QStringLiteral("HH:mm"))),
        parametro("destinatario", numero),
        parametro("cliente", s.InfoCfg.Cfg_CodCLiente),
        parametro("usuario", s.InfoUsuario.Usr_Nome),
        parametro("ipwan", ip),
        parametro("iplan", ip),
        parametro("computador", NomeComputador()),
        parametro("texto", corpoSms),
    };
    QUrl url(base);
    // The values are already encoded; strict parsing keeps their percent signs from being encoded
    // a second time.
    url.setQuery(QString::fromLatin1(partes.join('&')), QUrl::StrictMode);

    QNetworkRequest pedido(url);
    pedido.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    const Resposta r = envia("GET", pedido);
    // The gateway's address may carry its credentials: only the host goes to the log.
    if (!r.erro.isEmpty()) {
        registraFalha(QStringLiteral("SMS para %1 não enviado (%2): %3").arg(numero, base.host(), r.erro),
                      QStringLiteral("EnviaSms"));
        return false;
    }
    // Anything below 400 counts as sent, without a look at the body. A refusal logs at most the
    // first 200 bytes of the answer.
    if (r.status >= 400) {
        registraFalha(QStringLiteral("SMS para %1 recusado por %2: HTTP %3 %4")
                          .arg(numero, base.host())
                          .arg(r.status)
                          .arg(QString::fromUtf8(r.corpo.left(200))),
                      QStringLiteral("EnviaSms"));
        return false;
    }
    return true;
}

QUrl EnderecoMapa(const QString &logradouro, const QString &numero, const QString &cidade)
{
    // Rua A, 10 and Itu give Rua%20A%2C%2010%2CItu. Encoding the address on its own keeps an & in
    // a street name from starting a new parameter.
    const QByteArray busca = QUrl::toPercentEncoding(logradouro + QStringLiteral(", ") + numero + u',' + cidade);
    QUrl url(QStringLiteral("https://maps.google.com.br"));
    url.setPath(QStringLiteral("/maps"));
    url.setQuery(QStringLiteral("f=q&source=s_q&hl=pt-BR&geocode=&q=") + QString::fromLatin1(busca) +
                     QStringLiteral("&jsv=143c&sll=-23.186453,-46.884453&sspn=0.478436,0.545883&g=&ie=UTF8&ct=clnk&cd=1"),
                 QUrl::StrictMode);
    return url;
}

void MostraMapa(const QString &logradouro, const QString &numero, const QString &cidade)
{
    AbreUrl(EnderecoMapa(logradouro, numero, cidade));
}

void DefineAbridorUrl(AbridorUrl abridor) { g_abridor = std::move(abridor); }
void DefineAbridorUrlPadrao(AbridorUrl abridor) { g_abridorPadrao = std::move(abridor); }

bool AbreUrl(const QUrl &url)
{
    // An installed g_abridor decides alone: when it returns false the default is not tried.
    if (g_abridor) return g_abridor(url);
    return g_abridorPadrao && g_abridorPadrao(url);
}

ContaEmail ConfiguraAcbrMail() { return ContaEmailCliente(sessao().InfoMailCliente); }

ContaEmail ConfiguraIndySmtp() { return ContaEmailPadrao(sessao().InfoMail); }

}  // namespace velkor
