#pragma once
// The code tables of the 341 files, shared with the modules whose banks use
// the same codes.

#include "bankslips/titulo.h"

#include <QString>

namespace velkor::tabelas341 {

// Occurrence of a return line by its numeric code.
TTipoOcorrencia TipoOcorrenciaRetorno(int codigo);
// Kind of document of a return line by its numeric code.
TEspecieDocumento EspecieRetorno(int codigo);
// Kind code of a remittance detail ("99" for a kind without one).
QString CodigoEspecieRemessa(TEspecieDocumento especie);
// The kind's abbreviation printed on the slip; empty for a kind without one.
QString SiglaEspecie(TEspecieDocumento especie);
// "NN-TEXT" of an occurrence code; empty for one not in the table.
QString TextoOcorrencia(int codigo);
// The text of a rejection code; empty for one not in the table.
QString TextoRejeicao(int codigo);

}  // namespace velkor::tabelas341
