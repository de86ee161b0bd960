#pragma once
// The taxpayer-number lookup: the name the tax authority holds for a CPF,
// behind a captcha. It is an outside service reached through an address of
// the installation settings ("servicos/consultacpf"); without one the lookup
// is off. The service answers GET <address>/captcha with the picture and
// POST <address>/consulta (JSON cpf, nascimento, captcha) with {"nome"} or
// {"erro"}.

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace velkor {

struct ResultadoConsultaCpf {
    QString nome;  // empty when the lookup failed
    QString erro;  // why, in Portuguese
};

bool ConsultaCpfLigada();
// The captcha's picture; empty with `erro` set when it could not be fetched.
QByteArray CaptchaConsultaCpf(QString *erro = nullptr);
ResultadoConsultaCpf ConsultaCpf(const QString &cpf, const QString &nascimento, const QString &captcha);

}  // namespace velkor
