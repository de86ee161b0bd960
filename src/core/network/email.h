#pragma once
// Sending e-mail through SMTP (libcurl): the company's account for documents
// and the maker's account for error reports go through this one service.

#include "core/base/sessao.h"

#include <QString>
#include <QStringList>

namespace velkor {

struct ContaEmail {
    QString host;
    int porta = 25;
    QString usuario;
    QString senha;
    bool ssl = false;  // TLS from the first byte (smtps)
    bool tls = false;  // STARTTLS required
    QString remetente;      // envelope and From address
    QString nomeRemetente;  // display name of From
    // The office's own servers may use a private certificate authority.
    QString arquivoCertificadosCA;
};

struct MensagemEmail {
    QStringList para;
    QStringList copia;        // visible to every recipient
    QStringList copiaOculta;  // envelope only: never in a header
    QString assunto;
    QString texto;
    QStringList anexos;  // file paths
    QString charset = QStringLiteral("ISO-8859-1");
};

struct ResultadoEmail {
    bool enviado = false;
    QString erro;  // never carries the password
};

// Builds the message (RFC 5322 + MIME) exactly as it goes on the wire.
// Throws std::runtime_error when an attachment cannot be read.
QByteArray MontaMensagemEmail(const ContaEmail &conta, const MensagemEmail &msg);

ResultadoEmail EnviaEmail(const ContaEmail &conta, const MensagemEmail &msg);

// The company's account (documents) and the maker's default account (error
// reports), from the session records.
ContaEmail ContaEmailCliente(const TInfoMail &info);
ContaEmail ContaEmailPadrao(const TInfoMail &info);

}  // namespace velkor
