#pragma once
// The program speaks Brazilian Portuguese everywhere, the toolkit's own texts
// included: the buttons of the boxes ("Sim", "Não", "Cancelar") and the
// context menu of the text fields.

class QCoreApplication;

namespace velkor {

// Loads the toolkit's Brazilian Portuguese translation into the application.
// False when the translation files are not installed (the texts stay English).
bool CarregaTraducaoToolkit(QCoreApplication &app);

}  // namespace velkor
