#pragma once
// The password edits of the staff screens.

#include "core/components/funcoescomponentes.h"

class QLineEdit;

namespace velkor {

// A masked password edit in upper case.
void ConfiguraEditSenha(QLineEdit *edit);

}  // namespace velkor
