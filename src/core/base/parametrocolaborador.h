#pragma once
// Positions of the staff member's flag string col_paramentro (eight digits,
// one per setting), shared by the staff editor, the login and the lookups.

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

}  // namespace velkor
