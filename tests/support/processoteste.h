#pragma once
// What every test process does before its tests run: settings and data of
// its own, GoogleTest initialised, message boxes watched.

namespace velkor::teste {

void PreparaProcessoTeste(int &argc, char **argv);

}  // namespace velkor::teste
