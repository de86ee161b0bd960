#pragma once
// The phone capture: a six-digit code the user types in the capture app; the
// capture service is asked with it until the photo taken on the phone
// arrives as Base64 in the property SIC_IMGBASE64.

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace velkor {

// Six digits from 0 to 8, from the system's secure random source.
QString CodigoCaptura();
// The capture service's address for the code; empty without a host in the
// installation settings.
QUrl EnderecoCaptura(const QString &codigo);
// The picture's bytes of an answer; empty while no picture has arrived.
QByteArray ImagemDaCaptura(const QByteArray &resposta);
// Where the capture hands the photo over: a file of the user's own.
QString ArquivoCaptura();
void DefineArquivoCaptura(const QString &caminho);

}  // namespace velkor
