#pragma once
// The postcode and back-dated entry checks applied to the edits that hold them.

#include <QString>

class QLineEdit;
class QWidget;

namespace velkor {

// True when the postcode is missing (not 8 digits): then the message is shown
// (with the flag) and the focus goes to the edit when it is a mask edit.
bool VerificaCep(const QString &cep, QWidget *edit, bool mensagem);

// LancamentoRetroativoPermitido on a date edit: a refused date is cleared,
// focused and reported. Throws ErroConversao when the edit holds a text that
// is no date.
bool ValidaLancamentoRetroativo(QLineEdit *edit);

}  // namespace velkor
