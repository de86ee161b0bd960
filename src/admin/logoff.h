#pragma once
// The logged-in mark (col_logado) that keeps a single session per staff
// member, and the administrator's actions on it and on the password flags.
// A staff row that a save of the same moment (his editor's) holds makes each
// write wait for it and run again once it ended.

#include "core/base/desfecho.h"

#include <QString>

#include <functional>

namespace velkor {

// True when at least one staff row has a login name; without any, the main
// window opens the support session without a login.
bool ExisteUsuarioComLogin();

// Clears the logged-in mark of one staff member in a transaction of its own;
// a failure is undone and only written to the error log.
void GravaLogoff(int colCodigo);

// The name of a staff member that is not deleted, for the release screen;
// empty when there is none.
QString BuscaNomeUsuario(int colCodigo);
// His logged-in mark (0 when the row is missing).
int SituacaoLogado(int colCodigo);

// Runs the write of a release: a screen passes one that keeps its wait window
// up while the write runs. Empty: the write alone.
using EsperaDeslogar = std::function<void(const std::function<void()> &grava)>;

// Release: clears the mark of one member (todos = false) or of everybody.
// Returns the text of the message to show and whether it worked; failures are
// undone and written to the error log. A member that is not logged in is
// refused before anything is written, without the wait.
struct ResultadoDeslogar {
    bool ok = false;
    QString mensagem;
    bool erro = false;  // shown as an error box
};
ResultadoDeslogar DeslogaUsuario(int colCodigo, bool todos, const EsperaDeslogar &espera = {});

// "Exigir troca de senha de todos usuários": asks first; then sets position 1
// of every staff row's flag string to "1" in one transaction.
Desfecho ExigeTrocaSenhaTodos(bool confirmado);

}  // namespace velkor
