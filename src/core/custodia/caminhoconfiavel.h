#pragma once
// A path the program reaches through links only where nobody else could have
// laid them: a run of the administrator (or of one user) on a file in a
// folder others write must never be led by their link to a file of his.

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace velkor {

// The real path of `arquivo`, as CaminhoReal gives it (also of a file not made
// yet), following only links that this user or the system's administrator
// owns and that no other user could have put there or replaced: no folder on
// the way to the link may be one another user writes (in a folder where only
// an entry's owner may replace it, the sticky bit, what this user or the
// administrator owns counts as theirs). Any other link refuses the path: empty,
// with the reason in Portuguese in `recusa`. Empty with `recusa` empty when
// nothing of the path exists.
QString CaminhoRealConfiavel(const QString &arquivo, QString *recusa);

// Puts a file holding `conteudo` (mode `modo`, on the disk) under the name
// `arquivo` in one step: written under a name of its own in the same folder
// and moved over whatever is there, a link as a link (never written through).
// False when it could not.
bool GravaArquivoNoLugar(const QString &arquivo, const QByteArray &conteudo, mode_t modo);

}  // namespace velkor
