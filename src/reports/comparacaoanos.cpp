#include "reports/comparacaoanos.h"

namespace velkor {

const QStringList &TextosComparacaoAnos()
{
    static const QStringList t{QStringLiteral("IGUAL"), QStringLiteral("MAIOR"), QStringLiteral("MAIOR IGUAL"),
                               QStringLiteral("MENOR"), QStringLiteral("MENOR IGUAL")};
    return t;
}

FiltroSql FiltroAnos(const QString &coluna, ComparacaoAnos comparacao, int anos, const QDate &hoje)
{
    FiltroSql f;
    if (anos <= 0) return f;
    // Whole years, as a person's age: the date on which N years are complete
    // bounds the column, so the years turn on the day itself (29 February
    // turns on 1 March in common years, as addYears gives 28 February).
    const QDate completou = hoje.addYears(-anos);
    const QDate completouMaisUm = hoje.addYears(-(anos + 1));
    const QString ate = QStringLiteral(" and %1 <= ?").arg(coluna);
    const QString depois = QStringLiteral(" and %1 > ?").arg(coluna);
    switch (comparacao) {
    case ComparacaoAnos::Igual:
        f.acrescenta(depois, completouMaisUm);
        f.acrescenta(ate, completou);
        break;
    case ComparacaoAnos::Maior: f.acrescenta(ate, completouMaisUm); break;
    case ComparacaoAnos::MaiorIgual: f.acrescenta(ate, completou); break;
    case ComparacaoAnos::Menor: f.acrescenta(depois, completou); break;
    case ComparacaoAnos::MenorIgual: f.acrescenta(depois, completouMaisUm); break;
    }
    return f;
}

}  // namespace velkor
