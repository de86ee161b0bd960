#include "admin/senhas.h"

#include "core/base/cifra.h"
#include "core/base/instalacao.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QStringList>

#include <optional>
#include <stdexcept>

namespace velkor {

namespace {
// One value "pbkdf2-sha256$iterations$salt$key", salt and key in hex; an older
// or damaged value counts as no support password at all.
const QString ChaveSenha = QStringLiteral("suporte/senha");
const QString Esquema = QStringLiteral("pbkdf2-sha256");
constexpr int TamanhoSal = 16;
constexpr int TamanhoChave = 32;
constexpr int MaximoIteracoes = 10000000;

struct HashSuporte {
    int iteracoes = 0;
    QByteArray sal;
    QByteArray chave;
};

std::optional<HashSuporte> leHashSuporte()
{
    const QStringList partes = Instalacao::valor(ChaveSenha).toString().split(u'$');
    if (partes.size() != 4 || partes.at(0) != Esquema) return std::nullopt;
    HashSuporte h;
    bool ok = false;
    h.iteracoes = partes.at(1).toInt(&ok);
    h.sal = QByteArray::fromHex(partes.at(2).toLatin1());
    h.chave = QByteArray::fromHex(partes.at(3).toLatin1());
    if (!ok || h.iteracoes < 1 || h.iteracoes > MaximoIteracoes || h.sal.size() < TamanhoSal ||
        h.chave.size() != TamanhoChave)
        return std::nullopt;
    return h;
}

QByteArray deriva(const QString &senha, const QByteArray &sal, int iteracoes)
{
    const QByteArray bytes = senha.toUtf8();
    QByteArray chave(TamanhoChave, Qt::Uninitialized);
    const auto *salBytes = reinterpret_cast<const unsigned char *>(sal.constData());
    if (PKCS5_PBKDF2_HMAC(bytes.constData(), int(bytes.size()), salBytes, int(sal.size()), iteracoes, EVP_sha256(),
                          int(chave.size()), reinterpret_cast<unsigned char *>(chave.data())) != 1)
        return {};
    return chave;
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

bool SuporteConfigurado() { return leHashSuporte().has_value(); }

bool ConfereSenhaSuporte(const QString &senha)
{
    const std::optional<HashSuporte> h = leHashSuporte();
    if (!h || senha.isEmpty()) return false;
    const QByteArray chave = deriva(senha, h->sal, h->iteracoes);
    return chave.size() == h->chave.size() && CRYPTO_memcmp(chave.constData(), h->chave.constData(), chave.size()) == 0;
}

void DefineSenhaSuporte(const QString &senha, int iteracoes)
{
    Instalacao::removeValor(QStringLiteral("suporte/hash"));  // the single SHA-256 round of earlier versions
    Instalacao::removeValor(QStringLiteral("suporte/sal"));
    if (senha.isEmpty()) {
        Instalacao::removeValor(ChaveSenha);
        return;
    }
    QByteArray sal(TamanhoSal, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(sal.data()), int(sal.size())) != 1)
        throw std::runtime_error("Não foi possível gerar o sal da senha de suporte.");
    const QByteArray chave = deriva(senha, sal, iteracoes);
    if (chave.isEmpty()) throw std::runtime_error("Não foi possível calcular o hash da senha de suporte.");
    const QStringList partes{Esquema, QString::number(iteracoes), QString::fromLatin1(sal.toHex()),
                             QString::fromLatin1(chave.toHex())};
    Instalacao::defineValor(ChaveSenha, partes.join(u'$'));
}

}  // namespace velkor
