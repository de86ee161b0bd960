#pragma once
// The program's command-line options that run without any window: the help
// text and the definition of the support password, which the administrator
// types twice on the terminal.

#include <QString>

#include <optional>

namespace velkor {

class TDm;

// With an option as the first argument, runs it and returns the exit code;
// nothing when the program starts as usual (no argument, or the connection
// profile suffix). The organisation and application names must be set first:
// they place the installation settings file.
std::optional<int> ExecutaOpcoesLinhaComando(int &argc, char **argv);

// The help text of "--help".
QString TextoAjudaLinhaComando();

// Reads one line typed on the terminal fd without echoing it; the prompt and
// the line end go to the terminal's error output. Nothing when fd is no
// terminal or the input ended. Ctrl+C puts the terminal back as it was.
std::optional<QString> LeSenhaTerminal(int fd, const QString &pergunta);

// "--define-senha-suporte": opens the database the program uses, asks for the
// password and its confirmation and stores the hash there (audited); a
// password the database already holds is replaced only after the current one
// is typed, and the first one only after the database administrator's user
// and password. The exit code (0 done, 1 refused or failed).
int DefineSenhaSuporteNoTerminal(int fd);
// "--redefine-senha-suporte": a forgotten support password is replaced after
// the database administrator's user and password are typed. Once he typed
// them, either option offers to bring a hash an earlier version left in the
// settings file into a database that has none.
int RedefineSenhaSuporteNoTerminal(int fd);

// The administrator of the database `banco` has open, the one the option
// opened: a file the embedded engine opened, which checks no password, takes
// SYSDBA with the installation's administrator password; a database the
// connection reached through a server (however its name is written) only the
// server confirms (its password, and a user who is SYSDBA, the database's
// owner or holds its RDB$ADMIN role), never the installation's password.
bool ConfereAdministradorBanco(TDm &banco, const QString &usuario, const QString &senha);

}  // namespace velkor
