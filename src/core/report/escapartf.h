#pragma once
// Text into rich-text (RTF) source, 7-bit: the control characters of the
// format escaped, tabs and line breaks as their words, other control
// characters as code-page escapes, everything beyond
// ASCII as a Unicode word with "?" as the one-character fallback (\uc1).

#include <QByteArray>
#include <QString>

namespace velkor::relatorio {

QByteArray EscapaRtf(const QString &texto);

}  // namespace velkor::relatorio
