#pragma once
// The workstation's clock as the login and the working-hours watch read it;
// tests put a clock of their own in its place.

#include <QDateTime>

#include <functional>

namespace velkor {

QDateTime Agora();
// Another clock; an empty function goes back to the system's.
void DefineRelogio(std::function<QDateTime()> relogio);

}  // namespace velkor
