#pragma once
// The staff member's flag string col_paramentro: eight digits, one per
// setting. The editor builds it and the login, the lookups and the password
// demands read or change single positions; all of them use these positions.

#include "core/base/parametrocolaborador.h"

#include <QString>

namespace velkor {

struct ParametroColaborador {
    bool trocaSenha = false;
    bool persisteLogado = false;
    bool cobrador = false;
    bool vendedor = false;
    int tipoCaixa = 0;
    bool agenda = false;
    bool todasAgendas = false;
};

// The eight digits; a cash mode outside 0..2 is written as 0.
QString MontaParametroColaborador(const ParametroColaborador &p);
// Reads a stored string; a missing position or one that is no digit reads as 0
// (the editor then writes a sound string back).
ParametroColaborador LeParametroColaborador(const QString &parametro);
// The string with one position set to a digit, padded with '0' when short.
QString DefinePosicaoParametro(const QString &parametro, int posicao, QChar digito);

}  // namespace velkor
