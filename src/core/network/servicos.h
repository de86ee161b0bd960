#pragma once
// Outside services reached by the shared routines: the SMS gateway, JSON web
// services, the map search in the browser and the mail account set-up.

#include "core/network/email.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <stdexcept>

namespace velkor {

// A web service that could not be reached or answered in a way the caller
// cannot use.
class ErroServico : public std::runtime_error {
public:
    explicit ErroServico(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}
    QString mensagem() const { return QString::fromStdString(what()); }
};

// One HTTP request, waited for (EsperaServicoSegundos at most).
struct RespostaHttp {
    int status = 0;  // HTTP status; 0 when no answer came
    QByteArray corpo;
    QString erro;  // transport failure, empty when the server answered
};
// `certificadosCA`: a PEM file of authorities to trust besides the system's.
RespostaHttp RequisicaoHttp(const QByteArray &metodo, const QUrl &url, const QByteArray &corpo = {},
                            const QString &certificadosCA = {});

// Why an address of a service that carries member data cannot be used: not
// set, or not "https://host..."; empty when it can. `servico` names it in the
// message ("de vendas", "do aplicativo do cliente").
QString RecusaEnderecoHttps(const QString &endereco, const QString &servico);

// Sends an SMS through the gateway of the configuration row (Cfg_wsSms), with
// the client code, the user, the workstation and the text as parameters.
// Returns false, with a line in the error log, when the gateway was not reached
// or answered with an error; nothing is shown to the user.
bool EnviaSms(const QString &numero, const QString &texto);

// The map search of the address in the default browser.
void MostraMapa(const QString &logradouro, const QString &numero, const QString &cidade);
// The address MostraMapa opens.
QUrl EnderecoMapa(const QString &logradouro, const QString &numero, const QString &cidade);

// Opens addresses and files with the desktop's default program, which the
// shell installs; tests replace it.
using AbridorUrl = std::function<bool(const QUrl &)>;
void DefineAbridorUrl(AbridorUrl abridor);
void DefineAbridorUrlPadrao(AbridorUrl abridor);
bool AbreUrl(const QUrl &url);

// The company's own account (InfoMailCliente): sender = user name in lower case, plain text.
ContaEmail ConfiguraAcbrMail();
// The default account of the error reports (InfoMail): the sender is its address.
ContaEmail ConfiguraIndySmtp();

// Seconds an outside service may take to answer.
constexpr int EsperaServicoSegundos = 30;

}  // namespace velkor
