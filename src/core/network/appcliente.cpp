/*
 * Posts requests to the client-app web service over HTTPS and turns each outcome into a
 * RespostaAppCliente. The three send methods of ClienteAppCliente first run their refusal checks,
 * then build their own headers and body and hand both to posta, which does the whole libcurl
 * exchange. A refused address, a missing client code or a transport failure comes back as text in
 * erro, while an HTTP error status comes back in status with the service's own text. The client
 * keeps no connection between calls; what the calls share is the configuration given at
 * construction.
 */
#include "core/network/appcliente.h"

#include "core/base/cifra.h"
#include "core/base/instalacao.h"
#include "core/base/sessao.h"
#include "core/network/servicos.h"

#include <curl/curl.h>

#include <memory>

namespace velkor {

namespace {

// Seconds to connect and for the whole exchange.
constexpr long EsperaConexao = 30;
// This covers the whole transfer, connecting included, so a slow connection leaves less of the 120
// seconds for the answer.
constexpr long EsperaTotal = 120;
// An answer of the service is a short text; more is not read.
constexpr qsizetype LimiteResposta = 1 << 20;

// libcurl calls this for each block received and aborts the transfer when the count returned
// differs from the count offered. An answer over the limit is therefore an error, never a cut
// text: with 1,040,000 bytes held, a block of 16,384 would make 1,056,384, above 1,048,576, and 0
// is returned.
size_t recebe(char *dados, size_t tamanho, size_t n, void *usuario)
{
    auto *destino = static_cast<QByteArray *>(usuario);
    const qsizetype qtd = qsizetype(tamanho * n);
    if (destino->size() + qtd > LimiteResposta) return 0;
    destino->append(dados, qtd);
    return size_t(qtd);
}

// Owns the header list and frees it when the sending method ends. Pass it by reference: a copy
// would hold the same pointer and free the list twice.
struct Cabecalhos {
    curl_slist *lista = nullptr;
    ~Cabecalhos() { curl_slist_free_all(lista); }
    void inclui(const char *linha) { lista = curl_slist_append(lista, linha); }
};

// Runs one POST and waits for it, so the calling thread blocks for up to EsperaTotal. The caller
// must have checked the address already. A 404 or 500 is not a failure here: erro stays empty and
// status carries the code, which ok() then judges.
RespostaAppCliente posta(const ClienteAppCliente &cliente, const QUrl &destino, const QByteArray &corpo,
                         const Cabecalhos &cabecalhos, bool segueRedirecionamento)
{
    RespostaAppCliente r;

    static const bool iniciado = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)iniciado;
    // The handle is released on every return path below, the early ones included.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        r.erro = QStringLiteral("Falha ao iniciar a conexão com o serviço do aplicativo.");
        return r;
    }
    CURL *c = curl.get();
    const QByteArray url = destino.toEncoded();
    const QByteArray ca = cliente.configuracao().certificadosCA.trimmed().toLocal8Bit();
    QByteArray resposta;
    char erroCurl[CURL_ERROR_SIZE] = {0};

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // https only, redirects included: nothing of a member may leave in clear.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    // Only the form post asks for redirects; for the other calls a 3xx answer ends the exchange
    // and shows as its status, which ok() rejects.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, segueRedirecionamento ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // libcurl keeps only the pointer to the body, so corpo has to stay alive and unchanged until
    // the transfer ends. The explicit size below keeps a zero byte from ending the body early.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, corpo.constData());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(corpo.size()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos.lista);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, recebe);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &resposta);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, EsperaConexao);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, EsperaTotal);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erroCurl);
    // Keeps libcurl from using signals for its timeouts, which matters in a program with several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);

    const CURLcode res = curl_easy_perform(c);
    if (res != CURLE_OK) {
        // The buffer holds the detailed message when libcurl wrote one; otherwise the general text
        // of the result code is used.
        r.erro = QString::fromUtf8(erroCurl[0] ? erroCurl : curl_easy_strerror(res));
        return r;
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    r.status = int(status);
    r.texto = QString::fromUtf8(resposta).trimmed();
    return r;
}

}  // namespace

// The client code comes from the session, so the session data must be loaded before this is
// called. The result is a snapshot: later changes to the settings do not reach a client already
// built from it.
ConfiguracaoAppCliente ConfiguracaoAppClienteInstalacao()
{
    ConfiguracaoAppCliente c;
    c.endereco = Instalacao::valor(QStringLiteral("servicos/appcliente")).toString().trimmed();
    c.acesso = Instalacao::valor(QStringLiteral("servicos/appclientechave")).toString().trimmed();
    c.certificadosCA = Instalacao::valor(QStringLiteral("servicos/appclienteca")).toString().trimmed();
    c.codigoCliente = sessao().InfoCfg.Cfg_CodCLiente.trimmed();
    return c;
}

// The date is always day first with two digits: for the access text "abc" and 5 March 2024 the
// hashed text is "abc05/03/2024". Another format or order gives a different key.
QString ChaveDoDiaAppCliente(const QString &acesso, const QDate &dia)
{
    return GeraMd5(acesso + dia.toString(QStringLiteral("dd/MM/yyyy")));
}

// The transport error wins, then the lack of a status, then the HTTP code with at most 300
// characters of the answer. Status 500 with the text "falha" gives "HTTP 500: falha".
QString RespostaAppCliente::motivo() const
{
    if (!erro.isEmpty()) return erro;
    if (status == 0) return QStringLiteral("sem resposta do serviço");
    const QString http = QStringLiteral("HTTP ") + QString::number(status);
    return texto.isEmpty() ? http : http + QStringLiteral(": ") + texto.left(300);
}

ClienteAppCliente::ClienteAppCliente(ConfiguracaoAppCliente configuracao) : m_cfg(std::move(configuracao)) {}

// Kept apart from recusa because enviaPara needs a valid address but no client code.
QString ClienteAppCliente::recusaEndereco() const
{
    return RecusaEnderecoHttps(m_cfg.endereco, QStringLiteral("do aplicativo do cliente"));
}

QString ClienteAppCliente::recusa() const
{
    const QString endereco = recusaEndereco();
    if (!endereco.isEmpty()) return endereco;
    if (m_cfg.codigoCliente.isEmpty()) return QStringLiteral("O código do cliente não está configurado.");
    return {};
}

QUrl ClienteAppCliente::endpoint(const QString &script) const
{
    QString base = m_cfg.endereco;
    while (base.endsWith(u'/')) base.chop(1);
    return QUrl(base + QStringLiteral("/ws/appcliente/") +
                    QString::fromLatin1(QUrl::toPercentEncoding(m_cfg.codigoCliente)) + u'/' + script,
                QUrl::StrictMode);
}

// The JSON is the raw body, with no field name and no percent-encoding, although the content type
// says form data.
RespostaAppCliente ClienteAppCliente::enviaJson(const QString &script, const QString &json) const
{
    Cabecalhos h;
    h.inclui("User-Agent: Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) "
             "Chrome/61.0.3163.100 Safari/537.36");
    h.inclui("Accept: application/json, text/javascript, */*; q=0.01");
    h.inclui("Content-Type: application/x-www-form-urlencoded; charset=UTF-8");
    h.inclui("Accept-Charset: utf-8");
    // A header with no value removes the one libcurl would add itself, so the body is sent without
    // first waiting for a "100 Continue".
    h.inclui("Expect:");
    RespostaAppCliente r;
    r.erro = recusa();
    return r.erro.isEmpty() ? posta(*this, endpoint(script), json.toUtf8(), h, false) : r;
}

RespostaAppCliente ClienteAppCliente::enviaFormulario(const QString &script, const QString &dados,
                                                      const QDate &dia) const
{
    Cabecalhos h;
    h.inclui("Accept: application/json, text/plain; q=0.9, text/html;q=0.8,");
    h.inclui("Accept-Charset: UTF-8, *;q=0.8");
    h.inclui("Content-Type: application/x-www-form-urlencoded");
    h.inclui("Expect:");
    // Both values are percent-encoded so that their own "&", "=" or "+" cannot split or change the
    // fields: "a&b=1" travels as "a%26b%3D1".
    const QByteArray corpo = "chave=" + QUrl::toPercentEncoding(ChaveDoDiaAppCliente(m_cfg.acesso, dia)) +
                             "&dados=" + QUrl::toPercentEncoding(dados);
    RespostaAppCliente r;
    r.erro = recusa();
    return r.erro.isEmpty() ? posta(*this, endpoint(script), corpo, h, true) : r;
}

// The body must arrive already form-encoded, since it is sent unchanged. Redirects stay off
// because the host check covers only the URL given here, not one the server might point to.
RespostaAppCliente ClienteAppCliente::enviaPara(const QUrl &url, const QByteArray &corpo) const
{
    RespostaAppCliente r;
    r.erro = recusaEndereco();
    if (r.erro.isEmpty() && (url.scheme().compare(u"https", Qt::CaseInsensitive) != 0 ||
                             url.host() != QUrl(m_cfg.endereco).host()))
        r.erro = QStringLiteral("Endereço fora do serviço do aplicativo do cliente: %1").arg(url.host());
    if (!r.erro.isEmpty()) return r;
    Cabecalhos h;
    h.inclui("Content-Type: application/x-www-form-urlencoded");
    h.inclui("Expect:");
    return posta(*this, url, corpo, h, false);
}

}  // namespace velkor
