#pragma once
// The comparison of a number of years that some member reports filter on:
// "IGUAL", "MAIOR", "MAIOR IGUAL", "MENOR", "MENOR IGUAL".

#include "core/database/rotinasbanco.h"

#include <QString>
#include <QStringList>

namespace velkor {

enum class ComparacaoAnos { Igual, Maior, MaiorIgual, Menor, MenorIgual };
const QStringList &TextosComparacaoAnos();

// " and datediff(year, coluna, current_date) <op> ?" with the years bound;
// nothing when the years are 0 or fewer. The column is a plain identifier.
FiltroSql FiltroAnos(const QString &coluna, ComparacaoAnos comparacao, int anos);

}  // namespace velkor
