#pragma once
// Small helpers of the admin screens' edits and their mandatory check.

#include <QString>
#include <QStringList>

class QLineEdit;

namespace velkor {

// The edit turns what is typed into upper case (keeps the cursor).
void ForcaMaiusculas(QLineEdit *edit);
// A masked password edit in upper case.
void ConfiguraEditSenha(QLineEdit *edit);

// The mandatory-field box for the captions of the empty fields; true when it
// was shown (something is missing).
bool AvisaObrigatorios(const QStringList &faltando);

}  // namespace velkor
