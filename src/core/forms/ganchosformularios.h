#pragma once
// What the base forms need of the staff subsystem, which is built on them:
// the permission line of a list screen's buttons, the re-authentication
// before a delete and the cheque-issuer editor. The staff subsystem fills
// these once at start-up (InstalaGanchosAdmin).

#include <QString>

#include <functional>

class QWidget;

namespace velkor {

class TFrmPadrao;
struct Emitente;

struct GanchosFormularios {
    // Enables the list's buttons by its permission tag. Empty: buttons as designed.
    std::function<void(TFrmPadrao &lista, int tag)> AplicaPermissoes;
    // The logged user types his password again. Empty: refused, so a
    // delete never runs unguarded.
    std::function<bool(QWidget *owner)> Reautentica;
    // Registers a missing cheque issuer for bank, agency and account.
    std::function<Emitente(QWidget *owner, const QString &banco, const QString &agencia, const QString &conta)>
        CadastraEmitente;
};

GanchosFormularios &ganchosFormularios();

}  // namespace velkor
