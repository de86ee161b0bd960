#pragma once
// The logged-in mark (col_logado) that keeps a single session per staff
// member, and the administrator's actions on it and on the password flags.
// A staff row that a save of the same moment (his editor's) holds makes each
// write wait for it and run again once it ended.

#include "core/base/desfecho.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace velkor {

// True when at least one staff row has a login name; without any, the main
// window opens the support session without a login.
bool ExisteUsuarioComLogin();

class TDm;

// The statement (its one value the staff code) that sets his mark naming
// this connection and its database user.
const QString &SqlMarcaLogado();
// The one that clears it only where this connection holds it: a mark a login
// elsewhere took over is that session's. A mark naming no connection (set by
// an earlier version) is cleared as before.
const QString &SqlDesmarcaLogado();

// The mark the session on `dm` holds since its login (`unica`: a single
// session): when the connection is opened again it follows to the new
// attachment, while it is still this session's.
void AssumeMarcaDaSessao(TDm &dm, int colCodigo, bool unica);
// The session on `dm` ended (a logoff, a login that did not complete).
void EsqueceMarcaDaSessao(TDm &dm);
// True when the single session of the program's data module lost its mark
// to another connection (a login elsewhere took it over while this one's
// link was down, or after a release): read at once after the connection was
// opened again, otherwise at most once a minute by `agora`. A mark released
// and not taken leaves the session running. Never inside a transaction.
bool MarcaDaSessaoTomada(const QDateTime &agora);
// What that session is told before it ends.
QString MensagemSessaoTomada();

// Clears the logged-in mark of one staff member, where the program's
// connection holds it, in a transaction of its own; a failure is undone and
// only written to the error log. The session holds no mark afterwards.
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
