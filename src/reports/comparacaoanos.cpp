#include "reports/comparacaoanos.h"

namespace velkor {

const QStringList &TextosComparacaoAnos()
{
    static const QStringList t{QStringLiteral("IGUAL"), QStringLiteral("MAIOR"), QStringLiteral("MAIOR IGUAL"),
                               QStringLiteral("MENOR"), QStringLiteral("MENOR IGUAL")};
    return t;
}

FiltroSql FiltroAnos(const QString &coluna, ComparacaoAnos comparacao, int anos)
{
    static const char *operadores[] = {"=", ">", ">=", "<", "<="};
    FiltroSql f;
    if (anos <= 0) return f;
    f.acrescenta(QStringLiteral(" and datediff(year, %1, current_date) %2 ?")
                     .arg(coluna, QString::fromLatin1(operadores[int(comparacao)])),
                 anos);
    return f;
}

}  // namespace velkor
