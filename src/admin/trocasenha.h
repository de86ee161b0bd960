#pragma once
// The password change: the current password is checked against the stored
// hash (the typed login password is never kept in the session).

#include "core/base/desfecho.h"

#include <QString>

namespace velkor {

class TDm;

// The caption of the current password's edit, where a refusal puts the focus.
inline const QString RotuloSenhaAtual = QStringLiteral("Senha Atual");

// Tests in order: current password, new one equal to the old, confirmation;
// then the update in a transaction (not audited: it would carry the hash),
// which waits for a save of his row at the same moment and checks the current
// password against one stored since `hashAtual` was read.
Desfecho AlteraSenha(TDm &dm, const QString &hashAtual, int colCodigo, const QString &senhaAtual,
                     const QString &novaSenha, const QString &confirmacao);

// The stored hash of a staff member's password (empty when he has none).
QString HashSenhaGuardada(TDm &dm, int colCodigo);

}  // namespace velkor
