#pragma once
// The code tables of the 341 files, shared with the modules whose banks use
// the same codes.

#include "bankslips/titulo.h"

#include <QString>

namespace velkor {
class CamposLinha;
}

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

// The fields of a return detail read through these tables where Itaú's
// layout, and HSBC's built on it, place them: the occurrence at 109-110 (its
// text, its kind, and whether it settles: 06 alone), the four rejection codes
// at 378-385 (each checked to be a number when not blank) and the kind at
// 174-175 (edOutros when blank).
void LeOcorrenciaRetorno(CamposLinha &l, TRLBTitulo &t);
void ConfereRejeicoesRetorno(CamposLinha &l);
void LeEspecieRetorno(CamposLinha &l, TRLBTitulo &t);

}  // namespace velkor::tabelas341
