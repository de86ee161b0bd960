#pragma once
// File transfers from the maker's FTP server (libcurl).

#include <QString>

#include <functional>
#include <stdexcept>

namespace velkor {

struct AcessoFtp {
    QString url;  // "ftp://host:port/folder"
    QString usuario;
    QString senha;
};

class ErroTransferencia : public std::runtime_error {
public:
    explicit ErroTransferencia(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}
    QString mensagem() const { return QString::fromUtf8(what()); }
};

// (bytes received, bytes expected or 0 when unknown)
using ProgressoTransferencia = std::function<void(qint64, qint64)>;

// Downloads <url>/<arquivo> into destino; a failed transfer leaves no partial
// file behind. Throws ErroTransferencia.
void BaixaArquivoFtp(const AcessoFtp &acesso, const QString &arquivo, const QString &destino,
                     const ProgressoTransferencia &progresso = {});
// A small text file (manifest), in memory.
QByteArray BaixaConteudoFtp(const AcessoFtp &acesso, const QString &arquivo);

}  // namespace velkor
