#pragma once
// The contracts sold in the field with the mobile-sales app: downloaded as a
// JSON array from the sales service and stored as pre-contracts. Every value
// is bound; a contract already stored is not stored again; an answer that
// is not what the service promises imports nothing.

#include "core/base/desfecho.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>

namespace velkor {

class TDm;

// The service's address for the client code: host of the installation
// settings + "/ws/appvenda/" + client + "/getanexo.php"; empty when no host.
QUrl EnderecoContratosVenda(const QString &codCliente);

struct DownloadContratos {
    QList<QJsonObject> contratos;  // keys in lower case
    QString erro;                  // not empty: the download failed, with why
};
// Reads the service's answer: an empty text is no contracts; anything but an
// array of objects each with its "pes_codigo" is an error.
DownloadContratos LeContratos(const QByteArray &resposta);
DownloadContratos BaixaContratos(const QUrl &endereco);

// The contracts in one transaction; done with how many were new. A contract
// that cannot be stored as received (a text too long for its column, a
// character the database cannot hold, a date or number that is none, a birth
// date after today) is left out and named with its cause; the others go in
// (typographic quotes, dashes and spaces written plain).
Desfecho ImportaPreContratos(TDm &dm, const QList<QJsonObject> &contratos, const QString &tela,
                             const QDate &hoje = QDate::currentDate());

}  // namespace velkor
