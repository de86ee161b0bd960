#pragma once
// Lookups the main window needs at login and before the cash-desk screens.

#include <QDate>
#include <QString>
#include <QVariantList>

#include <optional>

namespace velkor {

// Staff members not deleted that have a login name.
int QtdeUsuarios();

// State of the logged user's cash desk of today: 0 open, 1 closed, 2 not opened.
// Mode 0 (before opening one) tells an existing desk's state and returns 0.
int VerificaSituacaoCaixa(int modo);
// The warning about the staff member's desks of earlier days still open; empty when none.
QString ListaCaixasAbertos(int colCodigo);

// Reopens the data module's company list with the companies the user may see.
void AbreEmpresasUsuario();
// "1,2, 3" as whole numbers; nothing for a list with anything else in it.
std::optional<QVariantList> CodigosDaLista(const QString &lista);

}  // namespace velkor
