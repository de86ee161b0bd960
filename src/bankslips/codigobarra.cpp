#include "bankslips/codigobarra.h"

#include "bankslips/calculos.h"
#include "core/base/intercalado25.h"

namespace velkor {

namespace {
// Field of the line: the digits with their modulus-10 digit, a dot after the fifth.
QChar *campo(QChar *p, QStringView digitos)
{
    for (qsizetype i = 0; i < digitos.size(); ++i) {
        if (i == 5) *p++ = u'.';
        *p++ = digitos[i];
    }
    *p++ = QChar(u'0' + DigitoModulo10(digitos));
    return p;
}
}  // namespace

QString TRLCobCodBar::LinhaDigitavel() const
{
    const QStringView c(Codigo);
    if (c.size() < 44) return {};
    const QChar primeiro[9] = {c[0], c[1], c[2], c[3], c[19], c[20], c[21], c[22], c[23]};
    QString linha(54, Qt::Uninitialized);
    QChar *p = linha.data();
    p = campo(p, QStringView(primeiro, 9));
    *p++ = u' ';
    p = campo(p, c.mid(24, 10));
    *p++ = u' ';
    p = campo(p, c.mid(34, 10));
    *p++ = u' ';
    *p++ = c[4];
    *p++ = u' ';
    for (QChar d : c.mid(5, 14)) *p++ = d;
    return linha;
}

QString TRLCobCodBar::GerarBarras() const
{
    const QString elementos = ElementosIntercalado25(Codigo);
    return elementos.isEmpty() ? QStringLiteral("Erro") : elementos;
}

}  // namespace velkor
