/*
 * Does the integer arithmetic, parsing and formatting behind Decimal, on counts of 10^-scale
 * units. Text comes in through parse and leaves through format; rescale moves a count between
 * scales, and mulDiv multiplies and divides through a 128-bit product. No state is kept: the
 * caller passes the same scale in and out.
 */
#include "core/base/money.h"

#include "core/base/erros.h"

#include <cmath>
#include <limits>

namespace velkor::decimal_detail {

int64_t pow10(int n)
{
    int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// Divides the magnitudes and puts the sign back last: -125 / 10 leaves 12 remainder 5, doubled 10
// >= 10, so 13 and then -13.
static int64_t divRound(int64_t value, int64_t den)
{
    // Half away from zero, without the sign games of % on negatives.
    const bool neg = (value < 0) != (den < 0);
    // Adding 1 before negating gives the magnitude of the smallest int64_t too, which a plain
    // negation would overflow.
    const uint64_t a = value < 0 ? uint64_t(-(value + 1)) + 1 : uint64_t(value);
    const uint64_t b = den < 0 ? uint64_t(-(den + 1)) + 1 : uint64_t(den);
    uint64_t q = a / b;
    if ((a % b) * 2 >= b) ++q;
    return neg ? -int64_t(q) : int64_t(q);
}

int64_t rescale(int64_t units, int from, int to)
{
    if (from == to) return units;
    if (to > from) return units * pow10(to - from);
    // From 4 to 2 decimals, 12350 (1.2350) is divided by 100 and gives 124 (1.24).
    return divRound(units, pow10(from - to));
}

int64_t mulDiv(int64_t value, int64_t num, int64_t den)
{
    if (den == 0) throw ErroDivisaoPorZero();
    // The product of two 64-bit values fits 128 bits, so only the final quotient has to fit
    // int64_t.
    const __int128 prod = __int128(value) * num;
    const bool neg = (prod < 0) != (den < 0);
    const unsigned __int128 a = prod < 0 ? (unsigned __int128)(-prod) : (unsigned __int128)prod;
    const unsigned __int128 b = den < 0 ? (unsigned __int128)(-(__int128)den) : (unsigned __int128)den;
    unsigned __int128 q = a / b;
    // 5% of 10.10: 1010 * 5 / 100 leaves 50 remainder 50, doubled 100 >= 100, so 51 units (0.51).
    if ((a % b) * 2 >= b) ++q;
    return neg ? -int64_t(q) : int64_t(q);
}

int64_t fromDouble(double value, int scale)
{
    // Rounding absorbs the binary error: 0.29 * 100 falls just below 29, and truncation would give
    // 28.
    return std::llround(value * double(pow10(scale)));
}

std::optional<int64_t> parse(QStringView text, int scale, bool brazilian, Excesso excesso, Sinal sinal)
{
    QStringView t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool neg = false;
    if (t.front() == u'-' || t.front() == u'+') {
        if (sinal == Sinal::Recusa) return std::nullopt;
        neg = t.front() == u'-';
        t = t.mid(1).trimmed();
    }
    const QChar point = brazilian ? u',' : u'.';
    const QChar group = brazilian ? u'.' : QChar();

    const qsizetype pointAt = t.indexOf(point);
    QStringView whole = pointAt < 0 ? t : t.left(pointAt);
    QStringView frac = pointAt < 0 ? QStringView() : t.mid(pointAt + 1);
    // A lone mark or sign is no number, but ",5" and "5," are: the empty side counts as zero.
    if (whole.isEmpty() && frac.isEmpty()) return std::nullopt;

    QString digits;
    if (!group.isNull() && whole.contains(group)) {
        // Thousands groups must be complete: "1.234.567", never "12.34".
        const auto parts = whole.split(group);
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const auto &p = parts[i];
            if (p.isEmpty() || p.size() > 3 || (i > 0 && p.size() != 3)) return std::nullopt;
            digits += p.toString();
        }
    } else {
        digits = whole.toString();
    }
    // isDigit also accepts digits of other scripts; the bound at '9' keeps only 0 to 9, which the
    // subtraction of '0' below relies on.
    for (QChar c : digits)
        if (!c.isDigit() || c.unicode() > '9') return std::nullopt;
    for (QChar c : frac)
        if (!c.isDigit() || c.unicode() > '9') return std::nullopt;
    if (digits.size() > 16) return std::nullopt;

    int64_t units = 0;
    for (QChar c : digits) units = units * 10 + (c.unicode() - '0');
    units *= pow10(scale);

    // Extra decimals: refused unless zeros, or rounded half away from zero
    // where the caller shows a value rather than keeps it.
    if (excesso == Excesso::Recusa)
        for (qsizetype i = scale; i < frac.size(); ++i)
            if (frac[i] != u'0') return std::nullopt;
    int64_t fracUnits = 0;
    const int kept = int(std::min<qsizetype>(frac.size(), scale));
    for (int i = 0; i < kept; ++i) fracUnits = fracUnits * 10 + (frac[i].unicode() - '0');
    // Short fractions are filled up: "0,5" at scale 2 reads 5 and becomes 50 units.
    fracUnits *= pow10(scale - kept);
    // The first dropped digit decides, and the carry may reach the whole part: "0.999" at scale 2
    // gives 99 + 1 = 100 units.
    if (frac.size() > scale && frac[scale].unicode() >= '5') ++fracUnits;
    units += fracUnits;
    return neg ? -units : units;
}

int casasDigitadas(QStringView text, bool brazilian)
{
    const QStringView t = text.trimmed();
    // The last mark: a dot typed into a number field arrives as an earlier comma.
    const qsizetype ponto = t.lastIndexOf(brazilian ? u',' : u'.');
    if (ponto < 0) return 0;
    QStringView frac = t.mid(ponto + 1);
    while (!frac.isEmpty() && frac.back() == u'0') frac.chop(1);
    return int(frac.size());
}

QString format(int64_t units, int scale, bool grouped, QChar decimalPoint, QChar groupSep)
{
    const bool neg = units < 0;
    const uint64_t a = neg ? uint64_t(-(units + 1)) + 1 : uint64_t(units);
    const uint64_t p = uint64_t(pow10(scale));
    QString whole = QString::number(a / p);
    if (grouped) {
        // Going from right to left keeps the positions still to come valid: "1234567" gets a
        // separator at 4, then at 1.
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, groupSep);
    }
    QString out = neg ? QStringLiteral("-") + whole : whole;
    if (scale > 0) {
        out += decimalPoint;
        // Without the padding, 5 units at scale 2 would read "0,5" instead of "0,05".
        out += QString::number(a % p).rightJustified(scale, u'0');
    }
    return out;
}

}  // namespace velkor::decimal_detail
