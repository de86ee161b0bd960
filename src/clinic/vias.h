#pragma once
// The routes of a medicine (its default use) and of a prescription line:
// one table, by index, for every screen, list and printout.

#include <QString>
#include <QStringList>

namespace velkor {

inline constexpr int ViaOral = 12;  // a new medicine's route
inline constexpr int ViaPadrao = ViaOral;

// "INTERNO" (0) .. "TÓPICO" (11), "VIA ORAL" (12).
const QStringList &ViasMedicamento();
// The route's name; empty for an index outside the table.
QString NomeVia(int via);
// The printout's line: "Uso " + the name with only its first letter in
// upper case ("Uso Via oral"); "Uso " alone for an unknown route.
QString LinhaUso(int via);

}  // namespace velkor
