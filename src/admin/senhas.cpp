/*
 * Checks user passwords against a hash of the folded text, and one support password against a
 * salted PBKDF2-HMAC-SHA256 key kept in the configuration row with code 1. DefineSenhaSuporte
 * derives and writes the support value, and ConfereSenhaSuporte reads it again on each call, so a
 * change counts from the next check. A usable value left in the installation settings moves to the
 * row only while the row has none.
 */
#include "admin/senhas.h"

#include "core/base/cifra.h"
#include "core/base/instalacao.h"
#include "core/database/auditoria.h"
#include "core/database/linhas.h"
#include "core/database/dm.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QSqlQuery>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace velkor {

namespace {
// One value "pbkdf2-sha256$iterations$salt$key", salt and key in hex; an older
// or damaged value counts as no support password at all. It lives in the
// configuration row; earlier versions kept it in the settings file.
const QString ChaveSenha = QStringLiteral("suporte/senha");
const QString TelaSenhaSuporte = QStringLiteral("Senha de suporte");
const QString Esquema = QStringLiteral("pbkdf2-sha256");
constexpr int TamanhoSal = 16;
constexpr int TamanhoChave = 32;
// Bounds the work a stored value can ask for, so a damaged count cannot tie up the check.
constexpr int MaximoIteracoes = 10000000;

struct HashSuporte {
    int iteracoes = 0;
    QByteArray sal;
    QByteArray chave;
};

// fromHex skips characters that are not hex digits, so damaged text shows up as a short result.
// The salt needs at least 32 digits and the key exactly 64.
std::optional<HashSuporte> interpretaHash(const QString &valor)
{
    const QStringList partes = valor.split(u'$');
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

// A missing row and a null column both give an empty string, which interpretaHash turns down
// because it splits into one part, not four.
QString hashGuardado()
{
    QSqlQuery q = Dm().executa(QStringLiteral("select cfg_senhasuporte from config where cfg_codigo = 1"));
    return ProximaLinha(Dm(), q) ? q.value(0).toString().trimmed() : QString();
}

std::optional<HashSuporte> leHashSuporte() { return interpretaHash(hashGuardado()); }

// Writes the value and its audit row (never the hash) in one transaction.
void gravaHash(const QString &valor, const QString &origem)
{
    Transacao t;
    // An empty value is bound as a null string: removing the password clears the column and keeps
    // the row.
    Dm().executa(QStringLiteral("update or insert into config (cfg_codigo, cfg_senhasuporte) values (1, ?) "
                                "matching (cfg_codigo)"),
                 {valor.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(valor)});
    // An update of the configuration row (action "U"), told apart from the
    // support sessions ("S").
    GravaLogSql((valor.isEmpty() ? QStringLiteral("UPDATE CONFIG: SENHA DE SUPORTE REMOVIDA (")
                                 : QStringLiteral("UPDATE CONFIG: SENHA DE SUPORTE TROCADA (")) +
                    origem + u')',
                TelaSenhaSuporte);
    t.confirma();
}

// Takes the password exactly as typed, in UTF-8, with no trimming or case folding. An empty result
// means OpenSSL failed, and callers must test for it.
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

// Case and outer spaces do not count: " abc " and "ABC" give the same hash.
QString HashSenha(const QString &senha) { return GeraMd5(senha.trimmed().toUpper()); }

bool HashesIguais(const QString &a, const QString &b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    // The length of a hash is no secret; the contents are compared in full.
    unsigned diferenca = x.size() == y.size() ? 0u : 1u;
    // With unequal lengths diferenca is already 1 and the OR cannot clear it; the shorter length
    // just keeps the indexes in range.
    const qsizetype n = std::min(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) diferenca |= unsigned(uchar(x[i]) ^ uchar(y[i]));
    return diferenca == 0;
}

// Only the stored hash is upper-cased here, so a match relies on GeraMd5 returning upper-case
// digits.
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
    // The size test comes first because a failed derivation is empty and must not reach the
    // comparison.
    return chave.size() == h->chave.size() && CRYPTO_memcmp(chave.constData(), h->chave.constData(), chave.size()) == 0;
}

// An empty password removes the stored one. Otherwise iteracoes must lie between 1 and
// MaximoIteracoes, the range interpretaHash accepts when reading back.
void DefineSenhaSuporte(const QString &senha, int iteracoes, const QString &origem)
{
    if (senha.isEmpty()) {
        gravaHash(QString(), origem);
        return;
    }
    QByteArray sal(TamanhoSal, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(sal.data()), int(sal.size())) != 1)
        throw std::runtime_error("Não foi possível gerar o sal da senha de suporte.");
    const QByteArray chave = deriva(senha, sal, iteracoes);
    if (chave.isEmpty()) throw std::runtime_error("Não foi possível calcular o hash da senha de suporte.");
    // The order must match interpretaHash; hex digits never contain the "$" separator.
    const QStringList partes{Esquema, QString::number(iteracoes), QString::fromLatin1(sal.toHex()),
                             QString::fromLatin1(chave.toHex())};
    gravaHash(partes.join(u'$'), origem);
}

namespace {
QString hashDaInstalacao() { return Instalacao::valor(ChaveSenha).toString().trimmed(); }
}  // namespace

bool SenhaSuporteNaInstalacao() { return interpretaHash(hashDaInstalacao()) && !interpretaHash(hashGuardado()); }

bool TrazSenhaSuporteDaInstalacao(const QString &origem)
{
    bool trouxe = false;
    if (SenhaSuporteNaInstalacao()) {
        gravaHash(hashDaInstalacao(), origem);
        trouxe = true;
    }
    // Comes after the write, so an exception from gravaHash leaves the settings in place for
    // another try. It also runs when nothing was brought over.
    DescartaSenhaSuporteDaInstalacao();
    return trouxe;
}

void DescartaSenhaSuporteDaInstalacao()
{
    // The single SHA-256 round of still earlier versions goes with it.
    for (const QString &chave : {ChaveSenha, QStringLiteral("suporte/hash"), QStringLiteral("suporte/sal")})
        if (Instalacao::valor(chave).isValid()) Instalacao::removeValor(chave);
}

}  // namespace velkor
