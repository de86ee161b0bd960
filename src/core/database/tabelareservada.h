#pragma once
// A write that met a table held against writes for a moment (another
// workstation's page of figures beginning its reading:
// firebird::TabelasProtegidas), not a row another desk holds: whatever the
// wait for rows, the statement, which the engine undid whole, may run again
// once the table is let go, wherever the engine refused it (running it, or
// fetching the first row of a procedure that writes).

#include <QDeadlineTimer>
#include <QSqlError>

#include <optional>

namespace velkor {

// True after a pause of a few milliseconds, for up to two seconds from the
// first such refusal (`prazo` keeps its start); false for any other error.
bool EsperaTabelaReservada(const QSqlError &erro, std::optional<QDeadlineTimer> &prazo);

}  // namespace velkor
