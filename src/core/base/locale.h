#pragma once
// Dates, times and numbers always in the Brazilian form, whatever the
// workstation's own locale (CI and servers run in the C locale).

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

namespace velkor {

const QLocale &ptBR();

// "dd/mm/yyyy"; empty for an invalid date.
QString formataData(const QDate &d);
// Strict "dd/mm/yyyy" (also the empty mask "  /  /    "): invalid or empty gives a null date.
QDate lerData(const QString &text);
// The year part of a typed date: empty gives today's year; one or two digits
// slide around today's year (up to 20 years ahead stay in this century, the
// rest belong to the previous one: in 2025 "45" is 2045 and "46" is 1946);
// longer years stand as typed, written with four digits.
QString CompletaAnoDigitado(const QString &ano, const QDate &hoje);
// A date typed as d/m/yy or dd/mm/yyyy (two-digit years as above); a null
// date when it is no valid date.
QDate lerDataDigitada(const QString &texto, const QDate &hoje);
// Time of day as stored everywhere: "hh:mm".
QString formataHora(const QTime &t);
QString horaAtual();

}  // namespace velkor
