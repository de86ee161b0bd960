#pragma once
// The code tables of the Banco do Brasil (001) files. Sicredi's CNAB 400
// file takes its commands and rejection reasons from the same tables, and
// the Caixa, Santander and Sicoob files build theirs on them.

#include "bankslips/titulo.h"

#include <QString>

namespace velkor::tabelas001 {

// Command code of a remittance title; empty for a command the layout has no code for.
QString CodigoOcorrenciaRemessa240(TTipoOcorrencia tipo);
QString CodigoOcorrenciaRemessa400(TTipoOcorrencia tipo);
// Kind of document: CNAB 240 gives "99" to a kind it does not list, CNAB 400 empty.
QString CodigoEspecie240(TEspecieDocumento especie);
QString CodigoEspecie400(TEspecieDocumento especie);

// A CNAB 400 return's occurrence: "06-Liquidação Normal", empty for a code not in the table.
QString TextoOcorrencia400(int codigo);
TTipoOcorrencia TipoOcorrenciaRetorno400(int codigo);
// A CNAB 240 return's movement code: its text always begins with the code
// ("06-Liquidação"; "99-Outras ocorrências" for a code not in the table).
QString TextoOcorrencia240(int codigo);
// The reason of a rejected command: "63-DV do nosso número inválido"; empty
// for a code not in the list.
QString TextoRejeicao(int codigo);

}  // namespace velkor::tabelas001
