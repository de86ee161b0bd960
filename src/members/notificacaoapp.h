#pragma once
// A notification to the member's client app: stored in pessoappnotificacao,
// then posted to the client-app service; PAP_DTHRENVIOWEB marks the ones the
// service accepted (an empty answer). A post that fails or is not accepted
// leaves the notification stored, unsent, and says so with the service's
// answer.

#include "core/base/desfecho.h"

#include <QDate>
#include <QString>

namespace velkor {

class ClienteAppCliente;
class TDm;

struct NotificacaoApp {
    QString cpf;  // as the record shows it, with its punctuation
    QDate data;
    QString hora, titulo, descricao, imagem, video;
};

// The stored row as the service reads it: one object, members NOT_TITULO,
// NOT_DESCRICAO, NOT_DATA, NOT_HORA, PES_CPF, NOT_EXCLUIDA, NOT_VISUALIZADA,
// NOT_IMAGEM, NOT_VIDEO.
QString TabelaNotificacaoApp(TDm &dm, qint64 codigo);

// The caption of the notification's hour, as a refusal names it.
inline const QString RotuloHoraNotificacao = QStringLiteral("Hora");

// Stores and posts; `codigo` gets the new row's code. Done with the text to
// show (accepted, or stored but not accepted and why); the audit row only
// for an accepted one. An hour that is no "hh:mm" of the day is refused,
// naming it, before anything is stored or sent; an empty one is taken.
Desfecho IncluiNotificacaoApp(TDm &dm, const ClienteAppCliente &cliente, const NotificacaoApp &n,
                              qint64 *codigo = nullptr);

}  // namespace velkor
