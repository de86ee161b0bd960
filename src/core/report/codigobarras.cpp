#include "core/report/codigobarras.h"

#include "core/base/intercalado25.h"

namespace velkor::relatorio {

namespace {
bool soDigitos(const QString &t)
{
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// EAN digit patterns as widths of space/bar/space/bar (left-hand odd set).
constexpr int kLadoA[10][4] = {{3, 2, 1, 1}, {2, 2, 2, 1}, {2, 1, 2, 2}, {1, 4, 1, 1}, {1, 1, 3, 2},
                               {1, 2, 3, 1}, {1, 1, 1, 4}, {1, 3, 1, 2}, {1, 2, 1, 3}, {3, 1, 1, 2}};
// Parity of the six left digits by the first digit: bit set = even set (mirror).
constexpr int kParidade[10] = {0b000000, 0b001011, 0b001101, 0b001110, 0b010011,
                               0b011001, 0b011100, 0b010101, 0b010110, 0b011010};
constexpr int kLargo = 3;  // wide element in narrow modules
constexpr int kZonaEan = 9;  // quiet zone (modules) at each side of an EAN-13
}  // namespace

std::optional<int> digitoEan13(const QString &dozeDigitos)
{
    if (dozeDigitos.size() != 12 || !soDigitos(dozeDigitos)) return std::nullopt;
    int soma = 0;
    for (int i = 0; i < 12; ++i) soma += (dozeDigitos[i].unicode() - u'0') * (i % 2 == 0 ? 1 : 3);
    return (10 - soma % 10) % 10;
}

QString digitosCodificados(Simbologia s, const QString &digitos)
{
    const QString d = digitos.trimmed();
    if (s == Simbologia::Ean13) {
        if (d.size() == 12) {
            auto dv = digitoEan13(d);
            return dv ? d + QString::number(*dv) : QString();
        }
        if (d.size() == 13 && digitoEan13(d.left(12)) == d[12].unicode() - u'0') return d;
        return {};
    }
    return soDigitos(d) && d.size() % 2 == 0 ? d : QString();
}

std::vector<int> modulosBarras(Simbologia s, const QString &digitos)
{
    const QString d = digitosCodificados(s, digitos);
    std::vector<int> m;
    if (d.isEmpty()) return m;
    if (s == Simbologia::Ean13) {
        auto guarda = [&m] { m.insert(m.end(), {1, 1, 1}); };
        guarda();  // bar space bar
        const int paridade = kParidade[d[0].unicode() - u'0'];
        for (int i = 1; i <= 6; ++i) {
            const int *p = kLadoA[d[i].unicode() - u'0'];
            const bool par = paridade & (1 << (6 - i));
            // Space-first patterns; the even set is the odd one read backwards.
            if (par) m.insert(m.end(), {p[3], p[2], p[1], p[0]});
            else m.insert(m.end(), {p[0], p[1], p[2], p[3]});
        }
        m.insert(m.end(), {1, 1, 1, 1, 1});  // centre: space bar space bar space
        for (int i = 7; i <= 12; ++i) {
            const int *p = kLadoA[d[i].unicode() - u'0'];
            m.insert(m.end(), {p[0], p[1], p[2], p[3]});  // bar first on the right side
        }
        guarda();
        return m;
    }
    // Interleaved 2 of 5: the slip encoder's elements, wide ones kLargo modules.
    const QString elementos = ElementosIntercalado25(d);
    m.reserve(elementos.size());
    for (QChar e : elementos) m.push_back(e == u'1' ? kLargo : 1);
    return m;
}

std::vector<QRectF> desenhaBarras(Simbologia s, const QString &digitos, const QRectF &caixa)
{
    std::vector<QRectF> r;
    const std::vector<int> m = modulosBarras(s, digitos);
    if (m.empty()) return r;
    int total = 0;
    for (int w : m) total += w;
    const int zona = s == Simbologia::Ean13 ? kZonaEan : 0;
    const double modulo = caixa.width() / double(total + 2 * zona);
    double x = caixa.left() + zona * modulo;
    for (size_t i = 0; i < m.size(); ++i) {
        const double largura = m[i] * modulo;
        if (i % 2 == 0) r.emplace_back(x, caixa.top(), largura, caixa.height());
        x += largura;
    }
    return r;
}

}  // namespace velkor::relatorio
