#pragma once
// The test program's run that stops one run inside the engine and starts
// others beside it (presafilho.cpp).

#include <QStringList>

// The arguments after "--presa"; the exit code.
int RodaPresa(const QStringList &argumentos);
