/*
 * Checks Brazilian document numbers, e-mail addresses and EAN-13 codes by arithmetic and character
 * tests, and entry dates against the session's settings. The number checks test length and digits
 * before computing anything, since the sums index fixed positions and convert characters
 * unchecked. Bad input gives false, except in the EAN-13 routine, which returns a digit and so
 * throws.
 */
#include "core/base/validacoes.h"

#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/base/sqlliterals.h"
#include "core/base/textos.h"

namespace velkor {

namespace {

// True for an empty text, so callers test the length too. Only ASCII 0-9 pass, which the
// subtraction in digito relies on.
bool todosDigitos(QStringView t)
{
    for (QChar c : t)
        if (c < u'0' || c > u'9') return false;
    return true;
}

int digito(QChar c) { return c.unicode() - u'0'; }

}  // namespace

bool ValidaCpf(const QString &texto)
{
    // A non-digit used to escape as a conversion error; callers only want a verdict.
    if (texto.size() != 11 || !todosDigitos(texto)) return false;
    int soma = 0;
    for (int i = 0; i < 9; ++i) soma += digito(texto[i]) * (10 - i);
    int d1 = 11 - soma % 11;
    // A remainder of 9 gives 2; remainders 1 and 0 give 10 and 11, which both become 0.
    if (d1 >= 10) d1 = 0;
    soma = 0;
    for (int i = 0; i < 9; ++i) soma += digito(texto[i]) * (11 - i);
    soma += d1 * 2;
    int d2 = 11 - soma % 11;
    if (d2 >= 10) d2 = 0;
    return d1 == digito(texto[9]) && d2 == digito(texto[10]);
}

bool ValidaCnpj(const QString &texto)
{
    QString n;
    if (texto.size() == 18) {
        if (texto[2] != u'.' || texto[6] != u'.' || texto[10] != u'/' || texto[15] != u'-') return false;
        n = texto.mid(0, 2) + texto.mid(3, 3) + texto.mid(7, 3) + texto.mid(11, 4) + texto.mid(16, 2);
    } else if (texto.size() == 14) {
        n = texto;
    } else {
        return false;
    }
    if (!todosDigitos(n)) return false;
    // Needed because fourteen zeros would otherwise pass: both sums are 0 and so are both check
    // digits.
    if (n.count(n[0]) == 14) return false;
    static const int pesos1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int pesos2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    auto calcula = [&](const int *pesos, int quantos) {
        int soma = 0;
        for (int i = 0; i < quantos; ++i) soma += digito(n[i]) * pesos[i];
        const int resto = soma % 11;
        return resto < 2 ? 0 : 11 - resto;
    };
    return calcula(pesos1, 12) == digito(n[12]) && calcula(pesos2, 13) == digito(n[13]);
}

bool ValidaCaracteresEmail(const QString &texto)
{
    for (QChar c : texto) {
        const bool ok = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
                        c == u'-' || c == u'.' || c == u'_';
        if (!ok) return false;
    }
    return true;
}

bool ValidaEmail(const QString &texto)
{
    const auto arroba = texto.indexOf(u'@');
    if (arroba < 0) return false;
    const QString local = texto.left(arroba);
    const QString dominio = texto.mid(arroba + 1);
    if (local.isEmpty() || dominio.size() < 5) return false;
    const auto ponto = dominio.indexOf(u'.');
    // At least two characters must follow the first dot: "a.com" passes, "abc.d" does not. A
    // second "@" stays in the domain and fails the character check below.
    if (ponto < 0 || ponto >= dominio.size() - 2) return false;
    return ValidaCaracteresEmail(local) && ValidaCaracteresEmail(dominio);
}

QString DigitoEan13(const QString &texto)
{
    const QString n = texto.left(12);
    if (n.size() != 12 || !todosDigitos(n))
        throw ErroConversao(QStringLiteral("'%1' não tem 12 dígitos para o EAN-13").arg(texto));
    int soma = 0;
    // Weights run 1, 3, 1, 3 from the left: 123456789012 sums to 92, giving 8. The outer % 10
    // below turns 10 into 0.
    for (int i = 0; i < 12; ++i) soma += digito(n[i]) * ((11 - i) % 2 == 0 ? 3 : 1);
    const int d = (10 - soma % 10) % 10;
    return QString::number(d);
}

bool LancamentoRetroativoPermitido(const QDate &data)
{
    const auto &cfg = sessao().InfoCfg;
    if (cfg.Cfg_PermLctoRetroativo < 0) return true;
    const QDate base = cfg.cfg_dtatual.isValid() ? cfg.cfg_dtatual : QDate::currentDate();
    // Both ends count, and the limit also holds for future dates: with 5 and a base on the 10th,
    // the 5th to the 15th pass.
    return data >= base.addDays(-cfg.Cfg_PermLctoRetroativo) && data <= base.addDays(cfg.Cfg_PermLctoRetroativo);
}

}  // namespace velkor
