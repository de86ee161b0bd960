#pragma once
// The program speaks Brazilian Portuguese everywhere, the toolkit's own texts
// included: the buttons of the boxes ("Sim", "Não", "Cancelar") and the
// context menu of the text fields.

class QCoreApplication;

namespace velkor {

// Before the application object exists: the toolkit writes the dates and
// sizes of its own dialogs (the file dialog's "Data de modificação") by the
// system's locale, which it reads from the environment as it starts; times
// and numbers follow Brazil, the other categories stay as they were.
void PreparaIdiomaDoSistema();
// The default locale pt-BR, and the toolkit's Brazilian Portuguese translation
// loaded into the application. False when the translation files are not
// installed (the toolkit's texts stay English).
bool CarregaTraducaoToolkit(QCoreApplication &app);

}  // namespace velkor
