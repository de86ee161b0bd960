#pragma once
// The 44-digit barcode of a slip (bank, currency 9, general check digit,
// due-date factor, value in cents, the bank's 25-digit free field) and what
// is read from it: the digitable line, the bars and their picture.

#include <QString>
#include <QStringView>

class QImage;

namespace velkor {

struct TRLCobCodBar {
    QString Codigo;

    // Three fields of five, a dot and five (six for the last two) digits, the
    // general check digit, then factor and value: 54 characters.
    QString LinhaDigitavel() const;
    // Narrow ("0") and wide ("1") elements of the Interleaved 2 of 5 symbol;
    // "Erro" when the code holds anything but digits.
    QString GerarBarras() const;
    // The bars 50 pixels high, a narrow element one pixel wide and a wide one
    // three; the word "Erro" alone when there are no bars.
    QImage Imagem() const;
};

// The general check digit of a 44-digit code, its fifth position left out:
// modulus 11 with weights 2 to 9, where 0, 10 and 11 are written 1.
QChar DigitoGeralCodigoBarras(QStringView codigo);

// The bar code of digits read from a slip: 44 as they are, 47 of a
// digitable line put back in the bar code's order; empty when they are
// neither, or a check digit of them does not add up (a digit misread or
// mistyped).
QString CodigoBarrasDosDigitos(const QString &digitos);

}  // namespace velkor
