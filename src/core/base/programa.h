#pragma once
// Where the program lives and how it asks to end: the folder of the local
// database file, and the request to end that takes effect when control gets
// back to the message loop (or at once, before the loop has started).

#include <QString>

#include <functional>

namespace velkor {

// The organisation and application names of the program and its tools:
// they place the installation settings (Instalacao::arquivo), which the
// program and velkor-dbinit share.
void DefineNomesDoPrograma();

// The program's folder (the executable's); another one for tests.
QString PastaPrograma();
void DefinePastaPrograma(const QString &pasta);

// "Dados/VELKOR.FDB" in the program's folder.
QString ArquivoBancoLocal();

// The user's application-data folder (created when missing): files the
// program writes for itself never go into the program's folder.
QString PastaDadosUsuario();

// Asks the program to end with the given code. The start sequence checks the
// request between its steps; a running message loop ends when it regains control.
void PedeEncerramento(int codigo = 0);
bool EncerramentoPedido();
int CodigoEncerramento();
// Forgets a request (tests, a second start in the same process).
void LimpaEncerramento();

}  // namespace velkor
