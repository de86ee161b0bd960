/*
 * Sets up a line edit for passwords: upper-case typing, with bullets in place of the characters.
 */
#include "admin/telas/campos.h"

#include <QLineEdit>

namespace velkor {

void ConfiguraEditSenha(QLineEdit *edit)
{
    ForcaMaiusculas(edit);
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 8226"));  // "•"
}

}  // namespace velkor
