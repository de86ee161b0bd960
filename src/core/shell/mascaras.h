#pragma once
// Masked edits (CNPJ, CEP, phone, dates, hours): a click past what was typed
// puts the cursor on the first empty position, so typing after a click fills
// the mask from there instead of being dropped at its end.

#include <QObject>

class QCoreApplication;
class QLineEdit;

namespace velkor {

// The first position of the edit's mask still holding the blank character;
// the text's length when every position is filled; -1 without a mask.
int PrimeiraPosicaoVazia(const QLineEdit *edit);

// Watches every masked edit of the application.
void InstalaCursorDasMascaras(QCoreApplication &app);

}  // namespace velkor
