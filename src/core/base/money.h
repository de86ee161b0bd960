#pragma once
// Exact decimal amounts. Money (two decimals) is what every price, payment and
// balance uses; Decimal<4> serves rates and the bank files that carry four.
// Stored as whole units of 10^-Scale in a 64-bit integer: never a double sum.

#include <QString>
#include <QVariant>

#include <compare>
#include <cstdint>
#include <optional>

namespace velkor {

namespace decimal_detail {
// Decimals beyond the scale: refused (what a value kept is read with) or rounded.
enum class Excesso { Recusa, Arredonda };
// A leading "-" or "+": read, or no value (an amount typed where none is negative).
enum class Sinal { Aceita, Recusa };
std::optional<int64_t> parse(QStringView text, int scale, bool brazilian, Excesso excesso = Excesso::Recusa,
                             Sinal sinal = Sinal::Aceita);
QString format(int64_t units, int scale, bool grouped, QChar decimalPoint, QChar groupSep);
int64_t rescale(int64_t units, int from, int to);  // rounds half away from zero
int64_t mulDiv(int64_t value, int64_t num, int64_t den);  // rounds half away from zero
int64_t fromDouble(double value, int scale);
int64_t pow10(int n);
// The decimals a typed number carries, trailing zeros left out ("1,230" has 2).
int casasDigitadas(QStringView text, bool brazilian);
}  // namespace decimal_detail

template <int Scale>
class Decimal {
    static_assert(Scale >= 0 && Scale <= 6);

public:
    constexpr Decimal() = default;

    static constexpr Decimal fromUnits(int64_t units) { Decimal d; d.m_units = units; return d; }
    static Decimal fromInt(int64_t whole) { return fromUnits(whole * decimal_detail::pow10(Scale)); }

    // "1.234,56", "-150,25", "0,29": the pt-BR form typed and shown everywhere.
    // More decimals than the scale keeps ("1,234") are no value: never rounded;
    // with Sinal::Recusa neither is a signed text ("-150,25").
    static std::optional<Decimal> fromBr(QStringView text, decimal_detail::Sinal sinal = decimal_detail::Sinal::Aceita)
    {
        auto u = decimal_detail::parse(text, Scale, true, decimal_detail::Excesso::Recusa, sinal);
        if (!u) return std::nullopt;
        return fromUnits(*u);
    }
    // "1234.56": the form of SQL literals and of the database driver; extra
    // decimals refused as by fromBr.
    static std::optional<Decimal> fromSql(QStringView text)
    {
        auto u = decimal_detail::parse(text, Scale, false);
        if (!u) return std::nullopt;
        return fromUnits(*u);
    }
    // The Firebird driver hands scaled numerics over as doubles; rounding to the
    // column's scale gives the stored value back exactly (15 digits fit a double).
    static Decimal fromDouble(double v) { return fromUnits(decimal_detail::fromDouble(v, Scale)); }
    // Null or unreadable reads as zero, as the screens expect of an empty column.
    static Decimal fromVariant(const QVariant &v)
    {
        if (v.isNull() || !v.isValid()) return {};
        switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return fromDouble(v.toDouble());
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return fromInt(v.toLongLong());
        default: {
            // A stored value as text is read as the doubles above are: rounded to the scale.
            const QString t = v.toString().trimmed();
            using decimal_detail::Excesso;
            if (auto u = decimal_detail::parse(t, Scale, false, Excesso::Arredonda)) return fromUnits(*u);
            if (auto u = decimal_detail::parse(t, Scale, true, Excesso::Arredonda)) return fromUnits(*u);
            return {};
        }
        }
    }

    template <int Other>
    Decimal<Other> to() const { return Decimal<Other>::fromUnits(decimal_detail::rescale(m_units, Scale, Other)); }

    constexpr int64_t units() const { return m_units; }
    constexpr bool isZero() const { return m_units == 0; }
    constexpr bool isNegative() const { return m_units < 0; }

    QString toBr() const { return decimal_detail::format(m_units, Scale, true, u',', u'.'); }
    QString toSql() const { return decimal_detail::format(m_units, Scale, false, u'.', QChar()); }
    // Bound parameter for NUMERIC columns. The driver rounds the double to the
    // column's scale, which restores the exact value.
    QVariant toVariant() const { return QVariant(double(m_units) / double(decimal_detail::pow10(Scale))); }

    // value * num / den, rounded half away from zero (percentages, shares).
    Decimal mulDiv(int64_t num, int64_t den) const { return fromUnits(decimal_detail::mulDiv(m_units, num, den)); }
    // value * rate, the rate with its own scale, rounded to this scale.
    template <int R>
    Decimal times(Decimal<R> rate) const { return fromUnits(decimal_detail::mulDiv(m_units, rate.units(), decimal_detail::pow10(R))); }

    constexpr Decimal operator-() const { return fromUnits(-m_units); }
    constexpr Decimal operator+(Decimal o) const { return fromUnits(m_units + o.m_units); }
    constexpr Decimal operator-(Decimal o) const { return fromUnits(m_units - o.m_units); }
    constexpr Decimal operator*(int64_t n) const { return fromUnits(m_units * n); }
    constexpr Decimal &operator+=(Decimal o) { m_units += o.m_units; return *this; }
    constexpr Decimal &operator-=(Decimal o) { m_units -= o.m_units; return *this; }
    constexpr auto operator<=>(const Decimal &) const = default;

private:
    int64_t m_units = 0;
};

using Money = Decimal<2>;
using Taxa = Decimal<4>;

}  // namespace velkor
