#pragma once
// Document and address checks: CPF, CNPJ, e-mail, EAN-13 check digit,
// and the back-dated entry rule.

#include <QDate>
#include <QString>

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

// The back-dated entry rule on a date: allowed within Cfg_PermLctoRetroativo
// days around the server's date of the login; a negative setting allows all.
bool LancamentoRetroativoPermitido(const QDate &data);

}  // namespace velkor
