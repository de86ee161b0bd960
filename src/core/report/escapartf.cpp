/*
 * Works on one UTF-16 code unit at a time, so a character beyond U+FFFF leaves as two Unicode
 * words, one for each surrogate.
 */
#include "core/report/escapartf.h"

namespace velkor::relatorio {

QByteArray EscapaRtf(const QString &texto)
{
    QByteArray r;
    r.reserve(texto.size() + 8);
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            r += '\\';
            r += char(u);
        } else if (u == '\t') {
            r += "\\tab ";
        } else if (u == QChar::LineSeparator) {
            r += "\\line ";
        } else if (u >= 0x20 && u < 0x80) {
            r += char(u);
        } else if (u >= 0x80) {
            r += "\\u" + QByteArray::number(qint16(u)) + '?';
        } else {
            // Other control characters are kept, as the code page's escape.
            r += "\\'" + QByteArray::number(u, 16).rightJustified(2, '0');
        }
    }
    return r;
}

}  // namespace velkor::relatorio
