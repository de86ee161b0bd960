#pragma once
// The client-app web service: the tables of the members' app posted as JSON
// bodies, and the form posts ("chave", "dados") of the medicine list and the
// notifications. Member data goes on the wire, so only https is spoken and
// the server's certificate is always verified; the address, the access text
// and an optional certificate authority of the installation are settings,
// never code. Bodies are never written to any log.

#include <QDate>
#include <QString>
#include <QUrl>

namespace velkor {

struct ConfiguracaoAppCliente {
    QString endereco;        // "https://host[:port]" of the service
    QString codigoCliente;   // the installation's client code (cfg_codcliente)
    QString acesso;          // the access text the day key is made from
    QString certificadosCA;  // a PEM file of authorities to trust besides the system's
};

// The installation settings "servicos/appcliente", "servicos/appclientechave"
// and "servicos/appclienteca" with the session's client code.
ConfiguracaoAppCliente ConfiguracaoAppClienteInstalacao();

// The access key of the day: MD5 (32 upper-case hex digits) of the access
// text followed by the date "dd/mm/yyyy".
QString ChaveDoDiaAppCliente(const QString &acesso, const QDate &dia);

struct RespostaAppCliente {
    int status = 0;  // HTTP status; 0 when nothing came back
    QString texto;   // the answer, trimmed
    QString erro;    // why nothing usable came back (refused address, connection, certificate)

    bool ok() const { return erro.isEmpty() && status >= 200 && status < 300; }
    // The failure in a few words for the user: the transport error, or the
    // status with the service's own text.
    QString motivo() const;
};

class ClienteAppCliente {
public:
    explicit ClienteAppCliente(ConfiguracaoAppCliente configuracao);

    // Why nothing can be posted (no address, not https, no client code);
    // empty when the service can be called.
    QString recusa() const;
    // The address alone: set and https.
    QString recusaEndereco() const;
    // <endereco>/ws/appcliente/<client code>/<script>
    QUrl endpoint(const QString &script) const;

    // The JSON text as the body, UTF-8, with the service's browser headers.
    RespostaAppCliente enviaJson(const QString &script, const QString &json) const;
    // The form fields "chave" (the key of `dia`) and "dados", url-encoded.
    RespostaAppCliente enviaFormulario(const QString &script, const QString &dados, const QDate &dia) const;
    // A form body to another address of the service (the app password
    // reset), refused unless it is https on the configured host.
    RespostaAppCliente enviaPara(const QUrl &url, const QByteArray &corpo) const;

    const ConfiguracaoAppCliente &configuracao() const { return m_cfg; }

private:
    ConfiguracaoAppCliente m_cfg;
};

}  // namespace velkor
