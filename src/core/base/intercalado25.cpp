#include "core/base/intercalado25.h"

namespace velkor {

namespace {
// Narrow (0) or wide (1) for each digit's five elements.
constexpr char kPadroes[10][6] = {"00110", "10001", "01001", "11000", "00101",
                                  "10100", "01100", "00011", "10010", "01010"};
}  // namespace

QString ElementosIntercalado25(QStringView digitos)
{
    if (digitos.isEmpty()) return {};
    for (QChar c : digitos)
        if (c < u'0' || c > u'9') return {};
    const bool impar = digitos.size() % 2 != 0;
    const qsizetype total = digitos.size() + (impar ? 1 : 0);
    QString r(4 + total * 5 + 3, Qt::Uninitialized);
    QChar *p = r.data();
    for (int i = 0; i < 4; ++i) *p++ = u'0';
    // Position i of the digits with the leading zero an odd count gets.
    auto digito = [&](qsizetype i) {
        const qsizetype j = impar ? i - 1 : i;
        return j < 0 ? 0 : digitos[j].unicode() - u'0';
    };
    for (qsizetype i = 0; i < total; i += 2) {
        const char *barras = kPadroes[digito(i)];
        const char *espacos = kPadroes[digito(i + 1)];
        for (int k = 0; k < 5; ++k) {
            *p++ = QChar(barras[k]);
            *p++ = QChar(espacos[k]);
        }
    }
    *p++ = u'1';
    *p++ = u'0';
    *p++ = u'0';
    return r;
}

}  // namespace velkor
