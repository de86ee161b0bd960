#pragma once
// The arithmetic and text shaping every bank shares: the due-date factor,
// the modulus-10 and modulus-11 check digits, the fixed-width fields of the
// bank files and the edit-mask formatter.

#include "core/base/money.h"

#include <QDate>
#include <QString>
#include <QStringView>

namespace velkor {

// Days since 07/10/1997 as the barcode's due-date factor. Factors run from
// 1000 to 9999 and then start again at 1000 (22/02/2025 is 1000 again, and
// every 9000 days after it), so the factor always has four digits. A null date,
// or one before the base date, gives "0": a slip without a due date.
QString CalcularFatorVencimento(const QDate &vencimento);

// One digit: the weights 2,1,2,1... from the right, the digits of each product
// added, 10 - (sum mod 10), 0 for a multiple of 10. Throws ErroConversao for a
// character that is no digit.
QString Modulo10(QStringView digitos);
// Weights 2 up to pesoMaximo from the right, repeated. With `bruto` the
// remainder (0 to 10) itself; otherwise 11 - remainder, where 10 and 11 give 0.
// Throws ErroConversao for a character that is no digit.
QString Modulo11(QStringView digitos, int pesoMaximo = 9, bool bruto = false);

// The same digits as numbers, for the callers that lay them into a code.
int DigitoModulo10(QStringView digitos);
int RestoModulo11(QStringView digitos, int pesoMaximo);

// A field of a bank file, exactly `largura` characters: upper case without
// accents, signs outside the files' character set as blanks; left-aligned
// fields are cut on the right and filled after, right-aligned ones are cut on
// the left and filled before. A fill that is no digit or plain letter becomes
// a blank.
QString FormatarCampo(const QString &valor, int largura, bool alinhaEsquerda = false, QChar preenche = u' ');

// Numeric fields of the writers: right-aligned and zero-filled, but a number
// that does not fit is refused instead of losing its leading digits (ErroBoleto
// naming the title's slip number and the field). A value that is no whole
// number is refused as well.
QString FormatarNumero(const QString &valor, int largura, const QString &nossoNumero, const QString &campo);
QString FormatarNumero(qint64 valor, int largura, const QString &nossoNumero, const QString &campo);
// An amount in whole cents, zero-filled; a negative one is refused.
QString FormatarValor(Money valor, int largura, const QString &nossoNumero, const QString &campo);

// The value laid into an edit mask: "#" (and 0 9 L l A a C c) a position
// for a character of the value, "\" makes the next character a literal, a
// leading "!" puts the missing characters at the front. After the mask,
// ";0" says the value holds no literals (";1" that it does), and the last
// field is the character shown for a missing one ("!##\.###\.###\/####\-##;0; "
// for a CNPJ, "#####\-##;0; " for a CEP).
QString FormatarMascara(const QString &mascara, const QString &valor);

}  // namespace velkor
