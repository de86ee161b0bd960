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
// A date text as typed or received, told apart in three: blank (also the
// empty mask "  /  /    "), a valid date, or given but no date at all; a null
// QDate alone cannot tell the last two apart.
struct DataLida {
    enum class Estado { Vazia, Valida, Invalida };
    Estado estado = Estado::Vazia;
    QDate data;  // valid only when estado is Valida

    bool vazia() const { return estado == Estado::Vazia; }
    bool valida() const { return estado == Estado::Valida; }
    bool invalida() const { return estado == Estado::Invalida; }
};
// Strict "dd/mm/yyyy": two-digit day and month, four-digit year.
DataLida interpretaData(const QString &texto);
// Data inválida em "Nascimento": 29/02/2023.
QString MensagemDataInvalida(const QString &campo, const QString &texto);
// interpretaData's date: blank and invalid both give a null date.
QDate lerData(const QString &text);
// The year part of a typed date: empty gives today's year; one or two digits
// slide around today's year (up to 20 years ahead stay in this century, the
// rest belong to the previous one: in 2025 "45" is 2045 and "46" is 1946);
// longer years stand as typed, written with four digits.
QString CompletaAnoDigitado(const QString &ano, const QDate &hoje);
// The year part of a date that is never after today (a birth date), typed
// with its day and month: one or two digits give the latest year ending in
// them that keeps the date on or before today (on 17/12/2026 "45" is 1945,
// "26" is 2026 for 01/12 and 1926 for 31/12); other years as
// CompletaAnoDigitado.
QString CompletaAnoNoPassado(const QString &ano, int dia, int mes, const QDate &hoje);
// Data posterior a hoje em "Nasc.": 01/01/2045.
QString MensagemDataFutura(const QString &campo, const QDate &data);
// The first year a birth date may have: an earlier one is a slip of the
// typing ("0101945" read as 0945), no one alive was born in it.
constexpr int PrimeiroAnoNascimento = 1900;
// Data anterior a 1900 em "Nasc.": 01/01/0945.
QString MensagemNascimentoAntigo(const QString &campo, const QDate &data);
// A date typed as d/m/yy or dd/mm/yyyy (two-digit years as above); a null
// date when it is no valid date.
QDate lerDataDigitada(const QString &texto, const QDate &hoje);
// Time of day as stored everywhere: "hh:mm".
QString formataHora(const QTime &t);
// Strict "hh:mm": two-digit hour up to 23, two-digit minutes; an invalid time
// for anything else ("8:30", "25:00", blank).
QTime interpretaHora(const QString &texto);
// Hora inválida em "Hora Inicial": 25:00.
QString MensagemHoraInvalida(const QString &campo, const QString &texto);
QString horaAtual();

}  // namespace velkor
