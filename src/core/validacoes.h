#pragma once
// Document and address checks: CPF, CNPJ, e-mail, EAN-13 check digit,
// postcode presence and the back-dated entry guard.

#include <QDate>
#include <QString>

class QLineEdit;
class QWidget;

namespace velkor {

// Exactly 11 digits with both check digits right; any other text is false.
bool ValidaCpf(const QString &texto);
// 14 digits or the punctuated 18-character form; one digit repeated is false.
bool ValidaCnpj(const QString &texto);
bool ValidaEmail(const QString &texto);
// Letters A-Z/a-z, digits, "-", "." and "_" only.
bool ValidaCaracteresEmail(const QString &texto);
// EAN-13 check digit of the first 12 characters; throws ErroConversao when
// they are not 12 digits.
QString DigitoEan13(const QString &texto);

// True when the postcode is missing (not 8 digits): then the message is shown
// (with the flag) and the focus goes to the edit when it is a mask edit.
bool VerificaCep(const QString &cep, QWidget *edit, bool mensagem);

// The back-dated entry rule on a date: allowed within Cfg_PermLctoRetroativo
// days around the server's date of the login; a negative setting allows all.
bool LancamentoRetroativoPermitido(const QDate &data);
// The same on a date edit: a refused date is cleared, focused and reported.
// Throws ErroConversao when the edit holds a text that is no date.
bool ValidaLancamentoRetroativo(QLineEdit *edit);

}  // namespace velkor
