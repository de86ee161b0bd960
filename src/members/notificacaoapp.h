#pragma once
// A notification to the member's client app: stored in pessoappnotificacao,
// then posted to the client-app service; PAP_DTHRENVIOWEB marks the ones the
// service accepted. A post that fails leaves the notification stored, unsent.

#include "core/base/desfecho.h"

#include <QDate>
#include <QString>
#include <QUrl>

namespace velkor {

class TDm;

struct NotificacaoApp {
    QString cpf;  // as the record shows it, with its punctuation
    QDate data;
    QString hora, titulo, descricao, imagem, video;
};

// The client-app service's address of an endpoint, or empty when the
// installation settings name no host.
QUrl EnderecoAppCliente(const QString &endpoint);
// The access key of the day: MD5 (upper-case hex) of the access text of the
// installation settings followed by today's date dd/mm/yyyy.
QString ChaveDoDiaAppCliente(const QDate &hoje);

// Stores and posts; `codigo` gets the new row's code. Done with the text to
// show (sent, or stored but not sent and why).
Desfecho IncluiNotificacaoApp(TDm &dm, const NotificacaoApp &n, qint64 *codigo = nullptr);

}  // namespace velkor
