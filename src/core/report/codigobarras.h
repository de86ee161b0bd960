#pragma once
// The two barcodes the printouts carry, as bars in millimetres: EAN-13 (the
// instalment barcodes of the booklets) and Interleaved 2 of 5 (bank slips).

#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

namespace velkor::relatorio {

enum class Simbologia { Ean13, Intercalado2de5 };

// Check digit of twelve EAN digits; nullopt when the text is not twelve digits.
std::optional<int> digitoEan13(const QString &dozeDigitos);

// Bar widths in modules, alternating bar and space and starting with a bar;
// empty when the digits do not fit the symbology (EAN-13 takes 12 digits and
// adds the check digit, or 13 with a valid one; 2 of 5 takes an even count).
std::vector<int> modulosBarras(Simbologia s, const QString &digitos);

// The bars fitted into `caixa` (quiet zones included for EAN-13).
std::vector<QRectF> desenhaBarras(Simbologia s, const QString &digitos, const QRectF &caixa);

// The digits actually encoded (EAN-13 with its check digit).
QString digitosCodificados(Simbologia s, const QString &digitos);

}  // namespace velkor::relatorio
