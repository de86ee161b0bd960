#include "admin/senhas.h"

#include "core/base/cifra.h"
#include "core/base/instalacao.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace velkor {

namespace {
const QString ChaveHash = QStringLiteral("suporte/hash");
const QString ChaveSal = QStringLiteral("suporte/sal");

QString sha256(const QString &sal, const QString &senha)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((sal + senha).toUtf8(), QCryptographicHash::Sha256).toHex());
}
}  // namespace

QString HashSenha(const QString &senha) { return GeraMd5(senha.trimmed().toUpper()); }

bool HashesIguais(const QString &a, const QString &b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    // The length of a hash is no secret; the contents are compared in full.
    unsigned diferenca = x.size() == y.size() ? 0u : 1u;
    const qsizetype n = std::min(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) diferenca |= unsigned(uchar(x[i]) ^ uchar(y[i]));
    return diferenca == 0;
}

bool ConfereSenha(const QString &senhaDigitada, const QString &hashGuardado)
{
    return HashesIguais(HashSenha(senhaDigitada), hashGuardado.trimmed().toUpper());
}

bool SuporteConfigurado()
{
    return !Instalacao::valor(ChaveHash).toString().isEmpty() && !Instalacao::valor(ChaveSal).toString().isEmpty();
}

bool ConfereSenhaSuporte(const QString &senha)
{
    if (!SuporteConfigurado() || senha.isEmpty()) return false;
    const QString sal = Instalacao::valor(ChaveSal).toString();
    return HashesIguais(sha256(sal, senha), Instalacao::valor(ChaveHash).toString().toLower());
}

void DefineSenhaSuporte(const QString &senha)
{
    if (senha.isEmpty()) {
        Instalacao::defineValor(ChaveHash, QString());
        Instalacao::defineValor(ChaveSal, QString());
        return;
    }
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    const QString sal = QString::fromLatin1(bytes.toHex());
    Instalacao::defineValor(ChaveSal, sal);
    Instalacao::defineValor(ChaveHash, sha256(sal, senha));
}

}  // namespace velkor
