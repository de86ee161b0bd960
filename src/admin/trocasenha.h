#pragma once
// The password change: the current password is checked against the stored
// hash (the typed login password is never kept in the session).

#include <QString>

class QWidget;

namespace velkor {

class TDm;

struct ResultadoTrocaSenha {
    bool gravou = false;     // a new password was stored
    bool fecha = false;      // the dialog closes
    bool focoAtual = false;  // focus back to the current-password edit
};

// Tests in order: current password, new one equal to the old, confirmation;
// then the update in a transaction. Shows its own messages.
ResultadoTrocaSenha AlteraSenha(TDm &dm, const QString &hashAtual, int colCodigo, const QString &senhaAtual,
                                const QString &novaSenha, const QString &confirmacao);

// The stored hash of a staff member's password (empty when he has none).
QString HashSenhaGuardada(TDm &dm, int colCodigo);

// "Trocar senha" of "Utilitários": refused for the support login; otherwise
// the dialog, not mandatory, over the owner.
void rocarsenha1Click(QWidget *owner);

}  // namespace velkor
