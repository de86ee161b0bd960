#pragma once
// The F2 lookup of code fields: the list screen of a kind opens in selection
// mode and the chosen code goes back into the field. List screens register
// their kind as they are built (kinds 1 to 26); a kind without a screen
// says so ("Consulta não disponível.") and opens nothing.

#include <QDialog>

#include <functional>

class QLineEdit;
class QWidget;

namespace velkor {

// Creates the list screen of the kind (and sets what it needs first, such as
// the product kind).
using FabricaLista = std::function<QDialog *(QWidget *owner)>;
void RegistraConsultaF2(int tipo, FabricaLista fabrica);
// A kind whose list narrows to what the field checks: it receives the name of
// the field's check ("Vendedor" lists the sellers only).
using FabricaListaDaBusca = std::function<QDialog *(QWidget *owner, const QString &busca)>;
void RegistraConsultaF2DaBusca(int tipo, FabricaListaDaBusca fabrica);
bool ConsultaF2Registrada(int tipo);

// Opens the list of the kind in selection mode; when a code was chosen the
// field takes it and the focus moves on (running the field's exit lookup).
// Returns the chosen code, 0 when none.
// `busca` is the name of the field's check, for kinds that narrow by it.
qint64 ConsultaF2(int tipo, QLineEdit *edit, const QString &busca = {});

}  // namespace velkor
