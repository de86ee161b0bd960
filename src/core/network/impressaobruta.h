#pragma once
// Raw print jobs: bytes a printer takes as they are (control characters of
// its own), sent to a print queue by name through the print server's IPP
// (CUPS: $CUPS_SERVER, else localhost:631), or written to a file when the
// destination is a path.

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace velkor {

class ErroImpressaoBruta : public std::runtime_error {
public:
    explicit ErroImpressaoBruta(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}
    QString mensagem() const { return QString::fromUtf8(what()); }
};

// A destination holding a '/' is a file (written whole, replacing it); any
// other is a queue name. Throws ErroImpressaoBruta with the message to show.
void EnviaTrabalhoBruto(const QString &destino, const QByteArray &dados, const QString &titulo);

// The IPP Print-Job request for a queue (exposed for the tests).
QByteArray PedidoIppImpressao(const QString &uriImpressora, const QString &usuario, const QString &titulo,
                              const QByteArray &dados);

}  // namespace velkor
