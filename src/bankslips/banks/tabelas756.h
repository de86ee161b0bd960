#pragma once
// The code tables of the Sicoob (756) CNAB 400 files.

#include "bankslips/titulo.h"

#include <QString>

namespace velkor::tabelas756 {

// Command of a remittance detail; empty for one the layout has no code for.
QString CodigoOcorrenciaRemessa400(TTipoOcorrencia tipo);
// Document kind of a remittance detail; "00" for one the layout has no code for.
QString CodigoEspecie400(TEspecieDocumento especie);

// "06 - LIQUIDAÇÃO"; empty for a code not in the table.
QString TextoOcorrencia400(int codigo);
// "63-DV do nosso número inválido"; empty for a code not in the list.
QString TextoRejeicao(int codigo);

}  // namespace velkor::tabelas756
