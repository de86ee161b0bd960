#pragma once
// The staff member's flag string col_paramentro: eight digits, one per
// setting. The editor builds it and the login, the lookups and the password
// demands read or change single positions; all of them use these positions.

#include <QString>

namespace velkor {

namespace pmt {
constexpr int TrocaSenha = 1;      // next login forces a password change
constexpr int PersisteLogado = 2;  // single session: refuse while logged in
constexpr int Cobrador = 3;
constexpr int Vendedor = 4;
constexpr int TipoCaixa = 5;       // 0 none, 1 simple cash desk, 2 global
constexpr int Agenda = 6;          // doctor with an agenda
constexpr int Reservado = 7;       // always '0'
constexpr int TodasAgendas = 8;    // may book on every doctor's agenda
constexpr int Tamanho = 8;
}  // namespace pmt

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
