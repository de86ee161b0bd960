/*
 * Downloads one remote file with libcurl, to disk or into memory. Both public functions fill a
 * Destino and hand it to transfere, which blocks while libcurl passes received blocks to grava and
 * progress to informa. On disk the data goes through a QSaveFile, so the destination changes only
 * after a complete transfer.
 */
#include "core/network/transferencia.h"

#include <curl/curl.h>

#include <QFile>
#include <QSaveFile>
#include <QUrl>

namespace velkor {

namespace {
// One of arquivo and memoria must be set, and memoria wins if both are. limite applies to memoria
// only, with 0 for no limit. The pointers are borrowed and must outlive the transfer.
struct Destino {
    QIODevice *arquivo = nullptr;
    QByteArray *memoria = nullptr;
    qint64 limite = 0;
};

// Returning fewer bytes than offered makes libcurl stop with a write error, which transfere
// throws. The limit is tested before appending, so the buffer does not grow past it.
size_t grava(char *dados, size_t tamanho, size_t n, void *usuario)
{
    auto *d = static_cast<Destino *>(usuario);
    const qint64 qtd = qint64(tamanho * n);
    if (d->memoria) {
        if (d->limite > 0 && d->memoria->size() + qtd > d->limite) return 0;
        d->memoria->append(dados, qtd);
        return size_t(qtd);
    }
    return d->arquivo->write(dados, qtd) == qtd ? size_t(qtd) : 0;
}

// Returning 0 lets the transfer go on. The total is 0 while the size is unknown, so a progress
// function must check it before dividing.
int informa(void *usuario, curl_off_t total, curl_off_t recebido, curl_off_t, curl_off_t)
{
    const auto *p = static_cast<const ProgressoTransferencia *>(usuario);
    if (p && *p) (*p)(qint64(recebido), qint64(total));
    return 0;
}

void transfere(const AcessoFtp &acesso, const QString &arquivo, Destino &destino, const ProgressoTransferencia &progresso)
{
    // A static local runs the global set-up once, at the first transfer.
    static const bool iniciado = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)iniciado;
    QString base = acesso.url.trimmed();
    if (base.endsWith(u'/')) base.chop(1);
    // The file name is data: encode it so it cannot climb out of the folder.
    const QByteArray url = base.toUtf8() + '/' + QUrl::toPercentEncoding(arquivo);
    const QByteArray usuario = acesso.usuario.toUtf8();
    const QByteArray senha = acesso.senha.toUtf8();
    char erro[CURL_ERROR_SIZE] = {0};

    CURL *curl = curl_easy_init();
    if (!curl) throw ErroTransferencia(QStringLiteral("Falha ao iniciar a transferência."));
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    if (!usuario.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, senha.constData());
    }
    // libcurl copies the option strings above but keeps bare pointers to destino, progresso and
    // erro, so these must live until the transfer ends.
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, grava);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &destino);
    // Progress is off by default in libcurl; without this 0 informa would not be called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, informa);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progresso);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    // There is no limit on total time: a transfer is dropped only after staying below 1 byte per
    // second for 60 seconds, so a large file on a slow line can finish.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const CURLcode res = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (res != CURLE_OK)
        throw ErroTransferencia(QStringLiteral("Falha ao baixar %1: %2")
                                    .arg(arquivo, QString::fromUtf8(erro[0] ? erro : curl_easy_strerror(res))));
}
}  // namespace

void BaixaArquivoFtp(const AcessoFtp &acesso, const QString &arquivo, const QString &destino,
                     const ProgressoTransferencia &progresso)
{
    QSaveFile saida(destino);
    if (!saida.open(QIODevice::WriteOnly))
        throw ErroTransferencia(QStringLiteral("Não foi possível gravar %1: %2").arg(destino, saida.errorString()));
    Destino d;
    d.arquivo = &saida;
    try {
        transfere(acesso, arquivo, d, progresso);
    } catch (...) {
        // Discards the partial data, so a file already at destino stays as it was.
        saida.cancelWriting();
        throw;
    }
    if (!saida.commit())
        throw ErroTransferencia(QStringLiteral("Não foi possível gravar %1: %2").arg(destino, saida.errorString()));
}

QByteArray BaixaConteudoFtp(const AcessoFtp &acesso, const QString &arquivo)
{
    QByteArray dados;
    Destino d;
    d.memoria = &dados;
    // 1 << 20 is 1048576 bytes. A file of exactly that size passes; one byte more makes grava
    // return 0 and this call throw.
    d.limite = 1 << 20;
    transfere(acesso, arquivo, d, {});
    return dados;
}

}  // namespace velkor
