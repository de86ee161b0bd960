#pragma once
// The member's letters and declarations (documents 9 to 12): the dependant's
// exclusion and inclusion letters, the plan transfer and the cancellation
// declarations, under the company's letterhead, signed by the holder.

#include "core/report/layout.h"

#include <QDate>
#include <QString>

#include <memory>

namespace velkor {

class TDm;

// Null for a number outside 9-12, or a holder (or, for 9 and 10, a dependant) that is not there.
std::unique_ptr<relatorio::Relatorio> RelatorioCarta(TDm &dm, int documento, qint64 membro, int dependente,
                                                     const QString &motivo, const QDate &hoje = QDate::currentDate());
// The title of the member event the letter leaves: its kind, the dependant's
// name for 9 and 10, the reason for the cancellation.
QString TituloEventoCarta(TDm &dm, int documento, qint64 membro, int dependente, const QString &motivo);

}  // namespace velkor
