/*
 * Asks a configured web service for the name that belongs to a CPF. The base address comes from
 * the installation settings; CaptchaConsultaCpf fetches the captcha and ConsultaCpf posts the
 * answer with the CPF and birth date. ConsultaCpfLigada is the check to make first, since neither
 * request tests for an empty address.
 */
#include "members/consultacpf.h"

#include "core/base/instalacao.h"
#include "core/network/servicos.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace velkor {

namespace {
QString enderecoConsultaCpf()
{
    return Instalacao::valor(QStringLiteral("servicos/consultacpf")).toString().trimmed();
}
QString falhaServicoCpf(const RespostaHttp &r)
{
    // Status 0 stands for a request that got no HTTP answer, so the transport error is shown;
    // otherwise the status number is.
    return QStringLiteral("O serviço de consulta de CPF não respondeu (") +
           (r.status == 0 ? r.erro : QStringLiteral("HTTP ") + QString::number(r.status)) + QStringLiteral(").");
}
}  // namespace

bool ConsultaCpfLigada() { return !enderecoConsultaCpf().isEmpty(); }

QByteArray CaptchaConsultaCpf(QString *erro)
{
    const RespostaHttp r = RequisicaoHttp("GET", QUrl(enderecoConsultaCpf() + QStringLiteral("/captcha")));
    // A 200 with an empty body is a failure too. The caller may pass null for erro and rely on the
    // empty result.
    if (r.status != 200 || r.corpo.isEmpty()) {
        if (erro) *erro = falhaServicoCpf(r);
        return {};
    }
    return r.corpo;
}

ResultadoConsultaCpf ConsultaCpf(const QString &cpf, const QString &nascimento, const QString &captcha)
{
    const QJsonObject pedido{{QStringLiteral("cpf"), cpf},
                             {QStringLiteral("nascimento"), nascimento},
                             {QStringLiteral("captcha"), captcha}};
    const RespostaHttp r = RequisicaoHttp("POST", QUrl(enderecoConsultaCpf() + QStringLiteral("/consulta")),
                                          QJsonDocument(pedido).toJson(QJsonDocument::Compact));
    if (r.status != 200) return {{}, falhaServicoCpf(r)};
    // A body that is not a JSON object parses to an empty object, so it ends in the missing-name
    // branch below. There the service's own "erro" text wins over the general message.
    const QJsonObject o = QJsonDocument::fromJson(r.corpo).object();
    const QString nome = o.value(QStringLiteral("nome")).toString().trimmed();
    if (nome.isEmpty()) {
        const QString erro = o.value(QStringLiteral("erro")).toString().trimmed();
        return {{}, erro.isEmpty() ? QStringLiteral("O serviço de consulta de CPF não informou o nome.") : erro};
    }
    return {nome, {}};
}

}  // namespace velkor
