#pragma once
// The texts of the Santander (033) CNAB 240 return: its occurrences and the
// three reason tables an occurrence chooses from.

#include <QString>

namespace velkor::tabelas033 {

// "06-Liquidação"; empty for a code not in the table.
QString TextoOcorrencia(int codigo);
// A reason code under occurrence `ocorrencia`: rejections under 02, 03, 26
// and 30, tariffs under 28, settlement and write-off reasons under 06, 09 and
// 17; empty for another occurrence or a code not in its table.
QString TextoMotivo(int ocorrencia, int codigo);

}  // namespace velkor::tabelas033
