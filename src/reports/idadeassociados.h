#pragma once
// "Pessoas por idade (10 em 10 anos)": the people the plans cover (holders
// and the dependants of holders not excluded) in eleven age bands, the age
// being this year less the year of birth.

#include "core/database/rotinasbanco.h"

#include <QList>
#include <QString>

namespace velkor {

class TDm;

// The people the plans cover as a derived table "pessoas" with the year of
// birth (ANO) and the holder's company (EMP_CODIGO) and collector
// (COL_CODCOBRADOR): holders (nature 1) not excluded and the dependants not
// excluded of holders not excluded, each with a birth date.
QString PessoasCobertas();

struct FaixaIdade {
    QString descricao;
    int qtde = 0;
};

// The band of an age: 0 for up to 10 (below 0 included), 1 for 11 to 20 ...
// 9 for 91 to 100, 10 above 100.
int FaixaDaIdade(int idade);
// The eleven bands in order, "De 0 a 10 anos" ... "Acima de 100 anos",
// counting the people of companies above 0; `empresas` (checked codes, "1,2")
// narrows them when not empty.
QList<FaixaIdade> CarregaFaixasIdade(TDm &dm, const QString &empresas, int anoAtual);

}  // namespace velkor
