/*
 * Looks up a postcode and builds the map link through services whose addresses come from the
 * installation settings. Both functions read a template, put the escaped or digits-only value in
 * its placeholder and accept the result only as a strictly valid URL with a host. The postcode
 * search goes on to make the request and reduces every outcome to one of four states, logging the
 * technical cause of a failure while the user gets only the short message.
 */
#include "members/servicosendereco.h"

#include "core/base/instalacao.h"
#include "core/base/logerro.h"
#include "core/base/textos.h"
#include "core/network/servicos.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace velkor {

namespace {
// Trimmed, so a setting holding only spaces counts as not configured.
QString endereco(const QString &chave) { return Instalacao::valor(chave).toString().trimmed(); }

void registra(const QString &texto)
{
    try {
        GravaLogErro(texto, QString(), QStringLiteral("ConsultaCep"));
    } catch (const std::exception &) {
        // an unwritable log must not hide the answer from the user
    }
}
}  // namespace

// Has no default label, so the compiler can warn about a state added without a message. Achou
// gives an empty text.
QString ResultadoCep::mensagem() const
{
    switch (estado) {
    case Estado::Desligado: return QStringLiteral("A consulta de CEP não está configurada nesta instalação.");
    case Estado::Falha: return QStringLiteral("Erro ao conectar ao servidor.");
    case Estado::NaoEncontrado: return QStringLiteral("Nenhum Endereço encontrado");
    case Estado::Achou: break;
    }
    return {};
}

ResultadoCep ConsultaCep(const QString &cep)
{
    ResultadoCep r;
    const QString base = endereco(ChaveServicoCep);
    if (base.isEmpty()) return r;
    // The template is copied because replace changes the string in place. Strict mode rejects a
    // malformed address instead of repairing it.
    const QUrl url(QString(base).replace(QStringLiteral("{cep}"), SomenteDigitos(cep)), QUrl::StrictMode);
    // Set ahead of the checks, so that an early return that names no other state reports a
    // failure.
    r.estado = ResultadoCep::Estado::Falha;
    if (!url.isValid() || url.host().isEmpty()) {
        registra(QStringLiteral("Endereço do serviço de CEP inválido: %1").arg(base));
        return r;
    }
    const RespostaHttp h = RequisicaoHttp("GET", url);
    // Must come before the general test, where 404 would count as a failure.
    if (h.status == 404) {
        r.estado = ResultadoCep::Estado::NaoEncontrado;
        return r;
    }
    if (!h.erro.isEmpty() || h.status >= 400 || h.status == 0) {
        registra(QStringLiteral("%1: %2").arg(url.host(), h.erro.isEmpty() ? QStringLiteral("HTTP %1").arg(h.status)
                                                                           : h.erro));
        return r;
    }
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(h.corpo, &erro);
    if (erro.error != QJsonParseError::NoError) {
        registra(QStringLiteral("%1: resposta ilegível do serviço de CEP").arg(url.host()));
        return r;
    }
    // An empty array yields an empty object here, which the missing street below turns into "not
    // found".
    QJsonObject o = doc.isArray() ? doc.array().first().toObject() : doc.object();
    const QString rua = o.value(QStringLiteral("logradouro")).toString().trimmed();
    if (rua.isEmpty()) {
        r.estado = ResultadoCep::Estado::NaoEncontrado;
        return r;
    }
    r.estado = ResultadoCep::Estado::Achou;
    // The outer trim drops the leading space left when the street type is empty.
    r.endereco.logradouro = (o.value(QStringLiteral("tipo_logradouro")).toString().trimmed() + u' ' + rua).trimmed();
    r.endereco.complemento = o.value(QStringLiteral("complemento")).toString().trimmed();
    r.endereco.bairro = o.value(QStringLiteral("bairro")).toString().trimmed();
    r.endereco.cidade = o.value(QStringLiteral("cidade")).toString().trimmed();
    return r;
}

QUrl EnderecoMapaAssociado(const QString &logradouro, const QString &numero, const QString &cidade)
{
    const QString base = endereco(ChaveServicoMapa);
    if (base.isEmpty()) return {};
    // Encoded before it enters the template, so a space, comma or "&" in the street cannot break
    // the URL: "RUA A", "10", "X" become "RUA%20A%2C%2010%2CX".
    const QString busca = QString::fromLatin1(QUrl::toPercentEncoding(logradouro + QStringLiteral(", ") + numero +
                                                                      u',' + cidade));
    const QUrl url(QString(base).replace(QStringLiteral("{endereco}"), busca), QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() ? url : QUrl();
}

}  // namespace velkor
