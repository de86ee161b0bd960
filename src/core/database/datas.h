#pragma once
// Date rules of the member screens: end of the grace period and age.

#include "core/base/desfecho.h"

#include <QDate>
#include <QString>

#include <optional>

namespace velkor {

// Start date plus the company's grace (emp_diascarcad): above 12 it counts
// days, otherwise calendar months (day clipped to the month's end).
// Throws ErroConversao for an invalid start date; database failures reach the caller.
QDate CalculaDataCarencia(const QDate &inicio, int empresa);

// Whole years lived on the reference date (today by default); 0 for an
// invalid or future birth date.
int CalculaIdade(const QDate &nascimento, const QDate &referencia = QDate::currentDate());

// A birth date is never after today nor before PrimeiroAnoNascimento: the
// refusal naming the field (MensagemDataFutura, MensagemNascimentoAntigo),
// empty for a date between them or none.
QString RecusaNascimento(const QDate &nascimento, const QString &campo, const QDate &hoje = QDate::currentDate());
// The same at a save: a birth date typed (none loaded, or another than the
// one loaded) out of those bounds is refused naming the field, which takes
// the focus; one stored before and left as it was is no typing of this save.
Desfecho ConfereNascimentoDigitado(const QDate &nascimento, const std::optional<QDate> &carregado,
                                   const QString &campo, const QDate &hoje = QDate::currentDate());

}  // namespace velkor
