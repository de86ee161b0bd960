#pragma once
// The code tables of the 237 files. Their kind abbreviations are those of
// 341, and the banks that copied the 237 layout use these tables too.

#include "bankslips/banks/tabelas341.h"
#include "bankslips/titulo.h"

#include <QString>

namespace velkor::tabelas237 {

// Command code of a remittance detail; "01" for a command without one of its own.
QString CodigoOcorrenciaRemessa(TTipoOcorrencia tipo);
// Kind code of a remittance detail; "99" for a kind without one.
QString CodigoEspecieRemessa(TEspecieDocumento especie);
// The kind's abbreviation printed on the slip; empty for a kind without one.
inline QString SiglaEspecie(TEspecieDocumento especie) { return tabelas341::SiglaEspecie(especie); }

// Occurrence of a return line by its numeric code.
TTipoOcorrencia TipoOcorrenciaRetorno(int codigo);
// "06-Liquidação normal" for 6; empty for a code without text.
QString TextoOcorrencia(int codigo);
// "48-CEP irregular" for 48; the code and "-Outros motivos" for one not in the table.
QString TextoRejeicao(int codigo);

}  // namespace velkor::tabelas237
