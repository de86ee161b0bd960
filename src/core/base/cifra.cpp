#include "core/base/cifra.h"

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
    if (texto.isEmpty()) return {};
    const QString chave = Instalacao::ChaveCifra();
    if (chave.isEmpty()) return {};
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
            const int d = v ^ proximaChave();
            r += QChar(p < d ? d - p : d - p + 255);
            p = v;
        }
        return r;
    }
    return {};
}

}  // namespace velkor
