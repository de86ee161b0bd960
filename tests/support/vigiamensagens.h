#pragma once
// Message boxes during tests: none is ever shown. An error box the test did
// not declare, or any box shown while a transaction is open, fails the test.

#include <QString>

namespace velkor::teste {

// Installs the watch for every test of the process (a GoogleTest listener):
// each test starts with boxes recorded nowhere, questions answered No, and
// with no request to end the program left over from the test before.
void InstalaVigiaMensagens();

// The checks every capture of boxes applies: fails the running test when the
// box is an error and errors were not expected, or when a transaction is open.
void VerificaCaixa(const QString &texto, int tipo, bool errosEsperados);

}  // namespace velkor::teste
