#pragma once
// The code tables of the Caixa Econômica Federal (104) files.

#include "bankslips/titulo.h"

#include <QString>

namespace velkor::tabelas104 {

// Movement code of a remittance title (both layouts' segments); empty for a
// command the bank has no code for.
QString CodigoOcorrenciaRemessa(TTipoOcorrencia tipo);
// Kind of document of segment P; "99" for a kind the bank does not list.
QString CodigoEspecie240(TEspecieDocumento especie);
// The text of a CNAB 240 return's movement code, beginning with the code:
// "06 - LIQUIDAÇÃO"; "99 - NÃO TRATADA" for a code the bank does not describe.
QString TextoOcorrencia240(int codigo);
// The occurrence of a CNAB 400 return code, and its text beginning with the
// code ("21 - Liquidação"; "NN - Outras ocorrências" for another).
QString TextoOcorrencia400(int codigo);
TTipoOcorrencia TipoOcorrenciaRetorno400(int codigo);
// Rejection reasons: "13 - ..." from the bank's lists; a code they do not
// have (or one that is no number) gives itself followed by " - Outros motivos".
QString TextoRejeicao240(const QString &codigo);
QString TextoRejeicao400(const QString &codigo);

}  // namespace velkor::tabelas104
