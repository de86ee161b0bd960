/*
 * Makes the capture code, builds the address the service is asked at, takes the photo out of its
 * JSON answer and names the file it is handed over in. The path kept by DefineArquivoCaptura is
 * the one piece of shared state.
 */
#include "members/captura.h"

#include "core/base/instalacao.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace velkor {

namespace {
QString g_arquivoCaptura;
}

QString CodigoCaptura()
{
    QString codigo;
    for (int i = 0; i < 6; ++i) codigo += QChar(u'0' + QRandomGenerator::system()->bounded(9));
    return codigo;
}

QUrl EnderecoCaptura(const QString &codigo)
{
    const QString base = Instalacao::valor(QStringLiteral("servicos/captura")).toString().trimmed();
    if (base.isEmpty()) return {};
    QUrl url(base + QStringLiteral("/ws/dornixMobile/getimgdornixcapture.php"));
    url.setQuery(QStringLiteral("SIC_CODIGO=") + codigo, QUrl::StrictMode);
    return url;
}

QByteArray ImagemDaCaptura(const QByteArray &resposta)
{
    const QJsonDocument doc = QJsonDocument::fromJson(resposta);
    if (!doc.isObject()) return {};
    const QJsonObject o = doc.object();
    for (auto it = o.begin(); it != o.end(); ++it) {
        // The key matches in upper or lower case; a value that is not a string, such as null, is
        // passed over.
        if (it.key().toUpper() != QStringLiteral("SIC_IMGBASE64") || !it.value().isString()) continue;
        // Damaged Base64 gives an empty result, not a partly decoded picture.
        const auto r = QByteArray::fromBase64Encoding(it.value().toString().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
        return r ? *r : QByteArray();
    }
    return {};
}

QString ArquivoCaptura()
{
    // A path set beforehand wins and its folder is not created here; the default folder is.
    if (!g_arquivoCaptura.isEmpty()) return g_arquivoCaptura;
    QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (base.isEmpty()) base = QDir::tempPath();
    QDir().mkpath(base);
    return QDir(base).filePath(QStringLiteral("foto.jpg"));
}

void DefineArquivoCaptura(const QString &caminho) { g_arquivoCaptura = caminho; }

}  // namespace velkor
