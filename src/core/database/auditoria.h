#pragma once
// The audit writers: statements of the edit screens (logsql), posts to the
// client app (logapp), member history (pessoaevento) and booking history
// (agmedicaevento).

#include <QString>
#include <QVariantList>

namespace velkor {

class ComandosPreparados;

// A row of logsql in the caller's transaction. The statement must not be empty.
void GravaLogSql(const QString &sql, const QString &tela);
// The same for a statement with bound values: they are written into the text.
void GravaLogSql(const QString &sql, const QVariantList &valores, const QString &tela);

// Every support session leaves a logsql row of its own (action "S": who, when,
// from which workstation and how it was opened), in its own transaction;
// throws when it cannot be written (the session is then not opened).
void GravaSessaoSuporte(const QString &origem);

// A row of logapp. With its own transaction level, a failure is undone and
// goes to the error log without touching the caller's work.
void GravaLogApp(const QString &evento, bool transacaoPropria);

// A row of pessoaevento. Its `texto` is written as a typed text
// (TextoValor): one holding a character the database cannot hold is refused,
// naming it (and the field, by the caption the writer gives pev_texto,
// RotulosDaGravacao); a text that only informs (a file's path) is given as
// TextoInformativo. With its own transaction level, a failing commit is
// swallowed; a failing insert reaches the caller.
void GravaEventoPessoa(const QString &pesCodigo, const QString &form, const QString &evento, bool transacaoPropria,
                       const QString &mostra, const QString &texto);
// The same in a run's transaction, through its prepared statements.
void GravaEventoPessoa(ComandosPreparados &sql, const QString &pesCodigo, const QString &form,
                       const QString &evento, const QString &mostra, const QString &texto);

// A row of agmedicaevento in the caller's transaction.
void GravaEventoAgenda(const QString &agmCodigo, const QString &evento, const QString &observacao);

}  // namespace velkor
