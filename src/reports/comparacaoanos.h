#pragma once
// The comparison of a number of years that some member reports filter on:
// "IGUAL", "MAIOR", "MAIOR IGUAL", "MENOR", "MENOR IGUAL".

#include "core/database/rotinasbanco.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace velkor {

enum class ComparacaoAnos { Igual, Maior, MaiorIgual, Menor, MenorIgual };
const QStringList &TextosComparacaoAnos();

// The rows whose date in the column is <op> the years ago, counted in whole
// years up to today (as an age); nothing when the years are 0 or fewer. The
// column is a plain identifier.
FiltroSql FiltroAnos(const QString &coluna, ComparacaoAnos comparacao, int anos,
                     const QDate &hoje = QDate::currentDate());

}  // namespace velkor
