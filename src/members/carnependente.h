#pragma once
// The members whose automatic booklet is due after money came in (a bank
// return's import, a counter receipt): recorded in the money's own
// transaction, so that a workstation that closes or dies, or a booklet that
// fails or is refused (something it needs is missing), between that commit
// and the booklet leaves them for the next run, which makes what is still
// due (at the next import and after the login).

#include "core/base/desfecho.h"

#include <QList>
#include <QString>

namespace velkor {

class ComandosPreparados;
class TDm;

// A counter receipt has no account or return file of its own: its rows carry
// account 0 and its settlement code where an import's carry its account and
// return.
inline constexpr int ContaCarneRecebimento = 0;

// `membro` recorded as due, in the caller's transaction, under the money that
// brought it (account and return, or ContaCarneRecebimento and the settlement
// code) and the caller's connection, so that a booklet step still running on
// another workstation is left to it.
void RegistraCarnePendente(ComandosPreparados &sql, int conta, qint64 origem, qint64 membro);

// The automatic booklets of members recorded as due, each in a transaction
// of its own (ParcelamentoAutomatico); each member leaves the list in his
// booklet's transaction, or just after when nothing was due; one whose
// booklet failed or was refused (something it needs is missing) stays for the
// next run. One outcome a member; `form` names a failure to take them off in
// the error log.
QList<Desfecho> GeraCarnesPendentes(TDm &dm, const QList<qint64> &membros, const QString &form);

// What the user is told of the booklets of a run that were not made: done
// with no text when every one was (or nothing was due); otherwise
// ErroParcelamentoAutomatico, then each member refused with why (the first
// MaximoCarnesNaMensagem, then how many more) and that they stay due, in an
// alert; in an error box when one failed.
Desfecho DesfechoDosCarnes(const QList<Desfecho> &desfechos);
inline constexpr qsizetype MaximoCarnesNaMensagem = 50;
inline const QString CarnesFicamPendentes =
    QStringLiteral("O carnê automático fica pendente e é gerado na próxima importação de retorno ou entrada no "
                   "sistema depois que o que falta for corrigido.");

}  // namespace velkor
