/*
 * Writes a date out in Portuguese capitals and joins it to a place name.
 */
#include "clinic/linhadata.h"
#include "core/base/textos.h"

#include <array>

namespace velkor {

QString DataPorExtenso(const QDate &data)
{
    static const std::array<const char *, 12> meses{"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                                    "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
    // An invalid QDate has month 0, which would index before the table; it gives an empty text
    // instead, and LinhaLocalData then ends at its comma.
    if (!data.isValid()) return {};
    // Day padded to two digits, year to four: 5 March 2026 gives "05 DE MARÇO DE 2026".
    return QStringLiteral("%1 DE %2 DE %3")
        .arg(data.day(), 2, 10, QLatin1Char('0'))
        .arg(QString::fromUtf8(meses[size_t(data.month() - 1)]))
        .arg(data.year(), 4, 10, QLatin1Char('0'));
}

QString LinhaLocalData(const QString &cidadeUF, const QDate &data)
{
    return EmMaiusculas(cidadeUF) + u',' + DataPorExtenso(data);
}

}  // namespace velkor
