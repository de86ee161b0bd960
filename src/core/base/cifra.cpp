/*
 * Digests text and enciphers stored passwords reversibly as hexadecimal. The two-argument
 * Criptografa fetches the installation's key and hands over to the three-argument one, where "C"
 * enciphers and "D" deciphers. Each character is mixed with the previous cipher value and the next
 * key character, starting from a random seed written in front, so the same text gives varying
 * results and deciphering must run from the start.
 */
#include "core/base/cifra.h"

#include "core/base/aleatorio.h"
#include "core/base/erros.h"
#include "core/base/instalacao.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace velkor {

QString GeraMd5(const QString &texto)
{
    const QString t = texto.trimmed();
    QByteArray bytes;
    bytes.reserve(t.size());
    for (QChar c : t) bytes.append(c.unicode() < 128 ? char(c.unicode()) : '?');
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()).toUpper();
}

QString Criptografa(const QString &modo, const QString &texto)
{
    // Tested before the key is fetched, so an empty text or unknown mode returns empty even where
    // the installation has no key.
    if (texto.isEmpty() || (modo != QLatin1String("C") && modo != QLatin1String("D"))) return {};
    const QString chave = Instalacao::ChaveCifra();
    if (chave.isEmpty())
        throw ErroComMensagem(QStringLiteral("Esta instalação não tem a chave de cifra das senhas guardadas no banco de "
                                             "dados. Feche o sistema e abra-o novamente."));
    return Criptografa(modo, texto, chave);
}

QString Criptografa(const QString &modo, const QString &texto, const QString &chave)
{
    if (texto.isEmpty() || chave.isEmpty()) return {};
    int posChave = 0;
    auto proximaChave = [&] {
        const int k = chave.at(posChave).unicode();
        posChave = (posChave + 1) % chave.size();
        return k;
    };
    auto hex2 = [](int v) { return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper(); };

    if (modo == QLatin1String("C")) {
        int s = int(QRandomGenerator::global()->bounded(256));
        QString r = hex2(s);
        for (QChar c : texto) {
            // With seed 16, "A" (65) and key character "K" (75): 81 XOR 75 is 26, so the result is
            // "101A". That 26 is then the seed for the next character.
            const int v = ((s + c.unicode()) % 255) ^ proximaChave();
            r += hex2(v);
            s = v;
        }
        return r;
    }
    if (modo == QLatin1String("D")) {
        bool ok = false;
        int p = texto.mid(0, 2).toInt(&ok, 16);
        if (!ok) return {};
        QString r;
        for (qsizetype i = 2; i + 1 < texto.size(); i += 2) {
            const int v = texto.mid(i, 2).toInt(&ok, 16);
            if (!ok) return {};
            // (seed + char) was taken modulo 255: the char is the difference
            // modulo 255, 0 standing for 255 (also after a seed of 255).
            const int d = v ^ proximaChave();
            // The remainder of a negative number is negative in C++, hence the second step: seed
            // 200 and "A" gave 10, and 10 - 200 = -190 comes back to 65.
            const int c = ((d - p) % 255 + 255) % 255;
            r += QChar(c == 0 ? 255 : c);
            p = v;
        }
        return r;
    }
    return {};
}

QString GeraChaveCifra()
{
    return TextoAleatorio(93, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"));
}

QString ConferenciaChaveCifra(const QString &chave)
{
    return QString::fromLatin1(QCryptographicHash::hash(chave.toUtf8(), QCryptographicHash::Sha256).toHex()).toUpper();
}

}  // namespace velkor
