/*
 * Writes an amount in words by first laying it out as fixed-width text, nine digits, a comma and
 * two digits, then reading that text in groups of three. grupo words each group; ValorExtenso adds
 * the scale words, the currency and the cents. Both public functions share one limit test. An
 * amount of zero also gives an empty text, but no alert.
 */
#include "core/base/extenso.h"

#include <cstdlib>

namespace velkor {

namespace {

// The index is the number itself, 0 to 19. Each word carries its own trailing blank, so the pieces
// are joined without separators.
const char *const Unidades[] = {"",         "um ",       "dois ",      "tres ",      "quatro ",
                                "cinco ",   "seis ",     "sete ",      "oito ",      "nove ",
                                "dez ",     "onze ",     "doze ",      "treze ",     "quatorze ",
                                "quinze ",  "dezesseis ", "dezessete ", "dezoito ",  "dezenove "};
const char *const Dezenas[] = {"", "", "vinte ", "trinta ", "quarenta ", "cinquenta ", "sessenta ", "setenta ",
                               "oitenta ", "noventa "};
const char *const Centenas[] = {"",           "cento ",      "duzentos ",  "trezentos ", "quatrocentos ",
                                "quinhentos ", "seiscentos ", "setecentos ", "oitocentos ", "novecentos "};

// Position 10 is the comma, so the cents are at 11 and 12.
int dig(const QString &s, int pos) { return s.at(pos - 1).unicode() - u'0'; }  // 1-based, as the layout counts

// Words for one group, from its hundreds, tens and units: 342 gives "trezentos e quarenta e dois
// ", 100 alone "cem ", and 000 nothing.
QString grupo(int h, int t, int u)
{
    QString r;
    if (h == 1 && t == 0 && u == 0)
        r += QStringLiteral("cem ");
    else if (h != 0)
        r += QLatin1String(Centenas[h]);
    const QString e1 = h != 0 ? QStringLiteral("e ") : QString();
    if (t >= 2)
        r += e1 + QLatin1String(Dezenas[t]);
    else if (t == 1)
        r += e1 + QLatin1String(Unidades[10 + u]);
    // Ten to nineteen are single words already written with the units in them (115 gives "cento e
    // quinze "), so the units are skipped when t is 1.
    const QString e2 = (h != 0 || t != 0) ? QStringLiteral("e ") : QString();
    if (t != 1 && u != 0) r += e2 + QLatin1String(Unidades[u]);
    return r;
}

}  // namespace

namespace {
// units() counts cents, so the limit is 999.999.999,99. It also keeps the whole part within the
// nine digits that the fixed positions of dig depend on.
bool acimaDoLimite(Money valor) { return std::llabs(valor.units()) > 99999999999LL; }
}  // namespace

QString AvisoValorExtenso(Money valor)
{
    if (!acimaDoLimite(valor)) return {};
    return QStringLiteral("VALOR SUPERIOR A R$ 999.999.999,99 MILHÕES,OU BASE PARA DESCRIÇÃO É NULO."
                          "EXTENSO IMPOSSÍVEL DE SER GERADO.FAVOR PROCEDER A CORREÇÃO.");
}

QString ValorExtenso(Money valor)
{
    if (acimaDoLimite(valor)) return {};
    const int64_t unidades = std::llabs(valor.units());
    const int64_t inteiro = unidades / 100;
    const int centavos = int(unidades % 100);
    // Zero padding keeps every digit in its place: 1.234,56 becomes "000001234,56".
    const QString s = QStringLiteral("%1,%2").arg(inteiro, 9, 10, QLatin1Char('0')).arg(centavos, 2, 10, QLatin1Char('0'));
    const QString milhoes = s.mid(0, 3), milhares = s.mid(3, 3), simples = s.mid(6, 3);
    const bool zero4a9 = s.mid(3, 6) == QLatin1String("000000");
    const bool zero7a9 = simples == QLatin1String("000");

    QString r;
    r += grupo(dig(s, 1), dig(s, 2), dig(s, 3));
    if (milhoes != QLatin1String("000")) {
        r += milhoes == QLatin1String("001") ? QStringLiteral("milhão ") : QStringLiteral("milhões ");
        if (!zero4a9) r += QStringLiteral(", ");
    }
    r += grupo(dig(s, 4), dig(s, 5), dig(s, 6));
    if (milhares != QLatin1String("000")) {
        r += QStringLiteral("mil ");
        if (!zero7a9) r += QStringLiteral(", ");
    }
    r += grupo(dig(s, 7), dig(s, 8), dig(s, 9));

    QString moeda = QStringLiteral("reais ");
    // Round millions take "de": 2.000.000,00 gives "dois milhões de reais ".
    if (zero4a9) moeda = QStringLiteral("de reais ");
    // An amount under one real also passes the test above, so this one must come after it to drop
    // the currency: 0,50 gives "cinquenta centavos ".
    if (zero7a9 && inteiro == 0) moeda.clear();
    if (simples == QLatin1String("001")) moeda = QStringLiteral("real ");
    if (milhares == QLatin1String("001")) moeda = QStringLiteral("reais ");
    r += moeda;

    const int t = dig(s, 11), u = dig(s, 12);
    const QString e1 = inteiro != 0 ? QStringLiteral("e ") : QString();
    if (t >= 2)
        r += e1 + QLatin1String(Dezenas[t]);
    else if (t == 1)
        r += e1 + QLatin1String(Unidades[10 + u]);
    // Joined to whatever stands before it, reais or tens: 2,05 ends in "e cinco centavos ", and
    // 0,21 gives "vinte e um centavos ".
    if (t != 1 && u != 0) r += ((inteiro != 0 || t != 0) ? QStringLiteral("e ") : QString()) + QLatin1String(Unidades[u]);
    if (centavos == 1)
        r += QStringLiteral("centavo ");
    else if (centavos != 0)
        r += QStringLiteral("centavos ");
    return r;
}

}  // namespace velkor
