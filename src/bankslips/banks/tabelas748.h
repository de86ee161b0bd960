#pragma once
// The code tables of the 748 files.

#include "bankslips/titulo.h"

#include <QString>

namespace velkor::tabelas748 {

// Command code of a remittance detail; empty for a command the bank does not take.
QString CodigoOcorrenciaRemessa(TTipoOcorrencia tipo);
// The kind's abbreviation printed on the slip; empty for a kind without one.
QString SiglaEspecie(TEspecieDocumento especie);

// Whether a return line of this occurrence is read at all: 02, 03, 06, 09 and 14.
bool OcorrenciaLida(int codigo);
// Text and occurrence of those codes ("06 - LIQUIDAÇÃO").
QString TextoOcorrencia(int codigo);
TTipoOcorrencia TipoOcorrenciaRetorno(int codigo);
// "63-DV do nosso número inválido" for 63 ("00-" for 00); empty for a code not in the list.
QString TextoRejeicao(int codigo);

}  // namespace velkor::tabelas748
