#pragma once
// The one way a rule writes: in a transaction of its own (a savepoint when
// the caller already holds one), committed only when the write says it is
// done. Anything else is undone; a failure leaves a line in the error log and
// becomes an error outcome the screen shows once the transaction is over.

#include "core/base/desfecho.h"

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <functional>

namespace velkor {

class TDm;

struct OpcoesGravacao {
    QString form;                      // the error log's "Form:"
    QString falha = ErroAoConcluir;    // the error text (this one followed by the database's reason); empty: the database's own message
    bool comMotivo = false;            // any text followed, on the next line, by the database's reason
    int caixa = MsgErro;               // the box of that text
    const QString *sqlDoLog = nullptr;  // when set and not empty: the statement the log gets
};

Desfecho ExecutaGravacao(TDm &dm, const OpcoesGravacao &opcoes, const std::function<Desfecho()> &escrita);
// The same with the usual text and box.
Desfecho ExecutaGravacao(TDm &dm, const QString &form, const std::function<Desfecho()> &escrita);
// For writes that touch rows other workstations write at the same moment: a
// row held by a transaction that has since ended makes the whole write run
// again in a fresh transaction (so its checks read anew), after a short
// pause, for as long as one lock wait lasts (without a lock wait:
// `tentativas` times) before the record-in-use message is given; a row still
// held when the whole lock wait ran out gives the message at once. Inside a
// caller's transaction it runs once, since only the caller can start over.
// The writes it encloses (either kind, on the same connection) leave such a
// row to it rather than turning it into an outcome, so the whole of it starts
// over.
Desfecho ExecutaGravacaoRepetindo(TDm &dm, const OpcoesGravacao &opcoes, const std::function<Desfecho()> &escrita,
                                  int tentativas = 5);
// True when `erro`, met inside a write ExecutaGravacaoRepetindo encloses, is
// a row another transaction held: a handler of its own must let it go up so
// the whole write starts over.
bool RecomecaGravacao(const TDm &dm, const std::exception &erro);

// One statement of a write whose values may be logged: while it runs `ultimo`
// holds it with its values (point OpcoesGravacao::sqlDoLog at it), emptied
// once it has run, so a later failure elsewhere is not blamed on it.
QSqlQuery ExecutaRegistrando(TDm &dm, QString &ultimo, const QString &sql, const QVariantList &valores);

// What the user is told of a write that failed with `erro`, the write's own
// text being `falha` (empty: the database's message alone). A text the
// database cannot keep (ErroBanco::textoRecusado: a character its set lacks,
// more characters than the column takes) is a refusal: the write's text
// without its invitation to try again, then the reason naming the field and
// the character or the limit, since the same write can never pass. Any other
// failure is the write's text, followed by the database's reason for the
// general one and `comMotivo` (a row in use excepted: its message alone).
// ExecutaGravacao gives it; a write that catches a failure of its own turns it
// into its outcome here, so the reason is never dropped.
Desfecho DesfechoDaFalha(const std::exception &erro, const QString &falha = ErroAoConcluir, int caixa = MsgErro,
                         bool comMotivo = false);

// A failure written to the error log; a log that cannot be written does not
// hide the failure from the user.
void RegistraFalha(const std::exception &erro, const QString &sql, const QString &form);

}  // namespace velkor
