/*
 * Converts between the 44-digit barcode and the typed line of 47 digits, and draws the bars.
 * Codigo feeds both the line and the bars; in the other direction, typed digits are returned as a
 * barcode only when their check digits agree.
 */
#include "bankslips/codigobarra.h"

#include "bankslips/calculos.h"
#include "core/base/intercalado25.h"

#include <algorithm>
#include <utility>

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
    // 11 + 12 + 12 for the fields, 1 + 14 for general digit and tail, and 4 blanks make 54; the
    // writes below must fill it exactly.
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

QChar DigitoGeralCodigoBarras(QStringView codigo)
{
    QString semDigito = codigo.toString();
    semDigito.remove(4, 1);
    // Here 10 and 11 become 1, not the 0 of Modulo11, so this digit is never 0.
    const int dv = 11 - RestoModulo11(semDigito, 9);
    return QChar(u'0' + (dv >= 10 ? 1 : dv));
}

QString CodigoBarrasDosDigitos(const QString &digitos)
{
    // Comes first because DigitoModulo10 throws on other characters, while this function answers
    // with an empty string.
    if (!std::all_of(digitos.begin(), digitos.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) return {};
    QString codigo;
    if (digitos.size() == 44) {
        codigo = digitos;
    } else if (digitos.size() == 47) {
        // Three fields, each with its own check digit, the general check
        // digit, then factor and value.
        const QStringView l(digitos);
        for (const auto &[inicio, tamanho] : {std::pair{0, 9}, std::pair{10, 10}, std::pair{21, 10}})
            if (DigitoModulo10(l.mid(inicio, tamanho)) != l[inicio + tamanho].digitValue()) return {};
        // Reorders into 4 + 15 + 5 + 10 + 10 = 44 digits, leaving out the three field digits.
        for (const QStringView parte : {l.mid(0, 4), l.mid(32, 15), l.mid(4, 5), l.mid(10, 10), l.mid(21, 10)})
            codigo += parte;
    } else {
        return {};
    }
    return DigitoGeralCodigoBarras(codigo) == codigo[4] ? codigo : QString();
}

QString TRLCobCodBar::GerarBarras() const
{
    const QString elementos = ElementosIntercalado25(Codigo);
    return elementos.isEmpty() ? QStringLiteral("Erro") : elementos;
}

}  // namespace velkor
