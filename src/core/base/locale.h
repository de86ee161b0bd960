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
// Time of day as stored everywhere: "hh:mm".
QString formataHora(const QTime &t);
QString horaAtual();

}  // namespace velkor
